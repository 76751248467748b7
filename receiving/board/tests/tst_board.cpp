// The receiving board over a small plant: two companies (one approves its orders,
// one does not), a slaughter line each, tomorrow's orders in every situation.
#include "DBGrid.h"
#include "Database.h"
#include "DatasetModel.h"
#include "LanguageDispatcher.h"
#include "PdfText.h"
#include "Query.h"
#include "ReceivingFixture.h"
#include "ScriptedMessages.h"
#include "TF_Listagem5.h"
#include "TF_RecebimentoGado.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tulka;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

namespace {
const char* const plant = R"SQL(
insert into tulka_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Um'), (2, 'Frigorífico Dois');
insert into tulka_pec.parametros (codigo_empresa, balanca, aprovacao_ordem_compra) values (1, 'toledo 9091', 1), (2, 'lider', 0);
insert into tulka_pec.parametro_ordem_compra_gado (codigo_empresa, exibicao_assessor_recebimento) values (1, 'R'), (2, 'F');
insert into tulka.config_tulka (id_config_tulka) values (1);
insert into tulka_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)
     values (10, 1, 'Abate Um', 'M'), (20, 2, 'Abate Dois', 'M'), (30, 1, 'Desossa', 'D');
insert into tulka_ven.entidade (id_entidade, codigo_entidade, nome, fantasia)
     values (1, 100, 'Pecuarista Um', 'P1'), (2, 200, 'Assessor Dois', 'Assessorzinho');
insert into tulka_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) values (1, 1, 'Fazenda Boa Vista'), (2, 1, 'Sítio Sem Distância');
insert into tulka_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, distancia_terra, distancia_asfalto) values (1, 1, 12, 80);
insert into tulka_pec.especie_gado (id_especie_gado, descricao, sexo) values (1, 'Boi', 'M'), (2, 'Vaca', 'F');
insert into tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, situacao,
        id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural, valor_total) values
  (101, 1, 10, current_date + 1, 'FE', 1, 2, 1, 1000),
  (102, 1, 10, current_date + 1, 'AP', 1, 2, 2, 2000),
  (103, 1, 10, current_date + 1, 'RE', 1, 2, 1, 3000),
  (104, 1, 10, current_date + 1, 'CA', 1, 2, 1, 4000),
  (105, 1, 10, current_date + 2, 'AP', 1, 2, 1, 5000),
  (201, 2, 20, current_date + 1, 'FE', 1, 2, 1, 6000),
  (202, 2, 20, current_date + 1, 'AP', 1, 2, 1, 7000);
insert into tulka_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, quantidade) values
  (101, 1, 10), (102, 2, 20), (103, 1, 5), (103, 2, 5), (104, 1, 7);
-- Receipts of the received order as they stand (only the closing routine touches them otherwise).
call tulka_pec.regras_recebimento(false);
insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) values (1, 103), (2, 104);
insert into tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
  values (1, 1, 1, 4), (2, 1, 2, 5), (3, 2, 1, 7);
call tulka_pec.regras_recebimento(true);
-- The received order's lots: slaughter sequences 5 and 3 (twice), one not sequenced yet.
insert into tulka_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia) values
  (901, 103, 1, 5), (902, 103, 2, 3), (903, 103, 3, 3), (904, 103, 4, null);
)SQL";
}

// Every test builds its own board and checks what a user would see: grid rows, labels, messages.
// The fixture supplies the plant, the database handle tdb and the recorded messages.
class TestBoard : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT

    QList<int> orders(TF_RecebimentoGado& b)
    {
        // Column 0 holds the order number. The result is sorted so that the expected lists don't
        // depend on the order in which the query returns rows.
        QList<int> out;
        for (int r = 0; r < b.MainTable->recordCount(); ++r)
            out << b.MainTable->valueAt(r, 0).toInt();
        std::sort(out.begin(), out.end());
        return out;
    }
    // setCurrentIndex alone does not emit activated, the signal the board listens to, so the
    // helper emits it as a user's choice would. Choosing a line therefore runs the full refresh.
    void chooseLine(TF_RecebimentoGado& b, const QString& name)
    {
        b.DBLookupComboBox1->setCurrentIndex(b.DBLookupComboBox1->findText(name));
        emit b.DBLookupComboBox1->activated(b.DBLookupComboBox1->currentIndex());
    }

