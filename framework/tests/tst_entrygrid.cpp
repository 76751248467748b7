// The list window base and its filter, on a real list statement.
#include "DBGrid.h"
#include "Database.h"
#include "DbError.h"
#include "MemoryDataset.h"
#include "ModalWindows.h"
#include "PdfText.h"
#include "Query.h"
#include "ScriptedMessages.h"
#include "StatementMarkers.h"
#include "TF_EntryGrid5.h"
#include "TF_FiltroGlobal2.h"
#include "TestDatabase.h"

#include "DatasetModel.h"
#include "TF_Listagem5.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(tulka::FilterCriterion)

using namespace tulka;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

namespace {

// A list as the module writes them: own conditions inside the inline view, captions as names.
const QStringList listStatement{
    "select * from (select id \"Código\", nome \"Pecuarista\", data \"Data Abate\", valor \"Valor\"",
    "               from lista where data >= :DATA_INICIAL or data is null) x", "/* Clausula WHERE */",
    "/* Clausula ORDER BY */", "ORDER BY \"Código\""};

class ListWindow : public TF_EntryGrid5
{
public:
    ListWindow()
    {
        Grid = new DBGrid(this);
        Grid->setObjectName("DBGrid1");
        Grid->setDataset(MainTable);
        contentLayout()->addWidget(Grid);
        MainTable->setSql(listStatement);
        MainTable->paramByName("DATA_INICIAL").setValue(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        connect(Grid, &DBGrid::titleClick, this, [this](Field* f) { CliqueTitulo(f); });
        // Filtered, ordered and read again, the list tells its grid as item models must.
        new QAbstractItemModelTester(Grid->datasetModel(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, this);
    }
};

} // namespace

class TestEntryGrid : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<Database> db;
    std::unique_ptr<ScriptedMessages> messages;

    QList<int> codes(Dataset& d)
    {
        QList<int> out;
        for (int r = 0; r < d.recordCount(); ++r)
            out << d.valueAt(r, 0).toInt();
        return out;
    }
    void setCriteria(TF_FiltroGlobal2& f, const QList<FilterCriterion>& rows)
    {
        f.Q_Criterio->close();
        f.Q_Criterio->open();
        for (const FilterCriterion& c : rows) {
            f.Q_Criterio->append();
            f.Q_Criterio->fieldByName("CONECTOR")->setValue(c.conector);
            f.Q_Criterio->fieldByName("CAMPO")->setValue(c.campo);
            f.Q_Criterio->fieldByName("OPERADOR")->setValue(c.operador);
            f.Q_Criterio->fieldByName("VALOR1")->setValue(c.valor1);
            f.Q_Criterio->fieldByName("VALOR2")->setValue(c.valor2);
            f.Q_Criterio->post();
        }
    }
    // Applies criteria to the window's list as the dialog's OK would.
    bool filter(ListWindow& w, const QList<FilterCriterion>& rows)
    {
        TF_FiltroGlobal2 f(&w);
        setCriteria(f, rows);
        f.aplicaFiltro(*w.MainTable);
        return f.OK;
    }

private Q_SLOTS:
    void init()
    {
        messages = std::make_unique<ScriptedMessages>();
        tdb = std::make_unique<TestDatabase>();
        tdb->exec("create table lista (id numeric primary key, nome text, data timestamp(0), valor numeric);"
                  "insert into lista values (1, 'João da Silva', '2026-12-16', 10), (2, 'Maria Souza', "
                  "'2026-12-17', 20),"
                  " (3, 'José d''Ávila 100%', '2026-12-18', 30), (4, 'Ana_Lima', null, null),"
                  " (5, 'Antigo', '2025-06-01', 50);");
        db = std::make_unique<Database>("Data_Base");
        db->attachHandle(tdb->handle());
    }
    void cleanup()
    {
        db.reset();
        tdb.reset();
        messages.reset();
    }

