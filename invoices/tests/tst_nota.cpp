// The producer invoice and item editors over a small plant: a company in SP, a
// producer with a property in SP and one in MS, natures of operation inside and outside
// the state with their ICMS groups, an open order and a settled one.
#include "ChaveTeste.h"
#include "DBGrid.h"
#include "Database.h"
#include "Field.h"
#include "Guarded.h"
#include "ModalWindows.h"
#include "Query.h"
#include "ScriptedMessages.h"
#include "TDBChaveAcessoEdit.h"
#include "TF_OrdemCompraDetalheNFP.h"
#include "TF_OrdemCompraDetalheNFPItem.h"
#include "TestDatabase.h"
#include "Typing.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBLookupComboBox.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TSpeedButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace tulka;
using tulka::test::digita;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

namespace {
// Some rows are set against each other on purpose. Order 101 is open because its only settlement
// is cancelled, while the one of 102 is closed and stands. Invoice 500 says 100.01 but its item
// says 100.00, a difference of one cent; 501 has no items; 502 belongs to the settled order, which
// is why the receipt rules are switched off while it is inserted. The sequences are set to 1000,
// so rows created by the editors get numbers above 1000 and the tests can select them that way.
const char* const plant = R"SQL(
insert into tulka_mat.estado (uf, nome, codigo_orgao_sefaz, codigo_regiao_uf) values
  ('SP', 'São Paulo', 35, 'SE '), ('MS', 'Mato Grosso do Sul', 50, 'CO');
insert into tulka_fis.empresa (codigo_empresa, razao_social, uf) values (1, 'Frigorífico Um', 'SP');
insert into tulka_fin.cidade (id_cidade, codigo, descricao, uf) values (1, 1, 'Barretos', 'SP'), (2, 2, 'Campo Grande', 'MS');
insert into tulka_fin.cep (cep, codigo_cidade) values ('14780-000', 1), ('79000-000', 2);
insert into tulka_mat.natureza_operacao (codigo_natureza_operacao, nome) values
  (1101, 'Compra de gado no estado'), (2101, 'Compra de gado fora do estado');
insert into tulka_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao) values
  ('000', 'Tributada', 1), ('040', 'Isenta', 2);
insert into tulka_ven.item_grupo_icms (sequencial_grupo_icms, codigo_natureza_operacao, destino, codigo_situacao_tributaria)
  values (1, 1101, 'SE', '000'), (1, 2101, 'CO', '040');
insert into tulka_pec.parametros (codigo_empresa, natureza_dentro_estado, natureza_fora_estado, sequencial_grupo_icms,
                                  itens_recebido_automatico) values (1, 1101, 2101, 1, 1);
insert into tulka.config_tulka (id_config_tulka) values (1);
insert into tulka_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) values (10, 1, 'Abate', 'M');
insert into tulka_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao) values (5, 5, 'Pecuarista');
insert into tulka_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa) values
  (1, 100, 'Pecuarista Um', '123.456.789-09', 1), (2, 200, 'Pecuarista Inativo', '987.654.321-00', 0);
insert into tulka_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values (1, 5), (2, 5);
insert into tulka_pec.pecuarista (id_entidade, cpf_cnpj) values (1, '123.456.789-09');
insert into tulka_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, cnpj_propriedade) values
  (1, 1, 'Fazenda Boa Vista', '14780-000', '12.345.678/0001-95'), (2, 1, 'Fazenda Pantanal', '79000-000', null),
  (3, 2, 'Sítio do Inativo', '14780-000', null);
insert into tulka_pec.especie_gado (id_especie_gado, descricao, sexo, ativo) values
  (1, 'Boi', 'M', 1), (2, 'Vaca', 'F', 1), (3, 'Búfalo', 'M', 0);
insert into tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, situacao,
        id_entidade_proprietario, id_propriedade_rural, valor_total) values
  (101, 1, 10, current_date + 1, 'AP', 1, 1, 1000), (102, 1, 10, current_date + 1, 'RE', 1, 1, 1000),
  (103, 1, 10, current_date + 1, 'AP', 1, 2, 1000);
insert into tulka_pec.acerto (id_ordem_compra_gado, encerrado, cancelado) values (102, 1, 0), (101, 1, 1);
-- The invoices of the received order 102 as they stand (its receipts are closed).
call tulka_pec.regras_recebimento(false);
insert into tulka_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,
        id_propriedade_rural, codigo_natureza_operacao, numero_nota_fiscal_produtor, serie, data_emissao, data_entrada,
        valor_total, base_calculo_icms, aliquota_icms, valor_icms, modelo_documento_fiscal, especie) values
  (500, 101, 1, 1, 1101, 555, 1, date '2026-12-10', date '2026-12-10', 100.01, 0, 0, 0, 4, 'NFP'),
  (501, 101, 1, 1, 1101, 123, 1, localtimestamp(0), localtimestamp(0), 1000, 0, 0, 0, 4, 'NFP'),
  (502, 102, 1, 1, 1101, 777, 1, date '2026-12-10', date '2026-12-10', 300, 0, 0, 0, 4, 'NFP');
insert into tulka_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado,
        quantidade, valor, base_calculo_icms, aliquota_icms, valor_icms) values
  (900, 500, 1, 10, 100.00, 0, 0, 0), (901, 502, 1, 3, 300, 0, 0, 0);
call tulka_pec.regras_recebimento(true);
insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) values (1, 101);
insert into tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
  values (1, 1, 1, 4), (2, 1, 2, 6);
select setval('tulka_pec.sq_nota_fiscal_produtor', 1000), setval('tulka_pec.sq_item_nota_fiscal_produtor', 1000);
)SQL";

// Runs the steps once a modal window of the class is on top, then makes sure it went.
template <typename W> void quandoAberto(std::function<void(W*)> passos)
{
    // Has to be called before the window is opened: Incluir() and Alterar() come back only after
    // the modal window has closed, so the steps must already be waiting. The steps must also close
    // the window themselves, by saving, by Escape or by its exit button.
    tulka::test::whenShown<W>(std::move(passos));
}

// Leaves the box as the Tab key does, running its exit check.
void sai(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Tab);
}

// Moves down the list with the arrow key to the entry, then leaves the list.
void escolheModelo(TDBLookupComboBox* combo, const QString& texto)
{
    combo->setFocus(Qt::TabFocusReason);
    // Focus may arrive only after events have been processed, so the check is repeated for a while
    // instead of being made once.
    QTRY_VERIFY(combo->hasFocus());
    const int linha = combo->findText(texto);
    // Only the Down key is used, so the entry must lie below the current one. The check also stops
    // a text that is not in the list: findText() then gives -1, which is never greater than the
    // current index.
    QVERIFY(linha > combo->currentIndex());
    while (combo->currentIndex() < linha)
        QTest::keyClick(combo, Qt::Key_Down);
    sai(combo);
}

