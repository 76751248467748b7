// The data grid edited in its cells as a user does: through the dataset, with its
// states and events, the fields' formats and masks, and the read-only mode.
#include "DBGrid.h"
#include "DatasetModel.h"
#include "DbError.h"
#include "Guarded.h"
#include "MemoryDataset.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTest>

using namespace tulka;

class TestDBGrid : public QObject
{
    Q_OBJECT

    std::unique_ptr<MemoryDataset> data;
    std::unique_ptr<DBGrid> grid;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QStringList errors, events;

    QLineEdit* editor() { return grid->viewport()->findChild<QLineEdit*>(); }
    // Double-clicks a cell and waits for its editor.
    QLineEdit* open(int row, int column)
    {
        const QRect cell = grid->visualRect(grid->datasetModel()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        return editor();
    }
    void typeInto(QLineEdit* e, const QString& text)
    {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        e->setCursorPosition(0);
        QTest::keyClicks(e, text);
        const QPointer<QLineEdit> closing(e);
        QTest::keyClick(e, Qt::Key_Return);
        QTRY_VERIFY(!closing); // the cell is stored and its editor goes
    }
    QVariant value(int row, const char* field)
    {
        return data->valueAt(row, data->fieldByName(field)->index());
    }

private Q_SLOTS:
    void init()
    {
        errors.clear();
        events.clear();
        setApplicationExceptionHandler([this](QObject*, std::exception_ptr e) { errors << userMessage(e); });
        data = std::make_unique<MemoryDataset>();
        data->addField("Curral", FieldType::Text);
        data->addField("Peso", FieldType::Number);
        data->addField("Pesagem", FieldType::DateTime);
        data->addField("Placa", FieldType::Text);
        data->addField("Código", FieldType::Number);
        data->open();
        for (int i = 1; i <= 3; ++i) {
            data->append();
            data->fieldByName("Curral")->setValue(QString("C%1").arg(i));
            data->fieldByName("Peso")->setValue(i * 100.0);
            data->fieldByName("Código")->setValue(double(i));
            data->post();
        }
        data->fieldByName("Peso")->setDisplayFormat("#,##0.000");
        data->fieldByName("Placa")->setEditMask(">LLL 0A00;1;_");
        data->fieldByName("Código")->setReadOnly(true);
        data->first();
        data->beforeEdit = [this](Dataset&) {
            events << "beforeEdit";
        };
        data->beforePost = [this](Dataset& d) {
            events << "beforePost";
            if (d.fieldByName("Curral")->asString() == "X")
                throw Refusal("Curral inválido.");
        };
        data->afterPost = [this](Dataset&) {
            events << "afterPost";
        };
        grid = std::make_unique<DBGrid>();
        grid->setDataset(data.get());
        grid->datasetModel()->resetColumns();
        tester = std::make_unique<QAbstractItemModelTester>(
            grid->datasetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid->setEditable(true);
        grid->resize(700, 300);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    }
    void cleanup()
    {
        tester.reset();
        grid.reset();
        data.reset();
        setApplicationExceptionHandler({});
    }

    // What is typed becomes the field's value in its kind; the grid shows it formatted.
    void typedValues_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text") << 0 << "Curral 7" << QVariant("Curral 7") << "Curral 7";
        QTest::newRow("number with comma") << 1 << "1234,5" << QVariant(1234.5) << "1.234,500";
        QTest::newRow("number emptied") << 1 << "" << QVariant() << "";
        QTest::newRow("date in its mask")
            << 2 << "15122026" << QVariant(QDateTime(QDate(2026, 12, 15), QTime(0, 0))) << "15/12/2026";
        QTest::newRow("plate in its stored mask") << 3 << "abc1d23" << QVariant("ABC 1D23") << "ABC 1D23";
    }
    void typedValues()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QLineEdit* e = open(1, column);
        QVERIFY(e);
        typeInto(e, typed);
        QCOMPARE(data->state(), DatasetState::Edit);
        QCOMPARE(data->currentRow(), 1);
        QCOMPARE(events, QStringList{"beforeEdit"});
        const char* names[] = {"Curral", "Peso", "Pesagem", "Placa"};
        QCOMPARE(value(1, names[column]), stored);
        QCOMPARE(grid->datasetModel()->index(1, column).data().toString(), shown);
        // Another row posts the edited one.
        QTest::keyClick(grid.get(), Qt::Key_Down);
        QCOMPARE(data->state(), DatasetState::Browse);
        QCOMPARE(data->currentRow(), 2);
        QCOMPARE(events, (QStringList{"beforeEdit", "beforePost", "afterPost"}));
        QVERIFY(errors.isEmpty());
    }