    void buttonsFollowPermissionsAndList()
    {
        tdb->exec("insert into tulka.permissao_usuario (usuario, no_insert, no_update, no_delete) "
                  "values ('postgres', 1, 0, 1)");
        ListWindow w;
        w.B_Pesquisa_Principal->setEnabled(false);
        w.show();
        QVERIFY(w.NO_Insert && !w.NO_Update && w.NO_Delete);
        QCOMPARE(w.MainTable->recordCount(), 4);
        QVERIFY(!w.B_Novo->isEnabled() && !w.Novo1->isEnabled());
        QVERIFY(w.B_Altera->isEnabled() && w.Altera1->isEnabled());
        QVERIFY(!w.B_Exclui->isEnabled() && !w.Exclui1->isEnabled());
        QVERIFY(w.B_Print->isEnabled() && w.Imprime1->isEnabled());
        QVERIFY(!w.B_Pesquisa_Principal->isEnabled()); // hidden: untouched

        tdb->exec("update tulka.permissao_usuario set no_insert = 0, no_delete = 0");
        w.B_Exclui->hide();
        w.B_Exclui->setEnabled(true);
        tdb->exec("delete from lista");
        w.hide();
        w.show(); // flags read again on every show; the list is now empty
        QVERIFY(w.B_Novo->isEnabled());
        QVERIFY(!w.B_Altera->isEnabled() && !w.Altera1->isEnabled());
        QVERIFY(!w.B_Print->isEnabled() && !w.Imprime1->isEnabled());
        QVERIFY(w.B_Exclui->isEnabled()); // hidden buttons are never touched
    }

    void titleClick()
    {
        QStringList plain{"select a, b from t"};
        plain = orderByColumn(plain, "Nome \"x\"");
        QCOMPARE(plain, (QStringList{"select a, b from t", whereMarker, orderByMarker,
                                     "ORDER BY \"Nome \"\"x\"\"\""}));
        plain = orderByColumn(plain, "b");
        QCOMPARE(plain, (QStringList{"select a, b from t", whereMarker, orderByMarker, "ORDER BY \"b\""}));

        ListWindow w;
        w.show();
        w.CliqueTitulo(w.MainTable->fieldByName("Valor"));
        QCOMPARE(w.MainTable->sql().last(), QString("ORDER BY \"Valor\""));
        QCOMPARE(codes(*w.MainTable), (QList<int>{1, 2, 3, 4}));
        emit w.Grid->titleClick(w.MainTable->fieldByName("Pecuarista"));
        QCOMPARE(codes(*w.MainTable), (QList<int>{4, 3, 1, 2}));
        QCOMPARE(w.MainTable->sql().count(orderByMarker), 1);
    }

    void filterAndOrderKeepEachOther()
    {
        ListWindow w;
        w.show();
        QVERIFY(filter(w, {{"E", "Valor", "MAIOR", "10", ""}}));
        QCOMPARE(codes(*w.MainTable), (QList<int>{2, 3}));
        w.CliqueTitulo(w.MainTable->fieldByName("Pecuarista"));
        QCOMPARE(codes(*w.MainTable), (QList<int>{3, 2})); // the filter stayed
        QVERIFY(filter(w, {{"E", "Valor", "MENOR", "30", ""}}));
        QCOMPARE(w.MainTable->sql().last(), QString("ORDER BY \"Pecuarista\"")); // the order stayed
        QCOMPARE(codes(*w.MainTable), (QList<int>{1, 2}));
        // No criteria: the condition part goes, the ordering stays, the list's own parameter too.
        QVERIFY(filter(w, {}));
        QCOMPARE(codes(*w.MainTable), (QList<int>{4, 3, 1, 2}));
        QVERIFY(!w.MainTable->sqlText().contains("WHERE "));
        QCOMPARE(w.MainTable->paramByName("DATA_INICIAL").value().toDateTime().date(), QDate(2026, 1, 1));
    }

