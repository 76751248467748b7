// The lookup search dialogs over a real statement: the word search with its case and
// comparison choices, confirming a single row, title-click ordering, the hidden ROWID,
// Null on cancel, and words that try to be SQL.
#include "DBGrid.h"
#include "DatasetModel.h"
#include "Database.h"
#include "Guarded.h"
#include "ModalWindows.h"
#include "Query.h"
#include "ScriptedMessages.h"
#include "StatementMarkers.h"
#include "TestDatabase.h"
#include "lookup/CondicaoPesquisa.h"
#include "lookup/ReportGridModel.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "widgets/TSpeedButton.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <libpq-fe.h>

using namespace tulka;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

namespace {
// Opens the search dialogs on a small table in a test database and works them as a user would,
// through words, radio buttons, title clicks and closing. Open blocks until its dialog closes, so
// a test first hands its steps to drive, which runs them inside the modal loop, and checks the
// result after Open returns. The dialog's Query has to be read within those steps, because it is
// inactive afterwards. Columns are numbered from 1 in the calls. init and cleanup build and drop
// the database, the connection, the scripted messages and the error handler around each case.
const QString statement = "select codigo \"Código\", descricao \"Descrição\" from tst_busca";

// Lists the first column in the current row order, so it serves for comparing both the rows found
// and their order. It expects a statement that selects codigo first.
QList<double> codes(Dataset& d)
{
    QList<double> out;
    for (int row = 0; row < d.recordCount(); ++row)
        out << d.valueAt(row, 0).toDouble();
    return out;
}
} // namespace

class TestPesquisaGlobal : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<Database> db;
    std::unique_ptr<ScriptedMessages> messages;
    // Filled by the handler that init installs; it holds what was thrown inside event handling and
    // so could not reach the test directly.
    QStringList errors;

    // Runs the steps once the dialog's modal loop runs; whatever they did, the dialog is closed,
    // and one they left open fails the test.
    std::unique_ptr<test::ModalWatcher> driver;
    // Call it before Open, and again before each further Open, since a new call replaces the
    // previous watcher. The steps usually capture the test's locals by reference, which works
    // because those outlive the blocking Open.
    void drive(QDialog*, std::function<void()> steps)
    {
        driver = test::driveModal("the search dialog", [steps](QWidget*) { steps(); });
    }
    void search(TF_PesquisaGlobal5& d, const QString& word)
    {
        d.Word_Search->setFocus();
        d.Word_Search->setText(word);
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
    }