// A grid cell's whole text fits its column (the item delegate cuts it with "…" otherwise).
bool celulaInteira(tulka::DBGrid* grade, int linha, int coluna)
{
    const QString texto = grade->model()->index(linha, coluna).data().toString();
    // The delegate leaves the focus frame margin plus one pixel on each side of the text, and a
    // visible grid line takes one pixel more. With a frame margin of 2 that makes 2 * (2 + 1) + 1
    // = 7 pixels on top of the text's own width.
    const int margem = 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1) +
                       (grade->showGrid() ? 1 : 0);
    return QFontMetrics(grade->font()).horizontalAdvance(texto) + margem <= grade->columnWidth(coluna);
}

} // namespace

// Tests usually queue the steps for an editor window, open it through Incluir() or Alterar(), and
// then compare what the database holds. The steps work the controls as a clerk would, with keys,
// pastes and clicks, so exit checks and messages take part. The fixture is rebuilt for each test
// function and each data row, so no test depends on rows left by another.
class TestNota : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<Database> db;
    // Stands in for the message boxes: shown records what came up, and answers holds the replies
    // to give. With no reply queued a confirmation goes ahead, which the deletion tests rely on; a
    // test that wants No must queue it before the question appears.
    std::unique_ptr<ScriptedMessages> messages;
    // Texts of the exceptions that reached the application's handler. Several tests end by
    // checking that the list is empty; the one with a refused COMMIT expects exactly one entry.
    QStringList errors;

    // Reads one value as text through tdb and not through the editor's connection. Expected values
    // are therefore written as the database prints them, such as 1500.50, and not in the screen's
    // form 1500,50.
    QString valor(const QString& sql) { return tdb->scalar(sql); }
    NovaNotaFiscalProdutor nova(double ordem = 101, const QString& uf = "SP", double propriedade = 1)
    {
        // The 100 is the producer's code, not the id, which is 1 in the plant. The date lies far
        // in the past so that a test can tell whether the editor kept it or replaced it with the
        // current one.
        return {1, ordem, 100, QDateTime(QDate(2020, 1, 2), QTime(10, 0)), uf, propriedade};
    }
    // The handlers' way: a refusal has shown its message.
    template <typename F> void guardado(F f) { guarded(nullptr, f); }