    void comparisons_data()
    {
        QTest::addColumn<QList<FilterCriterion>>("criteria");
        QTest::addColumn<QList<int>>("expected");
        using C = QList<FilterCriterion>;
        QTest::newRow("OU rows") << C{{"E", "Pecuarista", "CONTENDO", "Silva", ""},
                                      {"OU", "Pecuarista", "INICIADO", "Maria", ""}}
                                 << QList<int>{1, 2};
        QTest::newRow("ENTRE dates") << C{{"E", "Data Abate", "ENTRE", "16/12/2026", "17/12/2026"}}
                                     << QList<int>{1, 2};
        QTest::newRow("NULO ignores values")
            << C{{"E", "Data Abate", "NULO", "16/12/2026", "x"}} << QList<int>{4};
        QTest::newRow("DENTRO numbers")
            << C{{"E", "Código", "DENTRO", "1, '3',4", ""}} << QList<int>{1, 3, 4};
        QTest::newRow("DENTRO texts")
            << C{{"E", "Pecuarista", "DENTRO", "'Maria Souza', Ana_Lima", ""}} << QList<int>{2, 4};
        QTest::newRow("FINALIZADO") << C{{"E", "Pecuarista", "FINALIZADO", "Souza", ""}} << QList<int>{2};
        QTest::newRow("DIFERENTE") << C{{"E", "Valor", "DIFERENTE", "20", ""}} << QList<int>{1, 3};
        QTest::newRow("MAIOR IGUAL decimal comma")
            << C{{"E", "Valor", "MAIOR IGUAL", "19,5", ""}} << QList<int>{2, 3};
        QTest::newRow("CONTENDO on a number")
            << C{{"E", "Valor", "CONTENDO", "0", ""}} << QList<int>{1, 2, 3};
        QTest::newRow("MENOR IGUAL date")
            << C{{"E", "Data Abate", "MENOR IGUAL", "16/12/2026", ""}} << QList<int>{1};
    }
    void comparisons()
    {
        QFETCH(QList<FilterCriterion>, criteria);
        QFETCH(QList<int>, expected);
        ListWindow w;
        w.show();
        QVERIFY(filter(w, criteria));
        QCOMPARE(codes(*w.MainTable), expected);
        QVERIFY(messages->shown.isEmpty());
    }

    void refusedCriteriaChangeNothing_data()
    {
        QTest::addColumn<FilterCriterion>("criterion");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters for a number")
            << FilterCriterion{"E", "Valor", "IGUAL", "doze", ""} << "Erro no Critério de Seleção!";
        QTest::newRow("not a date") << FilterCriterion{"E", "Data Abate", "IGUAL", "31/02/2026", ""}
                                    << "Data Inválida!\n\rFormato válido : DD/MM/AAAA";
        QTest::newRow("date without year") << FilterCriterion{"E", "Data Abate", "IGUAL", "16/12", ""}
                                           << "Data Inválida!\n\rFormato válido : DD/MM/AAAA";
    }
    void refusedCriteriaChangeNothing()
    {
        QFETCH(FilterCriterion, criterion);
        QFETCH(QString, message);
        ListWindow w;
        w.show();
        const QStringList before = w.MainTable->sql();
        QVERIFY(!filter(w, {criterion}));
        QCOMPARE(messages->lastText(), message);
        QCOMPARE(w.MainTable->sql(), before);
        QVERIFY(w.MainTable->isActive());
        QCOMPARE(w.MainTable->recordCount(), 4);
    }

    void hostileValuesAreOnlyData()
    {
        const QStringList hostile{"'; drop table lista; --",
                                  "' or '1'='1",
                                  "%",
                                  "_",
                                  "/* x */",
                                  "\") or (\"1\"=\"1",
                                  "$$",
                                  ":DATA_INICIAL",
                                  QString(5000, 'x'),
                                  "100%",
                                  "d'Ávila"};
        for (const QString& word : filterOperators()) {
            for (const QString& v : hostile) {
                ListWindow w;
                w.show();
                const bool ok = filter(w, {{"E", "Pecuarista", word, v, v}});
                if (!ok)
                    continue; // refused: the list stays as it was
                QList<int> expected;
                for (int id = 1; id <= 4; ++id) {
                    const QString name = tdb->scalar(QString("select nome from lista where id = %1").arg(id));
                    const bool match = word == "NULO"         ? false
                                       : word == "CONTENDO"   ? name.contains(v)
                                       : word == "INICIADO"   ? name.startsWith(v)
                                       : word == "FINALIZADO" ? name.endsWith(v)
                                       : word == "IGUAL"      ? name == v
                                       : word == "DIFERENTE"  ? name != v
                                       : word == "DENTRO"     ? false
                                                              : true;
                    if (match)
                        expected << id;
                }
                if (word == "CONTENDO" || word == "INICIADO" || word == "FINALIZADO" || word == "IGUAL" ||
                    word == "DIFERENTE" || word == "NULO") {
                    // LIKE treats % and _ in the value as wildcards, as the comparison words mean.
                    if (!v.contains('%') && !v.contains('_'))
                        QCOMPARE(codes(*w.MainTable), expected);
                }
            }
        }
        QCOMPARE(tdb->scalar("select count(*) from lista"), QString("5"));
    }