    void refusals_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number") << 1 << "12a"
                                      << "\"12a\" não é um número válido.";
        QTest::newRow("not a date") << 2 << "31022026"
                                    << "\"31/02/2026\" não é uma data válida.";
    }
    void refusals()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const QVariant before = data->valueAt(0, column);
        typeInto(open(0, column), typed);
        QCOMPARE(errors, QStringList{message});
        QCOMPARE(data->valueAt(0, column), before);
        QCOMPARE(data->state(), DatasetState::Browse);
    }

    void refusedPostKeepsTheRow()
    {
        typeInto(open(0, 0), "X");
        QTest::keyClick(grid.get(), Qt::Key_Down);
        QCOMPARE(errors, QStringList{"Curral inválido."});
        QCOMPARE(data->state(), DatasetState::Edit);
        QCOMPARE(data->currentRow(), 0);
        QTRY_COMPARE(grid->currentIndex().row(), 0);
        // Esc drops the row's changes.
        QTest::keyClick(grid.get(), Qt::Key_Escape);
        QCOMPARE(data->state(), DatasetState::Browse);
        QCOMPARE(value(0, "Curral").toString(), QString("C1"));
    }

    // Rows added and removed under the grid: its current cell and selected row are the
    // dataset's current row, the one the dataset makes current (the next row after a delete).
    void currentRowFollowsRowsAddedAndRemoved_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<QString>("curral"); // the current row's pen afterwards
        QTest::newRow("insert in the middle") << 1 << "insert" << 1 << "";
        QTest::newRow("append") << 0 << "append" << 3 << "";
        QTest::newRow("new row cancelled") << 1 << "insert, cancel" << 1 << "C2";
        QTest::newRow("delete in the middle") << 1 << "delete" << 1 << "C3";
        QTest::newRow("delete the last") << 2 << "delete" << 1 << "C2";
        QTest::newRow("delete the first") << 0 << "delete" << 0 << "C2";
    }
    void currentRowFollowsRowsAddedAndRemoved()
    {
        QFETCH(int, row);
        QFETCH(QString, change);
        QFETCH(int, currentRow);
        QFETCH(QString, curral);
        grid->setFocus();
        data->setCurrentRow(row);
        QTRY_COMPARE(grid->currentIndex().row(), row);
        int scrolls = 0;
        data->afterScroll = [&](Dataset&) {
            ++scrolls;
        };
        const QHash<QString, void (Dataset::*)()> actions{{"insert", &Dataset::insert},
                                                          {"append", &Dataset::append},
                                                          {"cancel", &Dataset::cancel},
                                                          {"delete", &Dataset::deleteRecord}};
        for (const QString& step : change.split(", "))
            (data.get()->*actions.value(step))();
        QCOMPARE(data->currentRow(), currentRow);
        QCOMPARE(data->fieldByName("Curral")->asString(), curral);
        QTRY_COMPARE(grid->currentIndex().row(), currentRow);
        const QModelIndexList selected = grid->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), currentRow);
        QVERIFY(scrolls <= (change == "delete" ? 1 : 0)); // the grid moved the dataset nowhere else
        QVERIFY(errors.isEmpty());
    }

    void readOnlyFieldsAndMode()
    {
        QVERIFY(!open(0, 4)); // a read-only field
        grid->setReadOnly(true);
        QVERIFY(!open(0, 0));
        QTest::keyClicks(grid.get(), "abc");
        QCOMPARE(data->state(), DatasetState::Browse);
        grid->setReadOnly(false);
        QVERIFY(open(0, 0));
        QVERIFY(events.isEmpty()); // opening a cell is not yet a change
    }

    // A column is as wide as the text it shows, bold or plain, and follows new text on the
    // next fitting (widths of texts already measured are remembered, not reused for others).
    void columnsFitWhatTheyShow()
    {
        const QString longo = "Curral do fundo, lado esquerdo";
        QLineEdit* e = open(1, 0);
        QVERIFY(e);
        typeInto(e, longo);
        grid->fitColumns();
        const int texto = grid->fontMetrics().horizontalAdvance(longo);
        QVERIFY2(grid->columnWidth(0) >= texto, qPrintable(QString::number(grid->columnWidth(0))));
        QVERIFY(grid->columnWidth(3) >= grid->horizontalHeader()->sectionSizeHint(3));
    }

    // An edited row that shows a longer text is fitted again by itself (the unit price of an item
    // saved in its own window read "5.…"); with room to spare a long name is not cut.
    void columnsFollowAnEditedRow()
    {
        grid->resize(1300, 300);
        grid->fitColumns();
        const QString longo = "Curral do fundo, lado esquerdo, junto da balança rodoviária nova";
        data->setCurrentRow(0);
        data->edit();
        data->fieldByName("Curral")->setValue(longo);
        data->post();
        const int texto = grid->fontMetrics().horizontalAdvance(longo);
        QVERIFY(texto > 280);
        QTRY_VERIFY2(grid->columnWidth(0) >= texto, qPrintable(QString::number(grid->columnWidth(0))));
        // Without room the widest gives way, and every title stays in sight.
        grid->resize(300, 300);
        QTRY_VERIFY(grid->columnWidth(0) < texto);
        for (int c = 0; c < grid->datasetModel()->columnCount(); ++c)
            QVERIFY(grid->columnWidth(c) >= qMin(grid->horizontalHeader()->fontMetrics().horizontalAdvance(
                                                     grid->columnTitles().at(c)),
                                                 48));
    }

    // Titles given again (another language) fit the columns again; a width the user dragged on
    // the titles stays through new texts.
    void columnsFitUntilTheUserSizesThem()
    {
        const QString longo = "Transportadora Boiadeira Centro-Oeste Ltda";
        data->setCurrentRow(0);
        data->edit();
        data->fieldByName("Curral")->setValue(longo);
        data->post();
        const int texto = grid->fontMetrics().horizontalAdvance(longo);
        QTRY_VERIFY(grid->columnWidth(0) >= texto);
        grid->datasetModel()->setColumns({{"Curral", "Pen"}, {"Peso", "Weight"}, {"Placa", "Plate"}});
        QTRY_VERIFY2(grid->columnWidth(0) >= texto, qPrintable(QString::number(grid->columnWidth(0))));

        QHeaderView* titulos = grid->horizontalHeader();
        const int borda = titulos->sectionViewportPosition(0) + titulos->sectionSize(0) - 1;
        const int y = titulos->height() / 2;
        QTest::mousePress(titulos->viewport(), Qt::LeftButton, {}, QPoint(borda, y));
        QTest::mouseMove(titulos->viewport(), QPoint(borda - 150, y));
        QTest::mouseRelease(titulos->viewport(), Qt::LeftButton, {}, QPoint(borda - 150, y));
        const int arrastada = grid->columnWidth(0);
        QVERIFY2(arrastada < texto - 100, qPrintable(QString::number(arrastada)));
        data->edit();
        data->fieldByName("Curral")->setValue(longo + " e Filhos");
        data->post();
        grid->resize(grid->width() + 50, grid->height());
        QCoreApplication::processEvents(); // a refit would be queued
        QCOMPARE(grid->columnWidth(0), arrastada);
    }

    // Cells are drawn from text laid out once and, when neither selected nor focused,
    // without the style's help: what shows must be what the item view's own drawing shows,
    // with the cell styles (background, colour, bold), the selection, the focus and a text
    // cut short.
    void paintsAsTheItemViewDraws()
    {
        grid->datasetModel()->setStyleFunction([](int row, const Field& f) {
            DatasetModel::CellStyle s;
            if (f.fieldName() == "Curral" && row == 0)
                s.background = QColor(255, 255, 192);
            if (row == 1)
                s.foreground = Qt::blue;
            s.bold = row == 2 && f.fieldName() == "Peso";
            return s;
        });
        data->setCurrentRow(2);
        data->edit();
        data->fieldByName("Curral")->setValue("Curral do fundo, lado esquerdo, perto da balança");
        data->post();
        grid->fitColumns();
        grid->setColumnWidth(0, 90);
        // The user clicks a cell: its row is selected and the cell has the focus.
        const QRect clicked = grid->visualRect(grid->datasetModel()->index(1, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, clicked.center());
        QTRY_VERIFY(grid->hasFocus());
        QVERIFY(grid->selectionModel()->isSelected(grid->datasetModel()->index(1, 0)));
        // A painted cell asks for its roles at once; the answers are those asked one by one.
        const DatasetModel* model = grid->datasetModel();
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                QModelRoleData roles[] = {QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::FontRole),
                                          QModelRoleData(Qt::ForegroundRole),
                                          QModelRoleData(Qt::BackgroundRole),
                                          QModelRoleData(Qt::TextAlignmentRole)};
                cell.multiData(roles);
                for (const QModelRoleData& r : roles)
                    QCOMPARE(r.data(), cell.data(r.role()));
            }
        const QImage ours = grid->viewport()->grab().toImage();
        QAbstractItemDelegate* own = grid->itemDelegate();
        QStyledItemDelegate itemView;
        grid->setItemDelegate(&itemView);
        const QImage theirs = grid->viewport()->grab().toImage();
        grid->setItemDelegate(own);
        QCOMPARE(ours, theirs);
    }

    // Declared columns: a check box that writes its two values, and a column only shown.
    void checkAndShownOnlyColumns()
    {
        grid->datasetModel()->setColumns({{"Curral", "Curral", "C1", "X1"}, {"Peso", "Peso", {}, {}, false}});
        const QModelIndex caixa = grid->datasetModel()->index(0, 0);
        QCOMPARE(caixa.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(caixa.data().toString(), QString());
        QVERIFY(!open(0, 1));
        grid->setCurrentIndex(caixa);
        QTest::keyClick(grid.get(), Qt::Key_Space);
        QCOMPARE(value(0, "Curral").toString(), QString("X1"));
        QCOMPARE(caixa.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QTest::keyClick(grid.get(), Qt::Key_Space);
        QCOMPARE(value(0, "Curral").toString(), QString("C1"));
    }
};

QTEST_MAIN(TestDBGrid)
#include "tst_dbgrid.moc"