private Q_SLOTS:
    // Qt Test calls this before each test function and before each row of a data-driven one, so
    // every run starts with a new database holding only the plant.
    void init()
    {
        messages = std::make_unique<ScriptedMessages>();
        tdb = std::make_unique<TestDatabase>();
        tdb->exec(plant);
        db = std::make_unique<Database>("Data_Base");
        db->attachHandle(tdb->clerk());
        errors.clear();
        // Exceptions caught by guarded() arrive here as text instead of ending the test, so the
        // steps can go on and the test can judge them at the end.
        setApplicationExceptionHandler(
            [this](QObject*, std::exception_ptr e) { errors << exceptionMessage(e); });
    }
    // The handler goes first, so that nothing is added to errors during the teardown. The database
    // object comes before the test database, because it works on a handle obtained from it.
    void cleanup()
    {
        setApplicationExceptionHandler({});
        db.reset();
        tdb.reset();
        messages.reset();
    }

    // A new invoice opened with the plant's defaults and saved with only number, series and total
    // typed. It checks what the editor fills in by itself, then what reaches the table.
    void newInvoiceDefaultsAndSave()
    {
        quandoAberto<TF_OrdemCompraDetalheNFP>([this](TF_OrdemCompraDetalheNFP* e) {
            QCOMPARE(e->windowTitle(), QString("Notas Fiscais dos Produtores"));
            QCOMPARE(e->DBLC_ModeloDocumento->currentText(), QString("04 - Nota Fiscal de Produtor"));
            QCOMPARE(e->Q_NotaFiscal->fieldByName("ESPECIE")->asString(), QString("NFP"));
            // The access key belongs to electronic models, so with model 04 its box is off. The
            // stamp panel stays hidden because the plant sets no country code; stampValidity()
            // sets one and expects the panel.
            QVERIFY(!e->DBE_ChaveAcesso->isEnabled());
            QVERIFY(!e->PanelTimbrado->isVisible());
            // The receipt's date handed over gives way to the server's date and time.
            QCOMPARE(e->DBE_DataEmissao->date(), QDate::currentDate());
            QCOMPARE(e->DBE_DataEntrada->date(), QDate::currentDate());
            // 1101 is the plant's nature for purchases inside the state: both the company and the
            // state handed over by nova() are SP.
            QCOMPARE(e->DBE_NaturezaOperacao->text(), QString("1101"));
            QCOMPARE(e->DBE_DescricaoNatureza->text(), QString("Compra de gado no estado"));
            QCOMPARE(e->DBE_NomePecuarista->text(), QString("Pecuarista Um"));
            QCOMPARE(e->DBE_NomePropriedade->text(), QString("Fazenda Boa Vista"));
            digita(e->DBE_Numero, "4321");
            digita(e->DBE_Serie, "2");
            digita(e->DBE_ValorTotal, "1500,50");
            e->B_Grava->click();
            // An invoice without items has nothing to compare its total with, so 1500,50 is
            // accepted as typed.
            QVERIFY(messages->shown.isEmpty());
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Incluir(nullptr, nova()); });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        // The second field shows that the invoice is tied to the order only: order 101 has receipt
        // 1, yet id_recebimento_gado stays null. The tax is 0.00 because there are no items to add
        // up.
        QCOMPARE(
            valor("select concat_ws('|', id_ordem_compra_gado, id_recebimento_gado is null, id_entidade,"
                  " id_propriedade_rural, codigo_natureza_operacao, modelo_documento_fiscal, especie, serie,"
                  " valor_total, data_emissao::date = current_date, valor_icms)"
                  " from tulka_pec.nota_fiscal_produtor where numero_nota_fiscal_produtor = 4321"),
            QString("101|t|1|1|1101|4|NFP|2|1500.50|t|0.00"));
    }

    void defaultNatureByState_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("semParametro"); // parameter emptied before opening
        QTest::addColumn<QString>("natureza");     // expected nature, or the start of the warning
        QTest::newRow("outside the state") << "MS"
                                           << ""
                                           << "2101";
        QTest::newRow("inside the state") << "SP"
                                          << ""
                                          << "1101";
        QTest::newRow("outside, not set up") << "MS"
                                             << "natureza_fora_estado"
                                             << "Natureza Operação Fora do Estado não esta parametrizada!";
        QTest::newRow("inside, not set up") << "SP"
                                            << "natureza_dentro_estado"
                                            << "Natureza Operação Dentro do Estado não parametrizada!";
    }
    // The state handed to Incluir() selects one of two parameters, and the nature appears as soon
    // as the window opens. When the parameter chosen is empty, a warning comes up in place of the
    // window.
    void defaultNatureByState()
    {
        QFETCH(QString, uf);
        QFETCH(QString, semParametro);
        QFETCH(QString, natureza);
        if (!semParametro.isEmpty())
            tdb->exec(QString("update tulka_pec.parametros set %1 = null").arg(semParametro));
        QString mostrada;
        // Proves that the steps really ran. If the window had not opened, mostrada would just be
        // empty, and the failure would say nothing about the reason.
        bool aberta = false;
        // No steps are queued for the rows with an emptied parameter, because no editor is
        // expected to open there.
        if (semParametro.isEmpty())
            quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
                aberta = true;
                mostrada = e->DBE_NaturezaOperacao->text();
                messages->answers << MessageAnswer::No;
                QTest::keyClick(e, Qt::Key_Escape);
            });
        guardado([&] {
            // The rows for MS use order 103 and property 2, which the plant places in Campo
            // Grande, so order, property and state agree.
            TF_OrdemCompraDetalheNFP::Incluir(nullptr, nova(uf == "MS" ? 103 : 101, uf, uf == "MS" ? 2 : 1));
        });
        if (semParametro.isEmpty()) {
            QVERIFY(aberta);
            // The same column serves two purposes: here it is the whole nature code, in the other
            // branch only the beginning of the warning, whose end is checked separately.
            QCOMPARE(mostrada, natureza);
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].kind, MessageKind::Warning);
            QVERIFY(messages->lastText().startsWith(natureza));
            QVERIFY(messages->lastText().endsWith("\"Faturamento Entrada\" - \"Natureza Operação\"."));
        }
        // Three is the number of invoices in the plant: neither the abandoned window nor the
        // refused opening leaves a row behind.
        QCOMPARE(valor("select count(*) from tulka_pec.nota_fiscal_produtor"), QString("3"));
    }

    void producerAndPropertyExits_data()
    {
        QTest::addColumn<QString>("pecuarista");
        QTest::addColumn<QString>("propriedade"); // typed after the producer, when not empty
        QTest::addColumn<QString>("mensagem");    // shown on leaving the box or saving; empty when none
        QTest::addColumn<QString>("nome");        // the producer's name shown afterwards
        // Code 200 exists but is inactive, so its name is shown even though the box cannot be
        // left. Code 999 is in no row of the plant, so the name stays empty. The trailing spaces
        // belong to the messages, since the texts are compared whole.
        QTest::newRow("inactive producer") << "200"
                                           << ""
                                           << "Atenção! Esse Pecuarista encontra-se inativado no Sistema. "
                                              "Verificar o Cadastro de Entidades! "
                                           << "Pecuarista Inativo";
        QTest::newRow("not a producer") << "999"
                                        << ""
                                        << "O Código selecionado não é um pecuarista válido! "
                                        << "";
        // Property 3 exists but belongs to the inactive producer, not to producer 100.
        QTest::newRow("another producer's property")
            << "100"
            << "3"
            << "Propriedade Rural inválida para o Pecuarista informado ! "
            << "Pecuarista Um";
    }
    // A bad producer is refused on leaving its box. A property of another producer is refused only
    // on saving, and until then the sole sign is its empty name.
    void producerAndPropertyExits()
    {
        QFETCH(QString, pecuarista);
        QFETCH(QString, propriedade);
        QFETCH(QString, mensagem);
        QFETCH(QString, nome);
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            digita(e->DBE_CodigoPecuarista, pecuarista);
            sai(e->DBE_CodigoPecuarista);
            QCOMPARE(e->DBE_NomePecuarista->text(), nome);
            if (propriedade.isEmpty()) {
                QCOMPARE(messages->lastText(), mensagem);
                // The focus comes back through the event loop after the refusal, so the test waits
                // for it instead of checking at once.
                QTRY_VERIFY(e->DBE_CodigoPecuarista->hasFocus()); // the exit was refused
            } else {
                QVERIFY(messages->shown.isEmpty());
                digita(e->DBE_PropriedadeRural, propriedade);
                sai(e->DBE_PropriedadeRural);
                QCOMPARE(e->DBE_NomePropriedade->text(), QString()); // not this producer's
                // Number and total are filled in so that the save gets as far as the property
                // check and does not stop at an empty box before it.
                digita(e->DBE_Numero, "1");
                digita(e->DBE_ValorTotal, "1,00");
                e->B_Grava->click();
                QCOMPARE(messages->lastText(), mensagem);
                // The refused save also clears the code, so the clerk has to enter a property
                // again.
                QCOMPARE(e->DBE_PropriedadeRural->text(), QString());
            }
            if (propriedade.isEmpty())
                digita(e->DBE_CodigoPecuarista, "0"); // no producer: the box may be left
            // Queued before Escape, as the question comes up while the key is handled. The answer
            // No gives up the new invoice, and the count below stays at the plant's three.
            messages->answers << MessageAnswer::No;
            QTest::keyClick(e, Qt::Key_Escape);
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Incluir(nullptr, nova()); });
        QCOMPARE(valor("select count(*) from tulka_pec.nota_fiscal_produtor"), QString("3"));
    }

    // Issuers for the key, as fourteen digits. The first is the CNPJ of property 1 without its
    // punctuation. The second is the producer's CPF, 123.456.789-09, filled with three zeros on
    // the left. The third matches no document in the plant, and the message quotes the producer's
    // CPF in the same padded form.
    void electronicInvoiceKey_data()
    {
        QTest::addColumn<QString>("emitente");
        QTest::addColumn<QString>("erro");
        QTest::newRow("the property's CNPJ only") << "12345678000195"
                                                  << "";
        QTest::newRow("the producer's CPF") << "00012345678909"
                                            << "";
        QTest::newRow("none of the four") << "99999999000191"
                                          << "O CNPJ 99999999000191 informado na chave de acesso diverge do "
                                             "CNPJ/CPF cadastrado na Propriedade "
                                             "rural ou Entidade 00012345678909 !";
    }
    // Turns plant invoice 501 into an electronic one by choosing model 55 and pasting a key, then
    // saves it. Only the issuer inside the key changes from row to row.
    void electronicInvoiceKey()
    {
        QFETCH(QString, emitente);
        QFETCH(QString, erro);
        // State, month, series 1 and number 123 agree with invoice 501, whose issue date in the
        // plant is the current moment. That leaves the issuer as the one part that can cause a
        // refusal.
        const QString chave = chaveNFe(35, QDate::currentDate(), emitente, 55, 1, 123);
        // As printed on the document: groups of four.
        QString impressa;
        // The 44 digits become eleven groups with a space after each; the last space is trimmed
        // before the text goes to the clipboard.
        for (int i = 0; i < chave.size(); i += 4)
            impressa += chave.mid(i, 4) + ' ';
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            escolheModelo(e->DBLC_ModeloDocumento, "55 - Nota Fiscal Eletrônica");
            QCOMPARE(e->Q_NotaFiscal->fieldByName("ESPECIE")->asString(), QString("NFe"));
            // Leaving the list with model 55 chosen enables the key box and brings the focus to
            // it, so the paste lands there without a click.
            QTRY_VERIFY(e->DBE_ChaveAcesso->hasFocus());
            QApplication::clipboard()->setText(impressa.trimmed());
            QTest::keyClick(e->DBE_ChaveAcesso, Qt::Key_V, Qt::ControlModifier);
            // The field holds the bare 44 digits: the spaces of the printed form are dropped on
            // pasting.
            QCOMPARE(e->Q_NotaFiscal->fieldByName("CHAVE_ACESSO")->asString(), chave);
            e->B_Grava->click();
            if (erro.isEmpty()) {
                QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
                // The save has closed the window, so there is nothing left to answer or to leave.
                return;
            }
            QVERIFY(e->isVisible());
            QCOMPARE(messages->lastText(), erro);
            QCOMPARE(messages->shown.last().kind, MessageKind::Error);
            messages->answers << MessageAnswer::No;
            QTest::keyClick(e, Qt::Key_Escape);
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Alterar(nullptr, 1, 101, 501); });
        // A refused key must leave the row as it was, without a key and still NFP. The coalesce is
        // needed because joining null to a text gives null in SQL.
        QCOMPARE(valor("select coalesce(chave_acesso, '-') || especie from tulka_pec.nota_fiscal_produtor"
                       " where id_nota_fiscal_produtor = 501"),
                 erro.isEmpty() ? chave + "NFe" : QString("-NFP"));
    }

    // An electronic invoice of the tax office's series 890-899 carries the office's CNPJ as
    // its issuer: the editor saves it, as the key check allows it.
    void taxOfficeSeriesInvoiceIsSaved()
    {
        // The issuer here is neither the property nor the producer, the case that
        // electronicInvoiceKey() expects to be refused for an ordinary series. The key carries
        // series 890.
        const QString chave = chaveNFe(35, QDate::currentDate(), "46377222000129", 55, 890, 123);
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            escolheModelo(e->DBLC_ModeloDocumento, "55 - Nota Fiscal Eletrônica");
            QTRY_VERIFY(e->DBE_ChaveAcesso->hasFocus());
            QApplication::clipboard()->setText(chave);
            QTest::keyClick(e->DBE_ChaveAcesso, Qt::Key_V, Qt::ControlModifier);
            // Invoice 501 has series 1 in the plant, so the box is changed to the series written
            // in the key before saving.
            digita(e->DBE_Serie, "890");
            e->B_Grava->click();
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Alterar(nullptr, 1, 101, 501); });
        QCOMPARE(valor("select serie || especie || chave_acesso from tulka_pec.nota_fiscal_produtor"
                       " where id_nota_fiscal_produtor = 501"),
                 "890NFe" + chave);
    }

    // Number and series are numbers: letters are not typed, and a pasted text that is no
    // number is refused in the user's words; the box keeps what it had.
    void numberAndSeriesTakeNumbersOnly()
    {
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            // Typed letters are simply dropped, so 12ab3 leaves 123, and the field receives the
            // number at the same time.
            digita(e->DBE_Numero, "12ab3");
            QCOMPARE(e->DBE_Numero->text(), QString("123"));
            QCOMPARE(e->Q_NotaFiscal->fieldByName("Número Nota Fiscal")->asFloat(), 123.0);
            QApplication::clipboard()->setText("12ab-3");
            // The box is emptied first, so that after the refused paste there is a known state to
            // compare with: the field must still be null and not hold the 12 or 123 that could be
            // picked out of the text.
            digita(e->DBE_Serie, "");
            QTest::keySequence(e->DBE_Serie, QKeySequence::Paste);
            QCOMPARE(messages->texts(),
                     QStringList{"\"12ab-3\" não é um número. A caixa aceita só números."});
            QVERIFY(e->Q_NotaFiscal->fieldByName("Serie Nota Fiscal")->isNull());
            messages->answers << MessageAnswer::No;
            QTest::keyClick(e, Qt::Key_Escape);
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Incluir(nullptr, nova()); });
        // The refused paste is told by a message and not by an exception, so nothing may have
        // reached the handler.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }

    // The days are added to 10/12/2026, the issue date of invoice 500. With 0 both dates are equal
    // and the stamp still counts as valid; with -1 it ended on 09/12/2026 and is refused.
    void stampValidity_data()
    {
        QTest::addColumn<int>("diasValidade"); // validity minus issue date
        QTest::addColumn<bool>("aceita");
        QTest::newRow("valid until the issue date") << 0 << true;
        QTest::newRow("expired the day before") << -1 << false;
    }
    void stampValidity()
    {
        QFETCH(int, diasValidade);
        QFETCH(bool, aceita);
        // Sets up what the stamp needs. The country code makes the stamp panel appear. The total
        // becomes 100, equal to the item, so that the missing cent does not stop the save before
        // the stamp is looked at. The supplier row links the stamp to producer 1, because stamps
        // are kept by supplier.
        tdb->exec(QString("update tulka.config_tulka set codigo_pais_empresa = 5860;"
                          "update tulka_pec.nota_fiscal_produtor set valor_total = 100 where "
                          "id_nota_fiscal_produtor = 500;"
                          "insert into tulka_mat.fornecedor (codigo_fornecedor, razao_social, id_entidade)"
                          "  values (7, 'Pecuarista Um', 1);"
                          "insert into tulka_fis.controle_timbrado (id_controle_timbrado, numero_timbrado, "
                          "data_validade,"
                          "  codigo_fornecedor) values (70, '12345678', timestamp '2026-12-10 00:00' + %1 * "
                          "interval '1 day', 7);")
                      .arg(diasValidade));
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            QVERIFY(e->PanelTimbrado->isVisible());
            e->B_Grava->click(); // no stamp yet
            QCOMPARE(messages->lastText(),
                     QString("O Número do Timbrado não foi informado! Por favor, verifique!"));
            // A number that is not registered is refused on leaving the box, not on saving, and
            // the focus returns to it.
            digita(e->DBE_NumeroTimbrado, "99");
            sai(e->DBE_NumeroTimbrado);
            QCOMPARE(messages->lastText(),
                     QString("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"));
            QTRY_VERIFY(e->DBE_NumeroTimbrado->hasFocus());
            digita(e->DBE_NumeroTimbrado, "12345678");
            sai(e->DBE_NumeroTimbrado);
            // The validity comes from the stamp's row, 10/12/2026 plus the offset of the data row,
            // and not from anything typed.
            QCOMPARE(e->DBE_DataValidade->date(), QDate(2026, 12, 10).addDays(diasValidade));
            e->B_Grava->click();
            if (aceita) {
                QVERIFY2(!e->isVisible(), qPrintable(messages->texts().join('|')));
                return;
            }
            QCOMPARE(
                messages->lastText(),
                QString(
                    "A Data de Emissão da Nota (10/12/2026) é Maior que a Data de Validade (09/12/2026) do "
                    "Número do Timbrado! Por favor, verifique!"));
            QVERIFY(e->isVisible());
            messages->answers << MessageAnswer::No;
            QTest::keyClick(e, Qt::Key_Escape);
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Alterar(nullptr, 1, 101, 500); });
        // 70 is the id of the stamp inserted above. The refused row leaves the reference null,
        // which the coalesce turns into 0.
        QCOMPARE(valor("select coalesce(id_controle_timbrado, 0) from tulka_pec.nota_fiscal_produtor"
                       " where id_nota_fiscal_produtor = 500"),
                 aceita ? QString("70") : QString("0"));
    }

    // Invoice 500 differs from its item by one cent, and that is enough: saving and leaving both
    // stop with the same message until the total is corrected.
    void itemsNotMatchingTheTotalKeepTheWindowOpen()
    {
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            QCOMPARE(e->DBGrid_Itens->model()->rowCount(), 1);
            e->B_Grava->click();
            QVERIFY(e->isVisible());
            QCOMPARE(messages->lastText(),
                     QString("O Total dos Itens (R$ 100,00) não confere com o Valor Total da "
                             "Nota (R$ 100,01)! "));
            QCOMPARE(messages->shown.last().kind, MessageKind::Information);
            // The dataset must still be in edit after the refusal, or the corrected total typed
            // below would have no record to go to.
            QVERIFY(e->Q_NotaFiscal->isEditing());
            // No answer is queued here: the totals are checked on leaving too, and the check
            // itself keeps the window open. That makes the second message.
            QTest::keyClick(e, Qt::Key_Escape); // the same on leaving
            QVERIFY(e->isVisible());
            QCOMPARE(messages->shown.size(), 2);
            digita(e->DBE_ValorTotal, "100,00");
            e->B_Grava->click();
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Alterar(nullptr, 1, 101, 500); });
        QCOMPARE(
            valor(
                "select valor_total from tulka_pec.nota_fiscal_produtor where id_nota_fiscal_produtor = 500"),
            QString("100.00"));
    }

    // Items are made from what was received for the order: 4 head of species 1 and 6 of species 2.
    // The total of the invoice, 1000, is shared out by head count.
    void itemsGeneratedFromTheReceipts()
    {
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            e->PageControl1->setCurrentWidget(e->TS_Atestados);
            // With the certificates tab in front the click does nothing, so the test brings the
            // items tab back before trying again.
            e->B_GerarItens->click(); // only from the items tab
            QCOMPARE(e->Q_ItemNotaFiscal->recordCount(), 0);
            e->PageControl1->setCurrentWidget(e->TS_Itens);
            e->B_GerarItens->click();
            QCOMPARE(e->DBGrid_Itens->model()->rowCount(), 2);
            // A second click must not double the items: the button acts only while the invoice has
            // none.
            e->B_GerarItens->click(); // items there: nothing more
            QCOMPARE(e->DBGrid_Itens->model()->rowCount(), 2);
            e->B_Grava->click();
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Alterar(nullptr, 1, 101, 501); });
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        // 1000 over 10 head is 100 each, hence 400.00 for the 4 and 600.00 for the 6. The two add
        // up to the invoice's total, so the save raises no mismatch.
        QCOMPARE(valor("select string_agg(id_especie_gado || ':' || quantidade || ':' || valor, ' '"
                       " order by id_especie_gado) from tulka_pec.item_nota_fiscal_produtor"
                       " where id_nota_fiscal_produtor = 501"),
                 QString("1:4:400.00 2:6:600.00"));
    }

    // Starting a new invoice counts as leaving the current one, so the totals are checked first
    // and the current invoice is saved on the way.
    void novoChecksTheInvoiceLeft()
    {
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            e->B_Novo->click();
            QCOMPARE(messages->lastText(),
                     QString("O Total dos Itens (R$ 100,00) não confere com o Valor Total da "
                             "Nota (R$ 100,01)! "));
            // The refused click leaves the window on invoice 555, still being edited, instead of
            // on an empty record.
            QCOMPARE(e->Q_NotaFiscal->state(), DatasetState::Edit);
            QCOMPARE(e->DBE_Numero->text(), QString("555"));
            digita(e->DBE_ValorTotal, "100,00");
            e->B_Novo->click();
            // With the total corrected, the same click stores invoice 500 and opens a blank one
            // with the defaults of a new invoice and no items.
            QCOMPARE(e->Q_NotaFiscal->state(), DatasetState::Insert);
            QCOMPARE(e->DBLC_ModeloDocumento->currentText(), QString("04 - Nota Fiscal de Produtor"));
            QCOMPARE(e->DBGrid_Itens->model()->rowCount(), 0);
            QTRY_VERIFY(e->DBLC_ModeloDocumento->hasFocus());
            messages->answers << MessageAnswer::No;
            QTest::keyClick(e, Qt::Key_Escape);
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Alterar(nullptr, 1, 101, 500); });
        // Still three invoices, as the blank one was given up. The sum is 100.00 + 1000 + 300 =
        // 1400.00; had the correction of invoice 500 not been stored, it would be 1400.01.
        QCOMPARE(valor("select count(*) || ':' || sum(valor_total) from tulka_pec.nota_fiscal_produtor"),
                 QString("3:1400.00"));
    }

    // Works through the item and certificate buttons of one invoice. The certificate changes are
    // read back from the database while the window is still open, so they are stored on their own
    // and do not wait for the invoice to be saved.
    void itemAndCertificateChanges()
    {
        tdb->exec("insert into tulka_pec.atestado_sanitario values (1, 500, 'GTA-1'), (2, 500, 'GTA-2')");
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            QCOMPARE(e->DBGrid_Itens->columnTitles(),
                     (QStringList{"Código", "Espécie", "Quantidade", "Unitário", "Valor Total",
                                  "Base Cálculo", "ICMS", "Valor ICMS"}));
            // Column 3 is the unit price: the plant's item is worth 100.00 for 10 head.
            QCOMPARE(e->DBGrid_Itens->model()->index(0, 3).data().toString(), QString("10,00"));
            e->B_ExcluiItem->click(); // asks, then deletes the current item
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].kind, MessageKind::Confirmation);
            QCOMPARE(e->DBGrid_Itens->model()->rowCount(), 0);

            e->PageControl1->setCurrentWidget(e->TS_Atestados);
            QCOMPARE(e->DBGrid_Atestados->columnTitles(), (QStringList{"Código", "Atestados Sanitários"}));
            QVERIFY(!e->DBE_NumeroAtestado->isEnabled());
            // Changes the current row, which is the first one, so GTA-1 becomes GTA-9. Saving the
            // certificate switches the box off again.
            e->B_ModificaAtestado->click();
            digita(e->DBE_NumeroAtestado, "GTA-9");
            e->B_GravaAtestado->click();
            QVERIFY(!e->DBE_NumeroAtestado->isEnabled());
            QCOMPARE(valor("select string_agg(numero_atestado, ',' order by numero_atestado) from "
                           "tulka_pec.atestado_sanitario"),
                     QString("GTA-2,GTA-9"));
            // Moves to the last certificate, GTA-2, before deleting. What remains must be the row
            // changed a moment ago.
            e->Q_AtestadoSanitario->last();
            e->B_ExcluiAtestado->click();
            QCOMPARE(valor("select string_agg(numero_atestado, ',') from tulka_pec.atestado_sanitario"),
                     QString("GTA-9"));
            e->B_Grava->click(); // no items left: nothing to add up
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Alterar(nullptr, 1, 101, 500); });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(valor("select count(*) from tulka_pec.item_nota_fiscal_produtor where "
                       "id_nota_fiscal_produtor = 500"),
                 QString("0"));
    }

    // The items grid shows its amounts whole: on opening (the window gives the money format
    // once the items are read: "5000" becomes "5.000,00") and after an item is changed in its
    // editor.
    void itemAmountsShowWholeInTheGrid()
    {
        // 50000 for the 10 head gives a unit price of 5000, whose formatted text is wider than the
        // bare number. A column fitted before the format was applied would cut it.
        tdb->exec("update tulka_pec.item_nota_fiscal_produtor set valor = 50000 where "
                  "id_item_nota_fiscal_produtor = 900");
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            DBGrid* grade = e->DBGrid_Itens;
            QTRY_VERIFY(grade->isVisible());
            QCOMPARE(grade->model()->index(0, 3).data().toString(), QString("5.000,00"));
            // The column may be fitted only after the window is shown, so the check is repeated
            // for a while; on failure it reports the width found.
            QTRY_VERIFY2(celulaInteira(grade, 0, 3), qPrintable(QString::number(grade->columnWidth(3))));
            // A nested window: the steps for the item editor are queued before the click that
            // opens it, since the click returns only when that editor has closed.
            quandoAberto<TF_OrdemCompraDetalheNFPItem>([&](TF_OrdemCompraDetalheNFPItem* i) {
                digita(i->DBE_ValorTotal, "100000,00");
                sai(i->DBE_ValorTotal);
                i->B_Grava->click();
            });
            e->B_AlteraItem->click();
            // 100000 for 10 head. The new price is one character longer than the old one, so the
            // column has to be fitted again after the change.
            QCOMPARE(grade->model()->index(0, 3).data().toString(), QString("10.000,00"));
            QTRY_VERIFY2(celulaInteira(grade, 0, 3), qPrintable(QString::number(grade->columnWidth(3))));
            QVERIFY(celulaInteira(grade, 0, 4));
            messages->answers << MessageAnswer::No;
            e->B_Sair->click();
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Alterar(nullptr, 1, 101, 500); });
    }

    // Order 102 has a closed settlement that was not cancelled, so its invoice opens for reading
    // only, although Alterar() is called just as for an open order.
    void settledOrderOpensReadOnly()
    {
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            QVERIFY(e->SomenteLeitura());
            QVERIFY(!e->B_Novo->isEnabled());
            QVERIFY(!e->B_Grava->isEnabled());
            QVERIFY(!e->Novo1->isEnabled());
            QVERIFY(!e->DBLC_ModeloDocumento->isEnabled());
            QVERIFY(!e->DBE_Numero->isEnabled()); // a number box is switched off whole
            // Code boxes become read-only while number boxes are disabled, so the two kinds need
            // different checks.
            QVERIFY(e->DBE_CodigoPecuarista->isReadOnly());
            QVERIFY(!e->B_IncluiItem->isEnabled());
            QVERIFY(!e->B_AdicionaAtestado->isEnabled());
            QVERIFY(e->B_Sair->isEnabled());
            QCOMPARE(e->DBE_Numero->text(), QString("777"));
            // A key sent to the disabled box must have no effect; the query at the end confirms
            // that the number is still 777.
            QTest::keyClicks(e->DBE_Numero, "9");
            e->B_Sair->click();
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Alterar(nullptr, 1, 102, 502); });
        // Leaving a read-only window asks nothing, as there can be no changes to save.
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(valor("select numero_nota_fiscal_produtor from tulka_pec.nota_fiscal_produtor"
                       " where id_nota_fiscal_produtor = 502"),
                 QString("777"));
    }

    // Order 101 is open and its invoice could be changed. Here the last argument of Alterar()
    // alone makes the window read-only, and Escape closes it without a question.
    void viewOnlyOpening()
    {
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            QVERIFY(e->SomenteLeitura());
            QVERIFY(!e->B_Grava->isEnabled());
            QTest::keyClick(e, Qt::Key_Escape);
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Alterar(nullptr, 1, 101, 501, true); });
        QVERIFY(messages->shown.isEmpty());
    }

    // Three situations in turn, on the same database: an invoice with items, one cited by an entry
    // note, and one free of both. The later steps depend on what the earlier ones left in the
    // tables.
    void deletion()
    {
        // With items: refused.
        bool apagada = true;
        guardado([&] { apagada = TF_OrdemCompraDetalheNFP::Excluir(nullptr, 1, 101, 500); });
        QCOMPARE(messages->lastText(),
                 QString("Não é possível excluir esta nota pois existem itens informados na "
                         "mesma! Por favor, exclua-os e tente novamente!"));
        QCOMPARE(
            valor("select count(*) from tulka_pec.nota_fiscal_produtor where id_nota_fiscal_produtor = 500"),
            QString("1"));
        // Cited by a supplies entry note: refused before the question.
        tdb->exec("insert into tulka_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
                  "nota_entrada, serie,"
                  " data_entrada) values (1, 1, 8080, 'A', date '2026-12-11');"
                  "insert into tulka_mat.nota_entrada_documentos values (1, 501)");
        // Cleared so that the count below covers this call only. One message means that the
        // refusal came alone, without a question before it.
        messages->shown.clear();
        guardado([&] { apagada = TF_OrdemCompraDetalheNFP::Excluir(nullptr, 1, 101, 501); });
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(
            messages->lastText(),
            QString(
                "Atenção! Operação não Permitida, esta nota de produtor esta referenciada em uma nota de "
                "suprimentos. Nota Entrada: 8080 | Série: A | Empresa: 1 | Data Entrada: 11/12/2026. Para "
                "continuar com a operação, exclua o vinculo pelo programa de Notas de Entrada. "));
        // Free of both: asked, then deleted with its certificates.
        tdb->exec("delete from tulka_mat.nota_entrada_documentos;"
                  "insert into tulka_pec.atestado_sanitario values (1, 501, 'GTA-1')");
        messages->shown.clear();
        guardado([&] { apagada = TF_OrdemCompraDetalheNFP::Excluir(nullptr, 1, 101, 501); });
        QCOMPARE(messages->shown.size(), 1);
        // The only message is the question. No answer was queued for it, so it goes ahead and the
        // invoice is deleted.
        QCOMPARE(messages->shown[0].kind, MessageKind::Confirmation);
        QVERIFY(apagada);
        QCOMPARE(
            valor("select count(*) from tulka_pec.nota_fiscal_produtor where id_nota_fiscal_produtor = 501"),
            QString("0"));
        // The certificate inserted above was the only one in the database, so zero shows that it
        // went with its invoice.
        QCOMPARE(valor("select count(*) from tulka_pec.atestado_sanitario"), QString("0"));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }

    // An item's save the server refuses at its COMMIT takes the invoice's totals down with it:
    // the next save of the item stores them, over the invoice as the server still holds it.
    void itemRefusedAtCommitLeavesTheTotalsToTheNextSave()
    {
        // The constraint trigger is deferred, so it does not run with the insert but at COMMIT. By
        // then the item and the new header totals have both been sent, and they are rolled back
        // together. Only a quantity of 99 sets it off, so the same item can be saved afterwards
        // with another quantity.
        tdb->exec("create function tst_recusa_item() returns trigger language plpgsql as $$ begin"
                  "  if new.quantidade = 99 then raise exception 'quantidade recusada ao confirmar'; end if;"
                  "  return new; end $$;"
                  "create constraint trigger tst_recusa_item after insert or update"
                  " on tulka_pec.item_nota_fiscal_produtor deferrable initially deferred"
                  " for each row execute function tst_recusa_item()");
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            digita(e->DBE_Numero, "11");
            digita(e->DBE_ValorTotal, "50,00"); // stored as typed before the first item
            quandoAberto<TF_OrdemCompraDetalheNFPItem>([&](TF_OrdemCompraDetalheNFPItem* i) {
                digita(i->DBE_CodigoEspecie, "1");
                digita(i->DBE_Quantidade, "99");
                digita(i->DBE_ValorTotal, "100,00");
                sai(i->DBE_ValorTotal);
                i->B_Grava->click();
                QCOMPARE(errors.size(), 1); // refused at the commit: the item stays on screen
                QVERIFY(i->isVisible());
                digita(i->DBE_Quantidade, "3");
                sai(i->DBE_Quantidade);
                i->B_Grava->click();
            });
            e->B_IncluiItem->click();
            // The total typed was 50,00. The item saved at the second attempt replaced it with the
            // sum of the items, 100.
            QCOMPARE(e->DBE_ValorTotal->value(), 100.0);
            e->B_Grava->click();
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Incluir(nullptr, nova()); });
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("quantidade recusada ao confirmar"), qPrintable(errors[0]));
        // Had the editor believed the totals of the failed attempt to be stored, it would not have
        // sent them again, and the table would still show 50.00.
        QCOMPARE(valor("select concat_ws('|', numero_nota_fiscal_produtor, valor_total)"
                       " from tulka_pec.nota_fiscal_produtor where id_nota_fiscal_produtor > 1000"),
                 QString("11|100.00"));
        // A single item with quantity 3: the refused attempt left no row of its own and the second
        // save added no duplicate.
        QCOMPARE(valor("select string_agg(concat_ws(':', quantidade, valor), ' ')"
                       " from tulka_pec.item_nota_fiscal_produtor where id_nota_fiscal_produtor > 1000"),
                 QString("3:100.00"));
    }

    // Follows the tax from the item to the header over two items with different rates. The plant's
    // nature 1101 is taxed, so the three tax boxes of the item are enabled.
    void taxedItemsAndTotals()
    {
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            digita(e->DBE_Numero, "10");
            digita(e->DBE_ValorTotal, "1300,00");
            // First item: 3 head for 100,00; the base follows the total; 17 % on 333,33 later.
            quandoAberto<TF_OrdemCompraDetalheNFPItem>([&](TF_OrdemCompraDetalheNFPItem* i) {
                QVERIFY(i->DBE_BaseCalculoIcms->isEnabled());
                digita(i->DBE_CodigoEspecie, "3");
                sai(i->DBE_CodigoEspecie);
                QCOMPARE(messages->lastText(),
                         QString("Atenção! Esta espécie Búfalo está inativado no sistema!"));
                QTRY_VERIFY(i->DBE_CodigoEspecie->hasFocus());
                digita(i->DBE_CodigoEspecie, "1");
                sai(i->DBE_CodigoEspecie);
                QCOMPARE(i->DBE_Especie->text(), QString("Boi"));
                digita(i->DBE_Quantidade, "3");
                digita(i->DBE_ValorTotal, "100,00");
                sai(i->DBE_ValorTotal);
                // 100,00 over 3 head is 33,333..., shown as 33,33. Leaving the total also copies
                // it to the base.
                QCOMPARE(i->DBE_Unitario->value(), 33.33);
                QCOMPARE(i->DBE_BaseCalculoIcms->value(), 100.0);
                digita(i->DBE_AliquotaIcms, "12");
                sai(i->DBE_AliquotaIcms);
                QCOMPARE(i->DBE_ValorIcms->value(), 12.0);
                i->B_Grava->click();
            });
            e->B_IncluiItem->click();
            QCOMPARE(e->DBGrid_Itens->model()->rowCount(), 1);
            // The 1300,00 typed in the header gives way to the sum of the items, which is 100,00
            // after the first one. It comes back to 1300 only when the second item is saved.
            QCOMPARE(e->DBE_ValorTotal->value(), 100.0);
            QCOMPARE(e->DBE_ValorIcms->value(), 12.0);

            // Second item: 1000,00 with a base typed by hand, kept while the total stays.
            quandoAberto<TF_OrdemCompraDetalheNFPItem>([&](TF_OrdemCompraDetalheNFPItem* i) {
                digita(i->DBE_CodigoEspecie, "2");
                digita(i->DBE_Quantidade, "10");
                digita(i->DBE_ValorTotal, "1000,00");
                digita(i->DBE_AliquotaIcms, "12");
                digita(i->DBE_BaseCalculoIcms, "800,00");
                sai(i->DBE_BaseCalculoIcms);
                // The tax is worked out on the base and not on the total: 12 % of 800,00 is 96,00.
                QCOMPARE(i->DBE_ValorIcms->value(), 96.0);
                // Typing the same figure again must not count as a change, or leaving the box
                // would overwrite the base of 800,00 entered by hand.
                digita(i->DBE_ValorTotal, "1000,00"); // unchanged
                sai(i->DBE_ValorTotal);
                QCOMPARE(i->DBE_BaseCalculoIcms->value(), 800.0);
                // A total that really changes does reset the base: it becomes 1200,00 and the tax
                // is worked out again, 12 % of it being 144,00.
                digita(i->DBE_ValorTotal, "1200,00");
                sai(i->DBE_ValorTotal);
                QCOMPARE(i->DBE_BaseCalculoIcms->value(), 1200.0);
                QCOMPARE(i->DBE_ValorIcms->value(), 144.0);
                digita(i->DBE_BaseCalculoIcms, "333,33");
                digita(i->DBE_AliquotaIcms, "17");
                sai(i->DBE_AliquotaIcms);
                // 17 % of 333,33 is 56,6661. The expected 56,66 shows the tax cut to the cent,
                // where rounding would give 56,67.
                QCOMPARE(i->DBE_ValorIcms->value(), 56.66);
                i->B_Grava->click();
            });
            e->B_IncluiItem->click();
            QCOMPARE(e->DBE_ValorTotal->value(), 1300.0);
            // Sums of the two items: base 100,00 + 333,33 = 433,33 and tax 12,00 + 56,66 = 68,66.
            QCOMPARE(e->DBE_BaseCalculoIcms->value(), 433.33);
            // The items have rates of 12 and 17, and the header is expected to show 17. It is not
            // a weighted average: 68,66 over 433,33 would be about 15,8 %.
            QCOMPARE(e->DBE_AliquotaIcms->value(), 17.0);
            QCOMPARE(e->DBE_ValorIcms->value(), 68.66);

            // A certificate typed in its row editor.
            e->PageControl1->setCurrentWidget(e->TS_Atestados);
            e->B_AdicionaAtestado->click();
            QVERIFY2(e->DBE_NumeroAtestado->isEnabled(),
                     qPrintable(messages->texts().join('|') + errors.join('|')));
            digita(e->DBE_NumeroAtestado, "GTA-123");
            e->B_GravaAtestado->click();
            e->B_AdicionaAtestado->click(); // an empty one is not kept
            e->B_GravaAtestado->click();
            e->B_Grava->click();
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Incluir(nullptr, nova()); });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        // The header as stored must equal what the window showed. The rate reads 17.0000 because
        // that column prints four decimals, while the amounts print two.
        QCOMPARE(valor("select concat_ws('|', valor_total, base_calculo_icms, aliquota_icms, valor_icms)"
                       " from tulka_pec.nota_fiscal_produtor where id_nota_fiscal_produtor > 1000"),
                 QString("1300.00|433.33|17.0000|68.66"));
        QCOMPARE(
            valor("select string_agg(concat_ws(':', id_especie_gado, quantidade, valor, base_calculo_icms,"
                  " valor_icms), ' ' order by id_item_nota_fiscal_produtor)"
                  " from tulka_pec.item_nota_fiscal_produtor where id_nota_fiscal_produtor > 1000"),
            QString("1:3:100.00:100.00:12.00 2:10:1200.00:333.33:56.66"));
        // Only the certificate with a number was stored; the one saved empty left no row.
        QCOMPARE(valor("select string_agg(numero_atestado, ',') from tulka_pec.atestado_sanitario"),
                 QString("GTA-123"));
    }

    // An item's amounts as a clerk types and pastes them: a negative total says what is allowed;
    // a pasted "1,01" or "0,015" is read as the plant reads it and rounded once; the unit price
    // is the figure the items' list shows; the invoice adds up and is saved.
    void itemAmountsAsTheClerkTypesThem()
    {
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            digita(e->DBE_Numero, "12");
            digita(e->DBE_ValorTotal, "1,03");
            quandoAberto<TF_OrdemCompraDetalheNFPItem>([&](TF_OrdemCompraDetalheNFPItem* i) {
                digita(i->DBE_CodigoEspecie, "1");
                digita(i->DBE_Quantidade, "2");
                digita(i->DBE_ValorTotal, "-100");
                // The refusal comes on leaving the box, and the focus returns to it. The text is
                // then selected so that the paste replaces the negative figure instead of being
                // added to it.
                sai(i->DBE_ValorTotal);
                QCOMPARE(messages->texts(), QStringList{"O valor não pode ser negativo."});
                QTRY_VERIFY(i->DBE_ValorTotal->hasFocus());
                i->DBE_ValorTotal->selectAll();
                QApplication::clipboard()->setText("1,01");
                QTest::keySequence(i->DBE_ValorTotal, QKeySequence::Paste);
                sai(i->DBE_ValorTotal);
                // 1,01 over 2 head is 0,505, and the half cent goes up to 0,51.
                QCOMPARE(i->DBE_Unitario->text(), QString("0,51"));
                i->B_Grava->click();
            });
            e->B_IncluiItem->click();
            quandoAberto<TF_OrdemCompraDetalheNFPItem>([&](TF_OrdemCompraDetalheNFPItem* i) {
                digita(i->DBE_CodigoEspecie, "2");
                digita(i->DBE_Quantidade, "1");
                digita(i->DBE_ValorTotal, "");
                QApplication::clipboard()->setText("0,015");
                QTest::keySequence(i->DBE_ValorTotal, QKeySequence::Paste);
                // Rounded at the moment of pasting, before the box is left. A double holds 0,015
                // as slightly less than that, so rounding the binary value alone would give 0,01;
                // the test asks for the result of the decimal figure as written.
                QCOMPARE(i->DBE_ValorTotal->text(), QString("0,02"));
                sai(i->DBE_ValorTotal);
                i->B_Grava->click();
            });
            e->B_IncluiItem->click();
            // 1,01 + 0,02 gives exactly the 1,03 typed at the start, so the save that follows
            // finds no mismatch.
            QCOMPARE(e->DBE_ValorTotal->shownText(), QString("1,03"));
            e->B_Grava->click();
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Incluir(nullptr, nova()); });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        // The negative total, and no totals mismatch.
        QCOMPARE(messages->texts(), QStringList{"O valor não pode ser negativo."});
        QCOMPARE(valor("select valor_total from tulka_pec.nota_fiscal_produtor where id_nota_fiscal_produtor "
                       "> 1000"),
                 QString("1.03"));
        // Stored as typed, and the list's unit price is the editor's.
        QCOMPARE(valor("select string_agg(valor || '=' || round(valor / quantidade, 2), ' ' order by "
                       "id_item_nota_fiscal_produtor) from tulka_pec.item_nota_fiscal_produtor"
                       " where id_nota_fiscal_produtor > 1000"),
                 QString("1.01=0.51 0.02=0.02"));
    }

    // Order 103 and state MS lead to nature 2101, whose tax situation in the plant is the exempt
    // one. The item's tax boxes must then be off, and leaving the total must not copy it to the
    // base.
    void untaxedItemHasNoIcms()
    {
        quandoAberto<TF_OrdemCompraDetalheNFP>([&](TF_OrdemCompraDetalheNFP* e) {
            QCOMPARE(e->DBE_NaturezaOperacao->text(), QString("2101"));
            digita(e->DBE_Numero, "9");
            digita(e->DBE_ValorTotal, "50,00");
            quandoAberto<TF_OrdemCompraDetalheNFPItem>([&](TF_OrdemCompraDetalheNFPItem* i) {
                QVERIFY(!i->DBE_BaseCalculoIcms->isEnabled());
                QVERIFY(!i->DBE_AliquotaIcms->isEnabled());
                QVERIFY(!i->DBE_ValorIcms->isEnabled());
                digita(i->DBE_CodigoEspecie, "1");
                digita(i->DBE_Quantidade, "1");
                digita(i->DBE_ValorTotal, "50,00");
                sai(i->DBE_ValorTotal);
                i->B_Grava->click();
            });
            e->B_IncluiItem->click();
            e->B_Grava->click();
        });
        guardado([&] { TF_OrdemCompraDetalheNFP::Incluir(nullptr, nova(103, "MS", 2)); });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        // The item keeps its value of 50.00 with base, rate and tax all at zero, and the header's
        // tax is zero as well.
        QCOMPARE(valor("select concat_ws('|', i.valor, i.base_calculo_icms, i.aliquota_icms, i.valor_icms,"
                       " n.valor_icms) from tulka_pec.item_nota_fiscal_produtor i"
                       " join tulka_pec.nota_fiscal_produtor n using (id_nota_fiscal_produtor)"
                       " where n.id_nota_fiscal_produtor > 1000"),
                 QString("50.00|0.00|0.0000|0.00|0.00"));
    }
};

// The include of the .moc file after this line is needed because a class with Q_OBJECT is declared
// in a .cpp file: without it the signal and slot code made for TestNota would not be compiled in.
TULKA_DATABASE_TEST_MAIN(TestNota)
#include "tst_nota.moc"