    void cancelKeepsKeptCriteria()
    {
        ListWindow w;
        w.show();
        w.Q_Criterio_Filtro2->append();
        w.Q_Criterio_Filtro2->fieldByName("CAMPO")->setValue("Valor");
        w.Q_Criterio_Filtro2->post();
        {
            auto step = test::driveModal("the filter dialog",
                                         [](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); });
            w.B_Filtro->click();
        }
        QCOMPARE(w.Q_Criterio_Filtro2->recordCount(), 1);
        QCOMPARE(w.Q_Criterio_Filtro2->valueAt(0, 1).toString(), QString("Valor"));
        QVERIFY(w.F_FiltroGlobal2.isNull()); // released

        // OK through the dialog: its rows come back as the kept criteria.
        auto step = test::driveModal("the filter dialog", [](QWidget* shown) {
            auto* d = qobject_cast<TF_FiltroGlobal2*>(shown);
            QVERIFY(d);
            QCOMPARE(d->Q_Criterio->recordCount(), 1);
            d->DBNavigator1Insert->click(); // a new row starts with "E", "IGUAL" and the first column
            QCOMPARE(d->Q_Criterio->fieldByName("CAMPO")->asString(), QString("Código"));
            d->Q_Criterio->edit();
            d->Q_Criterio->fieldByName("VALOR1")->setValue("2");
            d->Q_Criterio->post();
            d->Q_Criterio->first();
            d->Q_Criterio->edit();
            d->Q_Criterio->fieldByName("OPERADOR")->setValue("MAIOR");
            d->Q_Criterio->fieldByName("VALOR1")->setValue("0");
            d->Q_Criterio->post();
            d->B_OK->click();
        });
        w.B_Filtro->click();
        QCOMPARE(w.Q_Criterio_Filtro2->recordCount(), 2);
        QCOMPARE(codes(*w.MainTable), QList<int>{2});
        w.close();
        QVERIFY(!w.Q_Criterio_Filtro2->isActive()); // closing drops the kept criteria
    }