private Q_SLOTS:
    void init()
    {
        tdb = std::make_unique<TestDatabase>();
        // The names hold the characters that matter to LIKE and to SQL literals: percent,
        // underscore, quote and backslash. Nelore_PO and NeloreXPO differ just where an underscore
        // read as a wildcard would match both.
        tdb->exec(
            "create table tst_busca (codigo numeric primary key, descricao text, ativo numeric);"
            "insert into tst_busca values (1, 'Boi Gordo', 1), (2, 'Vaca Magra', 1), (3, '100% Angus', 1),"
            " (4, 'Nelore_PO', 0), (5, 'O''Brien', 1), (6, 'boi magro', 1), (7, 'Back\\slash', 0),"
            " (8, 'NeloreXPO', 1);");
        db = std::make_unique<Database>("Data_Base");
        // The dialogs' database works on the handle TestDatabase opened, so what a test changes
        // through tdb is what the dialogs query.
        db->attachHandle(tdb->handle());
        messages = std::make_unique<ScriptedMessages>();
        errors.clear();
        setApplicationExceptionHandler(
            [this](QObject*, std::exception_ptr e) { errors << exceptionMessage(e); });
    }
    void cleanup()
    {
        // Taken down in reverse: the watcher with its steps first, then the handler that captures
        // this object, and the Database before the TestDatabase whose handle it uses.
        driver.reset();
        setApplicationExceptionHandler({});
        messages.reset();
        db.reset();
        tdb.reset();
    }

    void wordSearch_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("comparison"); // 1-based, as callers pass it
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caseChoice");
        QTest::addColumn<QList<double>>("found"); // one row: confirmed at once

        QTest::newRow("contains, upper case") << "vaca" << 3 << 2 << "RadioMaiuscula" << QList<double>{2};
        // Upper case folds both names, Boi Gordo and boi magro. Two rows are found, so the dialog
        // stays open.
        QTest::newRow("starts") << "boi" << 1 << 2 << "RadioMaiuscula" << QList<double>{1, 6};
        QTest::newRow("ends") << "MAGRA" << 2 << 2 << "RadioMinuscula" << QList<double>{2};
        // With identical case Boi Gordo no longer counts, which leaves row 6 alone and confirms
        // it.
        QTest::newRow("identical case") << "boi" << 3 << 2 << "RadioIdentico" << QList<double>{6};
        QTest::newRow("equal") << "o'brien" << 4 << 2 << "RadioMaiuscula" << QList<double>{5};
        // Compared as upper-case text, 100% ANGUS alone sorts before B; BOI GORDO and BACK\SLASH
        // start with B but are longer, hence greater.
        QTest::newRow("less, as text") << "B" << 5 << 2 << "RadioMaiuscula" << QList<double>{3};
        QTest::newRow("not equal") << "x" << 9 << 2 << "RadioMaiuscula"
                                   << QList<double>{1, 2, 3, 4, 5, 6, 7, 8};
        // Column 1 is numeric and is searched by its written digits.
        QTest::newRow("a number column as text") << "8" << 3 << 1 << "RadioMaiuscula" << QList<double>{8};
        // Words that try to be patterns or SQL find exactly what they say.
        QTest::newRow("percent is a percent") << "%" << 3 << 2 << "RadioMaiuscula" << QList<double>{3};
        // Folded to E_P it matches NELORE_PO. As a wildcard it would match the EXP of NELOREXPO
        // too, and two rows would keep the dialog open.
        QTest::newRow("underscore is an underscore")
            << "e_p" << 3 << 2 << "RadioMaiuscula" << QList<double>{4};
        QTest::newRow("backslash") << "k\\s" << 3 << 2 << "RadioMaiuscula" << QList<double>{7};
        QTest::newRow("quote") << "O'B" << 1 << 2 << "RadioIdentico" << QList<double>{5};
        // The word finds nothing and has no effect on the table; the row count at the end of
        // wordSearch would fail if it had been run as SQL.
        QTest::newRow("statement in the word")
            << "x'; drop table tst_busca; --" << 3 << 2 << "RadioMaiuscula" << QList<double>{};
        QTest::newRow("comment opener") << "/* " << 3 << 2 << "RadioMaiuscula" << QList<double>{};
        // Written like a named parameter, the word must still be taken as plain text, and no
        // description contains it.
        QTest::newRow("parameter marker")
            << ":PESQUISA_PALAVRA" << 3 << 2 << "RadioMaiuscula" << QList<double>{};
        QTest::newRow("very long") << QString(20000, u'a') << 3 << 2 << "RadioMaiuscula" << QList<double>{};
    }
    void wordSearch()
    {
        QFETCH(QString, word);
        QFETCH(int, comparison);
        QFETCH(int, column);
        QFETCH(QString, caseChoice);
        QFETCH(QList<double>, found);
        TF_PesquisaGlobal5 dialog;
        QList<double> listed;
        bool stayedOpen = false;
        drive(&dialog, [&] {
            dialog.findChild<QRadioButton*>(caseChoice)->setChecked(true);
            // Callers count comparisons and columns from 1, the combo boxes from 0: comparison 3
            // is index 2.
            QCOMPARE(dialog.ComboBox2->currentIndex(), comparison - 1);
            QCOMPARE(dialog.ComboBox1->currentIndex(), column - 1);
            search(dialog, word);
            // Seen right after the search: a single match has already closed the dialog, any other
            // number of rows leaves it open.
            stayedOpen = dialog.isVisible();
            if (stayedOpen) {
                // The rows are copied before the cancel, since closing the dialog also closes its
                // query.
                listed = codes(*dialog.Query);
                dialog.B_Cancela->click();
            }
        });
        QVariant result;
        dialog.Open(statement, 1, result, "", pgWordSearch, comparison, column);
        QVERIFY(errors.isEmpty());
        if (found.size() == 1) {
            QVERIFY(!stayedOpen); // one row: confirmed at once
            QCOMPARE(result.toDouble(), found[0]);
        } else {
            QVERIFY(stayedOpen);
            // No ordering was asked for, so the server may return the rows in any order; sorting
            // makes the comparison independent of it.
            std::sort(listed.begin(), listed.end());
            QCOMPARE(listed, found);
            // These cases end with the cancel button, so the result is Null although rows were
            // listed.
            QVERIFY(result.isNull());
        }
        QCOMPARE(tdb->scalar("select count(*) from tst_busca"), QString("8"));
        QVERIFY(!dialog.Query->isActive());
    }

    void searchIsKeptByTheOrderingAndTheOrderingByTheSearch()
    {
        TF_PesquisaGlobal5 dialog;
        // Searched and ordered again, the list tells its grid as item models must.
        QAbstractItemModelTester tester(dialog.DBGrid1->datasetModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        drive(&dialog, [&] {
            QVERIFY(!dialog.B_Localiza->isEnabled()); // empty word
            QCOMPARE(dialog.Query->recordCount(), 8);
            QTest::keyClick(dialog.Word_Search, Qt::Key_Return); // nothing happens
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.Word_Search->hasFocus());
            QCOMPARE(dialog.Query->recordCount(), 8);

            QTest::keyClicks(dialog.Word_Search, "o");
            QVERIFY(dialog.B_Localiza->isEnabled());
            dialog.B_Localiza->click();
            QList<double> byName; // ordered by "Descrição", as the server compares texts
            // The expected order comes from the server itself because the sorting of texts depends
            // on its collation. The condition mirrors the dialog's search: contains, in upper
            // case.
            for (const QString& c : tdb->scalar("select string_agg(codigo::text, ',' order by descricao)"
                                                " from tst_busca where upper(descricao) like '%O%'")
                                        .split(','))
                byName << c.toDouble();
            QCOMPARE(codes(*dialog.Query), byName);
            // A new search puts the current row back on the first one.
            QCOMPARE(dialog.Query->currentRow(), 0);

            dialog.DBGrid1TitleClick(dialog.Query->fieldByName("Código"));
            // The title click changes the order alone: the five names containing an O remain, now
            // by code.
            QCOMPARE(codes(*dialog.Query), (QList<double>{1, 4, 5, 6, 8})); // still searched
            QCOMPARE(dialog.Query->sql().last(), QString("ORDER BY \"Código\""));

            dialog.ComboBox2->setCurrentIndex(0); // "Iniciado"
            dialog.Word_Search->setText("n");
            dialog.B_Localiza->click();
            QCOMPARE(codes(*dialog.Query), (QList<double>{4, 8})); // still ordered by "Código"
            QCOMPARE(dialog.Query->sql().last(), QString("ORDER BY \"Código\""));
            // The second search has replaced the first condition; a marker found twice would mean
            // the conditions were piling up in the statement.
            QCOMPARE(dialog.Query->sql().count(whereMarker), 1);
            dialog.B_Cancela->click();
        });
        // Starts with a value, so that the Null after the cancel is known to come from Open.
        QVariant result = 99;
        dialog.Open(statement, 1, result, "Descrição", pgWordSearch, 3, 2);
        QVERIFY(result.isNull());
        QVERIFY(errors.isEmpty());
    }

    void reusedDialogKeepsWordAndChoices()
    {
        TF_PesquisaGlobal5 dialog;
        drive(&dialog, [&] {
            dialog.RadioIdentico->setChecked(true);
            // In identical case "Boi" matches Boi Gordo but not boi magro, so one row is left and
            // the dialog confirms by itself.
            search(dialog, "Boi");
        });
        QVariant result;
        dialog.Open(statement, 2, result, "", pgWordSearch, 3, 2);
        QCOMPARE(result.toString(), QString("Boi Gordo"));
        drive(&dialog, [&] {
            QCOMPARE(dialog.Word_Search->text(), QString("Boi"));
            QCOMPARE(dialog.Word_Search->selectedText(), QString("Boi")); // offered again
            QVERIFY(dialog.Word_Search->hasFocus());
            QVERIFY(dialog.RadioIdentico->isChecked());
            QCOMPARE(dialog.Query->recordCount(), 8); // a new use starts with every row
            dialog.DBGrid1->setFocus();
            QTest::keyClick(dialog.DBGrid1, Qt::Key_Return); // Enter in the grid confirms
        });
        // Ordered by "Código" the first row is code 1, and that is the one Enter confirms in the
        // grid.
        dialog.Open(statement, 1, result, "Código", pgWordSearch, 3, 2);
        QCOMPARE(result.toDouble(), 1.0);
    }

    void rowidIsCarriedButNeitherShownNorOffered()
    {
        // The alias rowid is what makes the column special; its values, r1 to r8, tell it apart
        // from the code.
        const QString withRowid =
            "select 'r' || codigo rowid, codigo \"Código\", descricao \"Descrição\" from tst_busca";
        TF_PesquisaGlobal5 dialog;
        drive(&dialog, [&] {
            // The statement has three columns, but ROWID is left out of the choice and of the grid
            // titles.
            QCOMPARE(dialog.ComboBox1->count(), 2);
            QCOMPARE(dialog.ComboBox1->currentText(), QString("Descrição")); // column 3 counting ROWID
            QCOMPARE(dialog.DBGrid1->columnTitles(), (QStringList{"Código", "Descrição"}));
            search(dialog, "vaca");
        });
        QVariant result;
        // Both numbers count ROWID: result column 1 is the hidden ROWID, which is why r2 comes
        // back, and search column 3 is "Descrição".
        dialog.Open(withRowid, 1, result, "", pgWordSearch, 3, 3);
        QCOMPARE(result.toString(), QString("r2"));

        TF_PesquisaGlobal2 second; // shows it like any column
        drive(&second, [&] {
            QCOMPARE(second.ComboBox1->count(), 3);
            QCOMPARE(second.ComboBox1->currentText(), QString("Descrição"));
            QCOMPARE(second.DBGrid1->columnTitles().size(), 3);
            QCOMPARE(second.ComboBox2->itemText(0), QString("Contendo"));
            QCOMPARE(second.B_Localiza->text(), QString("&Pesquisar"));
            QVERIFY(second.Word_Search->hasFocus());
            second.ComboBox2->setCurrentIndex(0);
            second.Word_Search->setText("vaca");
            second.B_Localiza->click();
            QVERIFY(second.isVisible()); // one row found, but the user confirms
            QCOMPARE(second.Query->recordCount(), 1);
            second.B_OK->click();
        });
        // In this dialog "Contendo" is the first comparison, so the caller passes 1 where
        // TF_PesquisaGlobal5 takes 3. Result column 2 is the code, ROWID being counted here as
        // well.
        second.Open(withRowid, 2, result, pgWordSearch, 1, 3);
        QCOMPARE(result.toDouble(), 2.0);
    }

    void cancelGivesNull_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Cancela") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("closing the window") << 2;
    }
    void cancelGivesNull()
    {
        QFETCH(int, way);
        TF_PesquisaGlobal5 dialog;
        drive(&dialog, [&] {
            if (way == 0)
                dialog.B_Cancela->click();
            else if (way == 1)
                QTest::keyClick(dialog.Word_Search, Qt::Key_Escape);
            else
                dialog.close();
        });
        // A value other than Null going in, so that each way of closing has to clear it.
        QVariant result = 1;
        dialog.Open(statement, 1, result, "", pgWordSearch, 3, 2);
        QVERIFY(result.isNull());
        QVERIFY(!dialog.Query->isActive());
    }

    void failuresReachTheHandlerAndTheDialogStaysUsable()
    {
        TF_PesquisaGlobal5 dialog;
        QVariant result = 1;
        // A statement that fails on opening throws to the caller of Open. The result has been set
        // to Null by then, so no old value survives the failure.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 dialog.Open("select * from nao_existe", 1, result, "", pgWordSearch, 3, 1));
        QVERIFY(result.isNull());

        drive(&dialog, [&] {
            // Renaming the table makes the next search fail while the dialog is open. That error
            // arises inside event handling, so it goes to the handler and lands in errors instead
            // of leaving Open.
            tdb->exec("alter table tst_busca rename to tst_busca_fora");
            search(dialog, "boi");
            QCOMPARE(errors.size(), 1);
            QVERIFY(dialog.isVisible());
            tdb->exec("alter table tst_busca_fora rename to tst_busca");
            // With the table back under its name the same dialog searches again; "gordo" matches
            // one row, which is confirmed at once.
            search(dialog, "gordo");
        });
        dialog.Open(statement, 1, result, "", pgWordSearch, 3, 2);
        QCOMPARE(result.toDouble(), 1.0);
    }

    void singleStyleHidesTheSearch()
    {
        TF_PesquisaGlobal5 dialog;
        // In the single style there is nothing to search with: the panel and button are hidden,
        // the menu action is disabled and the focus starts in the grid.
        drive(&dialog, [&] {
            QVERIFY(!dialog.Panel1->isVisible());
            QVERIFY(!dialog.B_Localiza->isVisible());
            QVERIFY(!dialog.Pesquisar1->isEnabled());
            QCOMPARE(dialog.tag(), 0);
            QVERIFY(dialog.DBGrid1->hasFocus());
            // Ordered by "Código" the last row is code 8; the double click confirms the current
            // row, not the first.
            dialog.Query->last();
            dialog.DBGrid1DblClick();
        });
        QVariant result;
        dialog.Open(statement, 1, result, "Código", pgSingle, 3, 2);
        QCOMPARE(result.toDouble(), 8.0);
    }

    void callerWrittenStatement()
    {
        TF_PesquisaGlobal dialog;
        // Searched and ordered again, the list tells its grid as item models must.
        QAbstractItemModelTester tester(dialog.DBGrid1->datasetModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The caller's own statement receives the word through the :WordSearch parameter, so here
        // the dialog does not write the condition itself.
        dialog.Query->setSql(QStringList{"select codigo \"Código\", descricao \"Descrição\" from tst_busca",
                                         "where upper(descricao) like :WordSearch", "order by codigo"});
        dialog.WordSearch = true;
        dialog.ResultField = 2;
        drive(&dialog, [&] {
            QCOMPARE(dialog.Word_Search->text(), QString());
            QCOMPARE(dialog.Query->recordCount(), 8); // an empty word lists every row
            dialog.Word_Search->setText("%");
            QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
            QCOMPARE(codes(*dialog.Query), QList<double>{3}); // a percent is a percent
            // "Iniciado" asks for names starting with the word, so NE finds Nelore_PO and
            // NeloreXPO.
            dialog.RadioIniciado->setChecked(true);
            dialog.Word_Search->setText("ne");
            dialog.B_Pesquisa->click();
            QCOMPARE(codes(*dialog.Query), (QList<double>{4, 8}));
            dialog.DBGrid1TitleClick(dialog.Query->fieldByName("Código"));
            QCOMPARE(codes(*dialog.Query), (QList<double>{4, 8})); // ascending, search kept
            dialog.DBGrid1TitleClick(dialog.Query->fieldByName("Código"));
            QCOMPARE(codes(*dialog.Query), (QList<double>{8, 4})); // a second click descends
            // OK takes the current row. The descending order put code 8 on top, so result column 2
            // gives NeloreXPO.
            dialog.B_OK->click();
        });
        QVariant result;
        dialog.Open(result);
        QCOMPARE(result.toString(), QString("NeloreXPO"));
        // The columns of the confirmed row can still be read after the query is closed, counted
        // from 1. The statement has two columns, so asking for the third gives Null.
        QCOMPARE(dialog.GetResults(1).toDouble(), 8.0);
        QVERIFY(dialog.GetResults(3).isNull());
        QVERIFY(!dialog.Query->isActive());
    }

    void callerStatementOrdering_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("plain") << "select * from t\n"
                               << "select * from t order by \"A\" ASC /* ORDER ASC */";
        // The condition and its parameter stay, while the caller's own ORDER BY y gives way to the
        // clicked column.
        QTest::newRow("condition kept")
            << "select * from t WHERE x = :WordSearch\nORDER BY y"
            << "select * from t  where x = :WordSearch order by \"A\" ASC /* ORDER ASC */";
        // The direction is kept in the statement text itself: an ordering already ascending on
        // this column is turned to descending by the next click.
        QTest::newRow("ascending becomes descending")
            << "select * from t order by \"A\" ASC /* ORDER ASC */"
            << "select * from t  order by \"A\" DESC /* ORDER DESC */";
        // An ordering without the ASC or DESC ending is removed and no new one is added.
        QTest::newRow("bare column name drops the ordering") << "select * from t order by \"A\""
                                                             << "select * from t ";
    }
    void callerStatementOrdering()
    {
        QFETCH(QString, before);
        QTEST(pesquisaGlobalOrdenada(before, "A"), "after");
    }

    void reportLookup()
    {
        TF_PesquisaGlobal5Report dialog;
        // Naming the column ativo in the statement is what brings up the two check boxes for
        // active and inactive rows.
        dialog.parametrosPesquisa.Sql =
            "select codigo \"Código\", descricao \"Descrição\", ativo from tst_busca";
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        dialog.parametrosPesquisa.ResultField = 2;
        drive(&dialog, [&] {
            QCOMPARE(dialog.campoAtivo(), QString("ativo")); // found by the statement naming it
            QVERIFY(dialog.CheckBoxAtivos->isChecked() && !dialog.CheckBoxInativos->isChecked());
            QTRY_COMPARE(dialog.Query->recordCount(), 6); // searched once on show: active rows only
            dialog.CheckBoxAtivos->click();               // neither: refused with a word
            // The refusal leaves the list as it was, but "Ativo" stays unchecked: checking
            // "Inativo" next lists codes 4 and 7 alone.
            QCOMPARE(messages->lastText(), QString("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
            QCOMPARE(dialog.Query->recordCount(), 6);
            dialog.CheckBoxInativos->click();
            QCOMPARE(codes(*dialog.Query), (QList<double>{4, 7}));
            dialog.CheckBoxAtivos->click(); // both
            QCOMPARE(dialog.Query->recordCount(), 8);
            dialog.B_SelecionarTodos->click();
            dialog.Query->first();
            // All eight rows are chosen, then row 0 is taken out. The inversion leaves row 0 as
            // the one chosen, and row 2 is added, so the result holds rows 0 and 2.
            dialog.gridModel()->choose(0, false);
            dialog.B_InverterSelecao->click(); // only the first row chosen now
            dialog.gridModel()->choose(2, true);
            dialog.B_OK->click();
        });
        const auto chosen = dialog.Open();
        QVERIFY(chosen.has_value());
        QCOMPARE(*chosen,
                 (QStringList{"Boi Gordo", "100% Angus"})); // column 2 of the chosen rows, in row order
        // Open clears the parameters when it ends, so they must be set again before each use, as
        // happens below.
        QVERIFY(!dialog.parametrosPesquisa.utilizaMultiplasSelecao); // back to the defaults
        QVERIFY(dialog.parametrosPesquisa.Sql.isEmpty());

        // This statement has no ativo column, so the check boxes stay hidden and all eight rows
        // are listed.
        dialog.parametrosPesquisa.Sql = statement;
        drive(&dialog, [&] {
            QVERIFY(!dialog.CheckBoxAtivos->isVisible());
            QTRY_COMPARE(dialog.Query->recordCount(), 8);
            dialog.B_Cancela->click();
        });
        // Cancelling returns no list at all, which a caller can tell apart from a confirmed list.
        QVERIFY(!dialog.Open().has_value());
    }
};

TULKA_DATABASE_TEST_MAIN(TestPesquisaGlobal)
#include "tst_pesquisaglobal.moc"