private Q_SLOTS:
    // Set once, before any board exists. The plant has no scale parameters for a workstation,
    // which scaleFallsBackToCompanyScale depends on.
    void initTestCase() { qputenv("ClientName", "ESTACAO-SEM-BALANCA"); }
    // Qt Test calls this before each test function and again for each data row, so the plant's
    // relative dates are worked out anew each time. The plant must be loaded before the module
    // connects for companies 1 and 2.
    void init()
    {
        abrePlanta(plant);
        conectaModulo({1, 2});
    }
    void cleanup() { fechaPlanta(); }

    // The same plant seen through two approval settings. For company 1 tomorrow has 101 to 104,
    // but only AP and RE are listed, which leaves 102 and 103; 105 drops out by its date.
    void listsByApprovalSetting()
    {
        TF_RecebimentoGado b;
        b.show();
        QCOMPARE(b.DBLookupComboBox1->count(), 2); // slaughter lines only, current company first
        QCOMPARE(b.DBLookupComboBox1->itemText(0), QString("Abate Um"));
        QCOMPARE(b.dataAbate(), QDate::currentDate().addDays(1));
        // Company 1 approves its orders: AP and RE, never FE.
        QCOMPARE(orders(b), (QList<int>{102, 103}));
        // An order in an unlisted situation still counts in both totals.
        QCOMPARE(b.LB_GeralAReceber->text(), QString("47"));
        // Males to receive: 10 from order 101, 5 from 103 and 7 from 104 make 22. Females: 20 from
        // 102 and 5 from 103 make 25, hence 47 in all.
        QCOMPARE(b.LB_BoiAReceber->text(), QString("22"));
        QCOMPARE(b.LB_VacaAReceber->text(), QString("25"));
        // Received heads: 4 males and 5 females on order 103, plus 7 males on 104, make 16. The
        // differences follow: 22 - 11 = 11, 25 - 5 = 20 and 47 - 16 = 31.
        QCOMPARE(b.LB_GeralRecebido->text(), QString("16"));
        QCOMPARE(b.LB_DiferencaMachos->text(), QString("11"));
        QCOMPARE(b.LB_DiferencaFemeas->text(), QString("20"));
        QCOMPARE(b.LB_DiferencaTotal->text(), QString("31"));
        // Company 2 does not: FE and RE, never AP.
        chooseLine(b, "Abate Dois");
        QCOMPARE(orders(b), QList<int>{201});
        // Company 2's orders have no items, so the total is null and its cell stays empty, while
        // the difference counts null as 0 and prints it.
        QCOMPARE(b.LB_GeralAReceber->text(), QString());
        QCOMPARE(b.LB_DiferencaTotal->text(), QString("0"));
        QVERIFY(messages->shown.isEmpty());
    }

    // Compares a received order with one that is not, so that each colour is shown to depend on
    // the right thing: blue text on the row's situation, the yellow background on the column.
    void gridColumnsAndColours()
    {
        TF_RecebimentoGado b;
        b.show();
        DatasetModel* m = b.DBGrid1->datasetModel();
        QCOMPARE(b.DBGrid1->columnTitles(),
                 (QStringList{"Ordem Compra", "Data", "Assessor Pecuário", "Pecuarista", "Observação",
                              "Qtde Receber", "Qtde Recebida", "Seq Abate"}));
        QVERIFY(b.MainTable->locate("Número Ordem Compra", 103.0));
        const int received = b.MainTable->currentRow();
        // The list has exactly two orders here, so the row that is not the received one must be 1
        // or 0.
        const int other = received == 0 ? 1 : 0;
        QCOMPARE(m->data(m->index(received, 1), Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::blue));
        // An invalid variant means that the style function set no text colour and the view uses
        // its default.
        QVERIFY(!m->data(m->index(other, 1), Qt::ForegroundRole).isValid());
        QCOMPARE(m->data(m->index(other, 7), Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(0xFF, 0xFF, 0xBB));
        QCOMPARE(b.DBGrid1->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
        // The agent's name (company 1 shows names, not trade names); money formats.
        QCOMPARE(b.MainTable->fieldByName("Assessor")->asString(), QString("Assessor Dois"));
        QCOMPARE(b.MainTable->fieldByName("Valor Total")->displayText(), QString("3.000,00"));
        // Distances: the sum, or empty when the property has none.
        QCOMPARE(b.MainTable->fieldByName("Distância Total")->asFloat(), 92.0);
        // The lots' slaughter sequences, each once and in order; none for an order without lots.
        QCOMPARE(b.MainTable->fieldByName("Sequencia")->asString(), QString("3, 5"));
        QCOMPARE(m->data(m->index(received, 7), Qt::DisplayRole).toString(), QString("3, 5"));
        QVERIFY(b.MainTable->locate("Número Ordem Compra", 102.0));
        // Order 102 uses property 2, which has no distance row, and has no lots. Both fields must
        // be null, not 0 or an empty list of numbers.
        QVERIFY(b.MainTable->fieldByName("Distância Total")->isNull());
        QVERIFY(b.MainTable->fieldByName("Sequencia")->isNull());
    }

    void typedDateRefreshesOnlyWhenWhole()
    {
        TF_RecebimentoGado b;
        b.show();
        int opens = 0;
        // The hook is installed after show, so the opening load is not counted and any number
        // above 0 comes from typing.
        b.MainTable->afterOpen = [&](Dataset&) {
            ++opens;
        };
        const QString later = QDate::currentDate().addDays(2).toString("dd/MM/yyyy");
        b.AdrockDateTimeEdit1->clear();
        b.AdrockDateTimeEdit1->setFocus();
        // The slash is removed because only digits are typed. For 05/03/2026 the keys are "0503",
        // then "202", then "6", and the list may reopen only with the last one.
        QTest::keyClicks(b.AdrockDateTimeEdit1, later.left(5).remove('/')); // "dd/MM"
        QCOMPARE(opens, 0);
        QTest::keyClicks(b.AdrockDateTimeEdit1, later.mid(6, 3)); // 3 digits of the year: 9 characters
        QTest::keyClicks(b.AdrockDateTimeEdit1, later.mid(9));
        QVERIFY(opens >= 1);
        QCOMPARE(orders(b), QList<int>{105});
        // A date that is not a date: a message in the status line, no crash, the list as it was.
        b.AdrockDateTimeEdit1->setText("31/02/2026");
        // setText does not emit textEdited, so the handler has to be called by hand.
        b.AdrockDateTimeEdit1Change(b.AdrockDateTimeEdit1->text());
        QVERIFY(b.StatusLine->text().contains("31/02/2026"));
        QCOMPARE(orders(b), QList<int>{105});
    }

    // Typed digit by digit as a user does: no complaint about a date still being typed.
    void dateTypedKeyByKey_data()
    {
        // Both rows have eight digits and differ only in the last outcome. 31 February does not
        // exist in any year, so the second row stays invalid whenever the test runs.
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("valid");
        QTest::newRow("a date") << QDate::currentDate().addDays(2).toString("ddMMyyyy") << true;
        QTest::newRow("not a date") << "31022026" << false;
    }
    // Uses real clicks and key presses, so the field's own input handling takes part as well as
    // the handler. The window must be exposed first for the focus to behave as on a desktop.
    void dateTypedKeyByKey()
    {
        QFETCH(QString, digits);
        QFETCH(bool, valid);
        TF_RecebimentoGado b;
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QTest::mouseClick(b.AdrockDateTimeEdit1, Qt::LeftButton);
        b.AdrockDateTimeEdit1->selectAll();
        QTest::keyClick(b.AdrockDateTimeEdit1, Qt::Key_Delete);
        b.AdrockDateTimeEdit1->setCursorPosition(0);
        for (int i = 0; i < digits.size(); ++i) {
            QTest::keyClick(b.AdrockDateTimeEdit1, digits[i].toLatin1());
            // After every digit but the last the status line must still be empty. The last digit
            // is judged below, where an empty line is expected exactly when the date is valid.
            if (i + 1 < digits.size())
                QVERIFY2(b.StatusLine->text().isEmpty(), qPrintable(b.StatusLine->text()));
        }
        QCOMPARE(b.StatusLine->text().isEmpty(), valid);
        if (valid)
            QCOMPARE(orders(b), QList<int>{105});
    }

    // A message in the status line goes when another order becomes current or another
    // list is loaded: it never stays under an order it was not about.
    void statusLineFollowsTheCurrentOrder()
    {
        TF_RecebimentoGado b;
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        // With fewer than two orders no key press could make another one current, and the check
        // below would prove nothing.
        QVERIFY(b.MainTable->recordCount() >= 2);
        // An invalid date leaves the list loaded, so there are still orders to move between. A
        // QVERIFY that fails in here marks the test as failed but returns only from the lambda.
        auto typeInvalidDate = [&] {
            QTest::mouseClick(b.AdrockDateTimeEdit1, Qt::LeftButton);
            b.AdrockDateTimeEdit1->selectAll();
            QTest::keyClick(b.AdrockDateTimeEdit1, Qt::Key_Delete);
            b.AdrockDateTimeEdit1->setCursorPosition(0);
            QTest::keyClicks(b.AdrockDateTimeEdit1, "31022026");
            QVERIFY(!b.StatusLine->text().isEmpty());
        };
        typeInvalidDate();
        // Another order by the keyboard: the message goes.
        b.DBGrid1->setFocus();
        // Down from the first row, up from any other: either way the current order really changes,
        // and that change is what clears the message.
        QTest::keyClick(b.DBGrid1, b.MainTable->currentRow() == 0 ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(b.StatusLine->text(), QString());
        typeInvalidDate();
        // The date field still holds the impossible date, so this refresh sends a null date. The
        // message must go even though no order is found.
        chooseLine(b, "Abate Dois"); // another list altogether
        QCOMPARE(b.StatusLine->text(), QString());
    }

    // At its default size, in each language, the board shows every grid column; its listing
    // prints them all, the emission time whole, and says which line and date it lists.
    void everyColumnOnScreenAndInTheListing_data()
    {
        // Language numbers are those LanguageDispatcher takes: 1 Portuguese, 2 Spanish, 3 English.
        // The listed text ends just before the date, which the test adds itself. "Abate Um" is
        // data and stays the same in all three.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("title");
        QTest::newRow("pt") << 1 << "Linha Produção: Abate Um - Data do Abate: "
                            << "Listagem Recebimento do Gado";
        QTest::newRow("es") << 2 << "Línea de Producción: Abate Um - Fecha de Faena: "
                            << "Listado Recepción del Ganado";
        QTest::newRow("en") << 3 << "Production Line: Abate Um - Slaughter Date: "
                            << "Report Cattle Receiving";
    }
    void everyColumnOnScreenAndInTheListing()
    {
        QFETCH(int, language);
        QFETCH(QString, listed);
        QFETCH(QString, title);
        LanguageDispatcher languages;
        // The language is set before the board is created, so its titles and column widths are
        // measured in that language from the start.
        languages.setActiveLanguage(language);
        TF_RecebimentoGado b;
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        // A column fits when its left edge plus its width stays within the viewport, which means
        // no sideways scrolling is needed to see it.
        const int room = b.DBGrid1->viewport()->width();
        for (int c = 0; c < b.DBGrid1->datasetModel()->columnCount(); ++c)
            QVERIFY2(b.DBGrid1->columnViewportPosition(c) + b.DBGrid1->columnWidth(c) <= room,
                     qPrintable(b.DBGrid1->columnTitles().value(c)));

        auto listing = b.Listagem();
        QVERIFY(listing);
        QTemporaryDir dir;
        // TULKA_KEEP_LISTINGS=<folder> keeps the PDFs for a person to look at.
        const QString keep = qEnvironmentVariable("TULKA_KEEP_LISTINGS");
        // The data tag goes into the name, as in board-pt.pdf, so that the kept files of the three
        // languages don't overwrite each other. Without the variable the PDF goes away with the
        // temporary folder.
        const QString pdf = keep.isEmpty()
                                ? dir.filePath("board.pdf")
                                : QDir(keep).filePath(QString("board-%1.pdf").arg(QTest::currentDataTag()));
        listing->report.exportPdf(pdf);
        const QString out = tulka::test::pdfText(pdf);
        // The loop's title hides the fetched one only inside the loop; the check further down uses
        // the listing's own title again.
        for (const QString& title : b.DBGrid1->columnTitles())
            QVERIFY2(out.contains(title), qPrintable(title + "\n" + out));
        QVERIFY2(out.contains(listed + b.dataAbate().toString("dd/MM/yyyy")), qPrintable(out));
        QVERIFY2(out.contains(title), qPrintable(out));
        // Looks for a complete date and time such as "05/03/2026 14:07:09" after at least one
        // space. A time cut off at the edge of the page would lack its last digits and not match.
        QVERIFY2(out.contains(QRegularExpression(":? +\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d")),
                 qPrintable(out));
        QVERIFY2(out.contains("Pecuarista Um") && out.contains("Assessor Dois"), qPrintable(out));
    }

    // Follows the scale name through opening, a manual refresh and a change of company. The plant
    // stores both names in lower case, so the expected capitals also prove the conversion.
    void scaleFallsBackToCompanyScale()
    {
        TF_RecebimentoGado b;
        b.show();
        QVERIFY(!b.parametroPeriferico.Parametrizado);
        // Opening reloads the parameters without the fallback; every refresh applies it.
        QCOMPARE(b.parametroPeriferico.Balanca, QString());
        b.B_Localiza->click();
        QCOMPARE(b.parametroPeriferico.Balanca, QString("TOLEDO 9091"));
        // The new line belongs to company 2, so its scale must replace the one loaded for company
        // 1.
        chooseLine(b, "Abate Dois");
        QCOMPARE(b.parametroPeriferico.Balanca, QString("LIDER"));
    }

    // Each block has its own board, destroyed at the closing brace, while the configuration
    // changes carry over from one block to the next.
    void configurationRefusals()
    {
        {
            tdb->exec("update tulka.config_tulka set lotes_abate_manual_reservados = 1");
            TF_RecebimentoGado b;
            b.show();
            QCOMPARE(messages->texts(),
                     QStringList{
                         "Operação não permitida! O sistema está configurado para utilizar lotes reservados "
                         "por pecuarista e para isso é preciso utilizar o novo cadastro de Recebimentos de "
                         "Animais!"});
            QCOMPARE(b.DBLookupComboBox1->count(), 0); // before any list loads
            // The board closes through a queued call, so it is still visible right after show; the
            // test polls until the event loop has run.
            QTRY_VERIFY(!b.isVisible());
        }
        // texts() returns everything recorded so far, so the list is emptied to compare one
        // refusal at a time.
        messages->shown.clear();
        {
            tdb->exec("update tulka.config_tulka set lotes_abate_manual_reservados = 0, "
                      "utiliza_ordem_recebimento = 1");
            TF_RecebimentoGado b;
            b.show();
            QCOMPARE(
                messages->texts(),
                QStringList{"Atenção! Para utilizar esta tela é necessario que o parametro \"Utiliza Ordem "
                            "Recebimento\" nas Configurações do Sistema seja igual a zero\"!"});
            // This check runs at the end of FormShow, so the orders are already loaded when the
            // message appears, unlike in the first block.
            QCOMPARE(orders(b), (QList<int>{102, 103})); // after the lists
            QTRY_VERIFY(!b.isVisible());
        }
        messages->shown.clear();
        {
            // utiliza_ordem_recebimento is still 1 from the block above, so without the flag this
            // board would be refused. The flag has to be set before show, which is when it is
            // read.
            TF_RecebimentoGado b;
            b.vTelaRecebimentoNova = true; // the new receiving screen skips both checks
            b.show();
            QVERIFY(messages->shown.isEmpty());
            // Gives a queued close time to run; without the wait the board would look visible even
            // if it had been refused.
            QTest::qWait(20);
            QVERIFY(b.isVisible());
        }
    }

    // With no configuration row neither setting equals 1, so nothing is refused. With every line
    // inactive the combo stays empty, the line parameter is null, the list has no orders and the
    // detail button must be disabled.
    void emptyConfigurationAndNoLines()
    {
        tdb->exec("delete from tulka.config_tulka; update tulka_pcp.linha_producao set ativa = 0");
        TF_RecebimentoGado b;
        b.show();
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(b.DBLookupComboBox1->count(), 0);
        QCOMPARE(b.MainTable->recordCount(), 0);
        QVERIFY(!b.B_Altera->isEnabled());
    }

    // Here the board exists before the language changes, so the texts must be replaced on an open
    // window instead of being built in the new language.
    void threeLanguagesLive()
    {
        TF_RecebimentoGado b;
        b.show();
        LanguageDispatcher languages;
        languages.setActiveLanguage(3);
        // Polled, because the change may reach the board through the event loop. Once the window
        // title has changed the others can be compared directly, since the same retranslate call
        // sets them.
        QTRY_COMPARE(b.windowTitle(), QString("Cattle Receiving"));
        QCOMPARE(b.B_Altera->text(), QString("&Detail"));
        QCOMPARE(b.DBGrid1->columnTitles().value(7), QString("Slaughter Seq"));
        languages.setActiveLanguage(2);
        QTRY_COMPARE(b.B_Altera->text(), QString("&Detalle"));
        // Going back to Portuguese shows that the original texts return after two other languages.
        languages.setActiveLanguage(1);
        QTRY_COMPARE(b.B_Altera->text(), QString("&Detalhe"));
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included
// after it; without that the build has no meta-object for the class and its slots.
TULKA_DATABASE_TEST_MAIN(TestBoard)
#include "tst_board.moc"