    // The dialog worked as a user does: rows added with "+", an operator chosen with the keyboard
    // and with a click on the combo's list (the row's panel must survive its own combo's signal),
    // a value typed, a row entered with the mouse and removed with "−", then OK.
    void filterDialogByHand()
    {
        ListWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.MainTable->fieldByName("Valor")->setDisplayLabel("Valor Total");
        w.Grid->datasetModel()->resetColumns();
        bool ran = false;
        auto step = test::driveModal("the filter dialog", [&](QWidget* shown) {
            auto* d = qobject_cast<TF_FiltroGlobal2*>(shown);
            QVERIFY(d);
            QVERIFY(QTest::qWaitForWindowExposed(d));
            auto rowWidget = [&]<class W>(int row, const char* name) {
                auto* panel = d->DBCtrlGrid1->findChild<QWidget*>(QString("Linha%1").arg(row));
                return panel ? panel->findChild<W*>(name) : nullptr;
            };
            QTest::mouseClick(d->DBNavigator1Insert, Qt::LeftButton);
            auto* conector = rowWidget.operator()<QComboBox>(1, "DBComboBox3");
            auto* campo = rowWidget.operator()<QComboBox>(1, "DBComboBox1");
            auto* operador = rowWidget.operator()<QComboBox>(1, "DBComboBox2");
            QVERIFY(conector && campo && operador);
            // The column headings stand over the row's boxes.
            auto x = [d](QWidget* w) {
                return w->mapTo(d, QPoint(0, 0)).x();
            };
            QTRY_COMPARE(x(d->findChild<QLabel*>("Label_Campo")), x(campo));
            QCOMPARE(x(d->findChild<QLabel*>("Label_Operador")), x(operador));
            QCOMPARE(x(d->findChild<QLabel*>("Label_Criterio")), x(conector));
            QVERIFY(d->findChild<QLabel*>("Label_Criterio")->width() <= conector->width());
            // What the new row holds is what it shows.
            QCOMPARE(conector->currentText(), QString("E"));
            QCOMPARE(campo->currentText(), QString("Código"));
            QCOMPARE(operador->currentText(), QString("IGUAL"));
            QStringList titles;
            for (int i = 0; i < campo->count(); ++i)
                titles << campo->itemText(i);
            QCOMPARE(titles, (QStringList{"Código", "Pecuarista", "Data Abate", "Valor Total"}));

            // The operator by keyboard: the next word after "IGUAL".
            operador->setFocus();
            QTest::keyClick(operador, Qt::Key_Down);
            QCOMPARE(d->Q_Criterio->fieldByName("OPERADOR")->asString(), QString("INICIADO"));
            // And by a click on the list.
            operador = rowWidget.operator()<QComboBox>(1, "DBComboBox2");
            QVERIFY(operador);
            operador->showPopup();
            QAbstractItemView* view = operador->view();
            QVERIFY(QTest::qWaitForWindowExposed(view->window()));
            const QModelIndex maior = view->model()->index(filterOperators().indexOf("MAIOR"), 0);
            view->scrollTo(maior);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(maior).center());
            QTRY_VERIFY(!view->window()->isVisible());
            QCOMPARE(d->Q_Criterio->fieldByName("OPERADOR")->asString(), QString("MAIOR"));
            // The column by its title; the row keeps the column's name.
            campo = rowWidget.operator()<QComboBox>(1, "DBComboBox1");
            campo->setCurrentIndex(campo->findText("Valor Total"));
            QCOMPARE(d->Q_Criterio->fieldByName("CAMPO")->asString(), QString("Valor"));
            auto* valor = rowWidget.operator()<QLineEdit>(1, "DBEdit1");
            QTest::mouseClick(valor, Qt::LeftButton);
            QTest::keyClicks(valor, "15");
            QCOMPARE(d->Q_Criterio->fieldByName("VALOR1")->asString(), QString("15"));

            // A second row, current and marked; entering the first makes it current, and "−" removes it.
            QTest::mouseClick(d->DBNavigator1Insert, Qt::LeftButton);
            QCOMPARE(d->Q_Criterio->recordCount(), 2);
            QCOMPARE(d->Q_Criterio->currentRow(), 1);
            auto* second = d->DBCtrlGrid1->findChild<QFrame*>("Linha2");
            QVERIFY(second && second->frameShape() == QFrame::Box);
            QTest::mouseClick(rowWidget.operator()<QLineEdit>(2, "DBEdit1"), Qt::LeftButton);
            QTest::keyClicks(rowWidget.operator()<QLineEdit>(2, "DBEdit1"), "99");
            QTest::mouseClick(rowWidget.operator()<QLineEdit>(1, "DBEdit1"), Qt::LeftButton);
            QCOMPARE(d->Q_Criterio->currentRow(), 0);
            QCOMPARE(d->DBCtrlGrid1->findChild<QFrame*>("Linha1")->frameShape(), QFrame::Box);
            QTest::mouseClick(d->DBNavigator1Delete, Qt::LeftButton);
            QCOMPARE(d->Q_Criterio->recordCount(), 1);
            QCOMPARE(rowWidget.operator()<QLineEdit>(1, "DBEdit1")->text(), QString("99"));
            // Back to the first choice: "Código" "IGUAL" 99 finds nothing; make it "MAIOR" 15 on the value.
            campo = rowWidget.operator()<QComboBox>(1, "DBComboBox1");
            campo->setCurrentIndex(campo->findText("Valor Total"));
            operador = rowWidget.operator()<QComboBox>(1, "DBComboBox2");
            operador->setCurrentIndex(operador->findText("MAIOR"));
            auto* v1 = rowWidget.operator()<QLineEdit>(1, "DBEdit1");
            v1->selectAll();
            QTest::keyClicks(v1, "15");
            QTest::mouseClick(d->B_OK, Qt::LeftButton);
            ran = true;
        });
        QTest::mouseClick(w.B_Filtro, Qt::LeftButton);
        QVERIFY(ran);
        QCOMPARE(codes(*w.MainTable), (QList<int>{2, 3}));
    }

    // Every column the grid shows prints, however narrow the grid shows it: the page turns,
    // the type gets smaller and, for very wide lists, the texts wrap.
    void listingOfAWideGrid_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("smaller type") << 9 << false;
        QTest::newRow("wrapped texts") << 16 << true;
    }
    void listingOfAWideGrid()
    {
        QFETCH(int, columns);
        QFETCH(bool, wraps);
        QStringList select;
        for (int i = 1; i <= columns; ++i)
            select << QString("nome || ' %1' \"Coluna Larga %1\"").arg(i);
        ListWindow w;
        w.MainTable->setSql(QStringList{"select id \"Código\", " + select.join(", ") +
                                        " from lista where :DATA_INICIAL::timestamp is not null or true"});
        w.MainTable->paramByName("DATA_INICIAL").setValue(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        w.setWindowTitle("Pecuaristas");
        w.show();
        for (int c = 1; c < w.Grid->datasetModel()->columnCount(); ++c)
            w.Grid->setColumnWidth(c, 30); // narrow on screen: the listing sizes by content
        auto listing = w.Listagem();
        QVERIFY(listing);
        QCOMPARE(listing->report.page.orientation, QPageLayout::Landscape);
        QCOMPARE(listing->printedColumns(), w.Grid->columnTitles());
        QTemporaryDir dir;
        const QString pdf = dir.filePath("listagem.pdf");
        listing->report.exportPdf(pdf);
        const QString out = tulka::test::pdfText(pdf);
        QVERIFY2(out.contains("Listagem Pecuaristas"), qPrintable(out));
        QVERIFY(out.contains("TULKA - Sistemas Corporativos") && out.contains("Página:"));
        QVERIFY2(out.contains(QRegularExpression("Emissão: +\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d")),
                 qPrintable(out));
        if (!wraps) {
            for (int i = 1; i <= columns; ++i)
                QVERIFY2(out.contains("Maria Souza " + QString::number(i)), qPrintable(out));
        } else {
            // Wrapped cells break their lines; every column's texts are still there.
            QVERIFY2(out.count("Larga") == columns && out.count("Souza") == columns, qPrintable(out));
        }
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(20000));
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains("842 x 595"));
    }

    // A title click the server refuses leaves the list as it was: statement, rows, current record.
    void refusedTitleClickKeepsTheList()
    {
        ListWindow w;
        w.MainTable->setSql(
            QStringList{"select * from (select id \"Código\", ('<n>' || nome || '</n>')::xml "
                        "\"Documento\" from lista where :DATA_INICIAL::timestamp is not null) x",
                        "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"Código\""});
        w.MainTable->paramByName("DATA_INICIAL").setValue(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        w.show();
        const QStringList before = w.MainTable->sql();
        QVERIFY(w.MainTable->locate("Código", 3.0));
        QVERIFY_THROWS_EXCEPTION(DbError, w.CliqueTitulo(w.MainTable->fieldByName("Documento")));
        QCOMPARE(w.MainTable->sql(), before);
        QVERIFY(w.MainTable->isActive());
        QCOMPARE(codes(*w.MainTable), (QList<int>{1, 2, 3, 4, 5}));
        w.CliqueTitulo(w.MainTable->fieldByName("Código")); // and the next one works
        QVERIFY(w.MainTable->isActive());
    }

    void rowRules()
    {
        TF_FiltroGlobal2 f;
        f.CampoDefault = "Valor";
        f.Q_Criterio->open();
        f.Q_Criterio->append();
        QCOMPARE(f.Q_Criterio->fieldByName("CONECTOR")->asString(), QString("E"));
        QCOMPARE(f.Q_Criterio->fieldByName("OPERADOR")->asString(), QString("IGUAL"));
        f.Q_Criterio->fieldByName("VALOR1")->setValue("1");
        f.Q_Criterio->fieldByName("VALOR2")->setValue("2");
        f.DBComboBox2Change("ENTRE");
        QCOMPARE(f.Q_Criterio->fieldByName("VALOR2")->asString(), QString("2"));
        f.DBComboBox2Change("MAIOR");
        QVERIFY(f.Q_Criterio->fieldByName("VALOR2")->isNull());
        QCOMPARE(f.Q_Criterio->fieldByName("VALOR1")->asString(), QString("1"));
        f.DBComboBox2Change("NULO");
        QVERIFY(f.Q_Criterio->fieldByName("VALOR1")->isNull());
    }
};

TULKA_DATABASE_TEST_MAIN(TestEntryGrid)
#include "tst_entrygrid.moc"
