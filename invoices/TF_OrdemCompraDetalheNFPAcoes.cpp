// The producer invoice editor's save rules, taxes, totals, items, certificates and the
// entry points of the order detail.
#include "ConsultaUnica.h"
#include "DBGrid.h"
#include "Database.h"
#include "DbError.h"
#include "Field.h"
#include "Formats.h"
#include "NotaFiscalStatements.h"
#include "Query.h"
#include "TDBChaveAcessoEdit.h"
#include "TF_OrdemCompraDetalheNFP.h"
#include "TF_OrdemCompraDetalheNFPItem.h"
#include "Transaction.h"
#include "U_TULKA.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBLookupComboBox.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TSpeedButton.h"

#include <QTabWidget>
#include <algorithm>

namespace tulka {

using namespace nfp;

namespace {

// Null, empty and blank-only text all count as missing. A numeric zero does not, because its text
// is "0": a Valor Total of 0 passes the required-field rule below.
bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

// The amount goes to Centavos for the calculation and comes back in currency; the rate is handed
// on as given. Despite the parameter name, the item editor passes the ICMS base here, not the
// item's total.
double TF_OrdemCompraDetalheNFP::Valor_ICMS(double valorTotal, double aliquota)
{
    return reais(valorIcms(centavos(valorTotal), aliquota));
}

// Answers for the header's current property and nature of operation. Only tax type 1 counts as
// taxed, and a missing ICMS group simply gives false. The save rule below runs the same query but
// refuses to post when there is no group.
bool TF_OrdemCompraDetalheNFP::VerificaTributacao()
{
    const auto q = consulta(
        sqlTributacao(),
        {{"ID_PROPRIEDADE_RURAL", Q_NotaFiscal->fieldValue(QStringLiteral("ID_PROPRIEDADE_RURAL"))},
         {"CODIGO_EMPRESA", CODIGO_EMPRESA},
         {"CODIGO_NATUREZA_OPERACAO", Q_NotaFiscal->fieldValue(QStringLiteral("Código Natureza Operação"))}});
    return !q->isEmpty() && q->fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->asFloat() == 1;
}

// ---- save rules ------------------------------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::Q_NotaFiscalBeforePost()
{
    // Several field names carry accents, such as "Código Pecuarista", so the literal is decoded as
    // UTF-8. A Latin-1 conversion would produce a name that matches no field.
    auto f = [this](const char* nome) {
        return Q_NotaFiscal->fieldByName(QString::fromUtf8(nome));
    };

    // 1. The property must be one of the producer's.
    const auto dono =
        consulta({QStringLiteral("SELECT 1 FROM tulka_ven.v_entidade e"),
                  QStringLiteral("  JOIN tulka_pec.propriedade_rural pr ON pr.id_entidade = e.id_entidade"),
                  QStringLiteral(" WHERE e.codigo_entidade = :CODIGO AND e.codigo_tipo_entidade = 5"),
                  QStringLiteral("   AND pr.id_propriedade_rural = :ID_PROPRIEDADE_RURAL")},
                 {{"CODIGO", f("Código Pecuarista")->value()},
                  {"ID_PROPRIEDADE_RURAL", f("ID_PROPRIEDADE_RURAL")->value()}});
    // The id and the displayed name are cleared together, so the record never keeps the name of a
    // property that was refused. Like the other rules, this one tells the user first and then
    // throws Abort, which keeps the record from being posted.
    if (dono->isEmpty()) {
        showInformation(tr("Propriedade Rural inválida para o Pecuarista informado ! "));
        f("ID_PROPRIEDADE_RURAL")->clear();
        f("Propriedade Rural")->clear();
        throw Abort();
    }

    // 2. Required fields.
    if (vazio(f("MODELO_DOCUMENTO_FISCAL")->value())) {
        showInformation(tr("O modelo do documento fiscal deve ser informado ! "));
        throw Abort();
    }
    if (vazio(f("Número Nota Fiscal")->value())) {
        showInformation(tr("O número do documento fiscal deve ser informado ! "));
        throw Abort();
    }
    if (vazio(f("Valor Total")->value())) {
        showInformation(tr("O valor do documento fiscal deve ser informado ! "));
        throw Abort();
    }

    // 3. and 4. The ICMS group of the nature for the property's region, and its taxation.
    const auto grupo =
        consulta(sqlTributacao(), {{"ID_PROPRIEDADE_RURAL", f("ID_PROPRIEDADE_RURAL")->value()},
                                   {"CODIGO_EMPRESA", CODIGO_EMPRESA},
                                   {"CODIGO_NATUREZA_OPERACAO", f("Código Natureza Operação")->value()}});
    // Without a group there is no taxation to decide on, so the save stops here, before the ICMS
    // fields are touched.
    if (grupo->isEmpty()) {
        showInformation(
            tr("Grupo de ICMS não cadastrado para Natureza Operação %1 e região da propriedade rural! "
               "Verifique o cadastro de Grupo de ICMS. ")
                .arg(f("Código Natureza Operação")->asString()));
        throw Abort();
    }
    const bool tributado = grupo->fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->asFloat() == 1;
    // The header's ICMS is zeroed only while the nature of operation can still be changed. When
    // that control is read-only, the stored values stay as they are, even for an untaxed nature;
    // the item editor makes the same test when it opens.
    if (!tributado && !DBE_NaturezaOperacao->isReadOnly()) {
        f("BASE_CALCULO_ICMS")->setValue(0.0);
        f("Alíquota ICMS")->setValue(0.0);
        f("Valor Icms")->setValue(0.0);
    }

    // 5. The electronic invoice's access key.
    if (f("ESPECIE")->asString() == QLatin1String("NFe")) {
        // The key is demanded only when ESPECIE is exactly "NFe", compared case-sensitively. Any
        // other kind skips this whole step.
        const QString chave = f("CHAVE_ACESSO")->asString().trimmed();
        if (chave.isEmpty()) {
            showInformation(tr("A chave de acesso deve ser informada quando espécie for NFe! "));
            throw Abort();
        }
        const auto n =
            consulta(sqlNumerosEmitente(), {{"ID_PROPRIEDADE_RURAL", f("ID_PROPRIEDADE_RURAL")->value()},
                                            {"UF_PROPRIEDADE", UF_PROPRIEDADE}});
        NumerosEmitente numeros;
        DadosChave dados;
        dados.chave = chave;
        // The date shown in the control takes precedence; the field's date is used only when the
        // control holds no valid one.
        dados.dataEmissao = DBE_DataEmissao->date().isValid() ? DBE_DataEmissao->date()
                                                              : f("Data Emissão")->asDateTime().date();
        dados.serie = f("Serie Nota Fiscal")->asInteger();
        dados.numero = f("Número Nota Fiscal")->asInteger();
        // When the issuer query finds nothing, the numbers and the state code keep their initial
        // values, and the key is still checked against them.
        if (!n->isEmpty()) {
            numeros.pecuarista =
                numeroPadronizado(n->fieldByName(QStringLiteral("NUMERO_PECUARISTA"))->asString());
            numeros.cnpjPropriedade = n->fieldByName(QStringLiteral("CNPJ_PROPRIEDADE"))->asString();
            numeros.documentoPecuarista = n->fieldByName(QStringLiteral("DOCUMENTO_PECUARISTA"))->asString();
            numeros.documentoEntidade = n->fieldByName(QStringLiteral("DOCUMENTO_ENTIDADE"))->asString();
            dados.codigoEstado = n->fieldByName(QStringLiteral("CODIGO_ORGAO_SEFAZ"))->asInteger();
        }
        // The check reports through its text: blank means the key was accepted, anything else is
        // shown to the user and stops the save.
        const QString problema = conferirChaveNFe(dados, numeros);
        if (!problema.trimmed().isEmpty()) {
            showError(problema);
            throw Abort();
        }
    }

    // 6. The fiscal stamp.
    if (paisComTimbrado()) {
        // The stamp is looked up by its trimmed number together with the invoice's ID_ENTIDADE, so
        // an unregistered number ends in the "inválido ou não cadastrado" message. The issue date
        // is compared with the stamp's validity only once a row was found.
        const QVariant numero = f("NUMERO_TIMBRADO")->value();
        if (vazio(numero)) {
            showError(tr("O Número do Timbrado não foi informado! Por favor, verifique!"));
            throw Abort();
        }
        const auto t = consulta(sqlTimbrado(), {{"NUMERO", numero.toString().trimmed()},
                                                {"ID_ENTIDADE", f("ID_ENTIDADE")->value()}});
        if (t->isEmpty()) {
            showError(tr("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"));
            throw Abort();
        }
        const QDateTime emissao = f("Data Emissão")->asDateTime();
        const QDateTime validade = t->fieldByName(QStringLiteral("DATA_VALIDADE"))->asDateTime();
        if (!dentroDaValidade(emissao, validade)) {
            showError(mensagemTimbradoVencido(emissao, validade));
            throw Abort();
        }
        // The stamp's id and expiry date are copied to the invoice only after every stamp check
        // has passed, so a refused stamp leaves both fields unchanged.
        f("ID_CONTROLE_TIMBRADO")->setValue(t->fieldValue(QStringLiteral("ID_CONTROLE_TIMBRADO")));
        f("DATA_VALIDADE")->setValue(t->fieldValue(QStringLiteral("DATA_VALIDADE")));
    }

    // 7. An inactive producer issues no invoice.
    if (!f("ID_ENTIDADE")->isNull() && EntidadeAtiva(f("ID_ENTIDADE")->asFloat()) != 1) {
        showError(tr("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
                     "Entidades! "));
        throw Abort();
    }
}

// Counts the rows stored in the database, not those loaded in the grid. count(*) returns one row
// even when there are no items, so the result is read without an emptiness test.
bool TF_OrdemCompraDetalheNFP::possuiItens() const
{
    const QVariant id = Q_NotaFiscal->fieldValue(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"));
    const auto q =
        consulta({QStringLiteral("SELECT count(*) AS itens FROM tulka_pec.item_nota_fiscal_produtor i"),
                  QStringLiteral(" WHERE i.id_nota_fiscal_produtor = :ID")},
                 {{"ID", id}});
    return q->fieldByName(QStringLiteral("ITENS"))->asFloat() > 0;
}

// The items have to be removed before their invoice; Abort stops the deletion while any is still
// stored.
void TF_OrdemCompraDetalheNFP::Q_NotaFiscalBeforeDelete()
{
    if (possuiItens()) {
        showError(tr(
            "Não é possível excluir esta nota pois existem itens informados na mesma! Por favor, exclua-os e "
            "tente novamente!"));
        throw Abort();
    }
}

// ---- totals ---------------------------------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::TotalizaNota()
{
    // In the order the items were entered (their keys), as the grid lists them.
    std::vector<std::pair<double, ItemValores>> porChave;
    // The column positions are looked up once, so the loop can read each row by number through
    // valueAt instead of stepping through the records.
    const int chave = Q_ItemNotaFiscal->fieldByName(QStringLiteral("ID_ITEM_NOTA_FISCAL_PRODUTOR"))->index();
    const int valor = Q_ItemNotaFiscal->fieldByName(QStringLiteral("Valor Total"))->index();
    const int base = Q_ItemNotaFiscal->fieldByName(QStringLiteral("BASE_CALCULO_ICMS"))->index();
    const int aliquota = Q_ItemNotaFiscal->fieldByName(QStringLiteral("ALIQUOTA_ICMS"))->index();
    const int icms = Q_ItemNotaFiscal->fieldByName(QStringLiteral("VALOR_ICMS"))->index();
    for (int row = 0; row < Q_ItemNotaFiscal->recordCount(); ++row)
        porChave.push_back({Q_ItemNotaFiscal->valueAt(row, chave).toDouble(),
                            {centavos(Q_ItemNotaFiscal->valueAt(row, valor).toDouble()),
                             centavos(Q_ItemNotaFiscal->valueAt(row, base).toDouble()),
                             centavos(Q_ItemNotaFiscal->valueAt(row, icms).toDouble()),
                             Q_ItemNotaFiscal->valueAt(row, aliquota).toDouble()}});
    // Keys 12, 7 and 9 are totalled as 7, 9, 12. Rows with equal keys keep their order in the
    // query, and a null key reads as 0 and therefore sorts first.
    std::stable_sort(porChave.begin(), porChave.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ItemValores> itens;
    for (const auto& [id, item] : porChave)
        itens.push_back(item);
    // The sums are made in Centavos and turned back into currency only when written to the header.
    // The rate is not an amount and is stored without conversion.
    const TotaisNota t = totalizaItens(itens);
    if (!Q_NotaFiscal->isEditing())
        Q_NotaFiscal->edit();
    Q_NotaFiscal->fieldByName(QStringLiteral("Valor Total"))->setValue(reais(t.valor));
    Q_NotaFiscal->fieldByName(QStringLiteral("BASE_CALCULO_ICMS"))->setValue(reais(t.base));
    Q_NotaFiscal->fieldByName(QStringLiteral("Alíquota ICMS"))->setValue(t.aliquota);
    Q_NotaFiscal->fieldByName(QStringLiteral("Valor Icms"))->setValue(reais(t.icms));
    // An open transaction on the header's database decides how the totals are saved: as part of
    // that transaction, or by an independent Grava() after which the header is put back into edit.
    Database& db = Database::byName(Q_NotaFiscal->databaseName());
    if (db.inTransaction()) {
        // Inside the item's save: the header joins its transaction, whose owner commits
        // both or neither. The header takes its changes as stored (and is edited again) once
        // the item's save is, so a failed save leaves them pending for the next one.
        Q_NotaFiscal->post();
        Q_NotaFiscal->applyUpdates();
        return;
    }
    Grava();
    Q_NotaFiscal->edit();
}

// Compares the stored header total with the sum of the stored items, both in Centavos. Because it
// reads the database, pending changes must be saved first, as B_NovoClick does. An invoice that is
// not found or has no items is accepted, so a header may be left without items.
bool TF_OrdemCompraDetalheNFP::validaValoresNota(double idNotaFiscalProdutor)
{
    const auto q = consulta(
        {QStringLiteral("SELECT coalesce(n.valor_total, 0) AS total_nota,"),
         QStringLiteral(
             "       (SELECT coalesce(sum(i.valor), 0) FROM tulka_pec.item_nota_fiscal_produtor i"),
         QStringLiteral(
             "         WHERE i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor) AS total_itens,"),
         QStringLiteral("       (SELECT count(*) FROM tulka_pec.item_nota_fiscal_produtor i"),
         QStringLiteral("         WHERE i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor) AS itens"),
         QStringLiteral("  FROM tulka_pec.nota_fiscal_produtor n WHERE n.id_nota_fiscal_produtor = :ID")},
        {{"ID", idNotaFiscalProdutor}});
    if (q->isEmpty() || q->fieldByName(QStringLiteral("ITENS"))->asFloat() == 0)
        return true;
    const Centavos nota = centavos(q->fieldByName(QStringLiteral("TOTAL_NOTA"))->asFloat());
    const Centavos itens = centavos(q->fieldByName(QStringLiteral("TOTAL_ITENS"))->asFloat());
    if (nota == itens)
        return true;
    showInformation(mensagemDivergencia(itens, nota));
    // After a mismatch the header is opened for editing so the user can correct it at once. This
    // is skipped when the query is closed, empty or already in edit.
    if (Q_NotaFiscal->isActive() && !Q_NotaFiscal->isEmpty() && !Q_NotaFiscal->isEditing())
        Q_NotaFiscal->edit();
    return false;
}

// ---- actions --------------------------------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::gravaCabecalhoAntes()
{
    // Items and certificates hang on the header, so its changes are stored before they are
    // touched. ExecutaOnExit comes first so that the exit handlers have run by the time Grava
    // saves; Altera then returns the header to edit. A header that is not being edited needs none
    // of this.
    if (Q_NotaFiscal->isEditing()) {
        ExecutaOnExit();
        Grava();
        Altera();
    }
}

void TF_OrdemCompraDetalheNFP::B_NovoClick()
{
    // The id of the invoice being left is kept in a local, since the member is reset further down.
    const double anterior = ID_NOTA_FISCAL_PRODUTOR;
    ExecutaOnExit();
    Grava();
    // The invoice just left must add up before another one starts.
    if (!validaValoresNota(anterior))
        throw Abort();
    // If the new record cannot be started, the form goes back to editing and the exception
    // continues to the caller, so the id below is not reset.
    try {
        Novo();
    } catch (...) {
        Altera();
        throw;
    }
    // The id is zeroed before FormShow is called by hand, so the form does not set itself up with
    // the previous invoice's id.
    ID_NOTA_FISCAL_PRODUTOR = 0;
    FormShow(B_Novo);
    DBLC_ModeloDocumento->setFocus(Qt::OtherFocusReason);
}

void TF_OrdemCompraDetalheNFP::FormClose(CloseAction& action)
{
    // The base class decides first. If it already refused to close, or the form is read-only, the
    // totals are not checked; otherwise diverging totals turn the action into None and the window
    // stays open.
    TF_DetailGrid5::FormClose(action);
    if (action == CloseAction::None || m_leitura)
        return;
    if (!validaValoresNota(ID_NOTA_FISCAL_PRODUTOR))
        action = CloseAction::None;
}

// A kind of 0 inserts an item, 1 alters the current one and any other value deletes it. Nothing
// happens when all three item buttons are disabled or the form is read-only.
void TF_OrdemCompraDetalheNFP::ItensClick(int kind)
{
    if (!B_IncluiItem->isEnabled() && !B_AlteraItem->isEnabled() && !B_ExcluiItem->isEnabled())
        return;
    if (m_leitura)
        return;
    // Altering and deleting need a current row; inserting also works on an empty list.
    if (kind != 0 && Q_ItemNotaFiscal->isEmpty())
        return;
    gravaCabecalhoAntes();
    TF_OrdemCompraDetalheNFPItem item(this);
    // Only inserting and altering total the header again. After a deletion it keeps its old total:
    // with items of 100 and 50 and a header of 150, deleting the 50 leaves 150 against 100, which
    // validaValoresNota reports on closing. Deleting the last item raises no such message, since
    // an invoice without items is accepted.
    item.OnCommit = [this](bool deleting) {
        if (!deleting)
            TotalizaNota();
    };
    // TotalizaNota has written the header inside the item's transaction but left its changes
    // pending. They are marked as stored here, and the header is then reopened, because post()
    // took it out of edit.
    item.AfterCommit = [this](bool deleting) {
        if (deleting)
            return;
        Q_NotaFiscal->commitUpdates();
        if (!Q_NotaFiscal->isEditing())
            Q_NotaFiscal->edit();
    };
    switch (kind) {
    case 0:
        item.NovoRegistro(Q_ItemNotaFiscal);
        break;
    case 1:
        item.AlteraRegistro(Q_ItemNotaFiscal);
        break;
    default:
        item.ExcluiRegistro(Q_ItemNotaFiscal);
        break;
    }
    // The keyboard comes back to the invoice.
    activateWindow();
}

void TF_OrdemCompraDetalheNFP::B_GerarItensClick()
{
    if (PageControl1->currentWidget() != TS_Itens || m_leitura)
        return;
    gravaCabecalhoAntes();
    // Items are generated only when the parameter is 1 and the list is empty. Since the list is
    // reloaded afterwards, a second click finds the generated items and does not add them again.
    // The header has already been saved by this point, whichever way the test goes.
    if (parametro(QStringLiteral("itens_recebido_automatico")).toDouble() != 1 ||
        !Q_ItemNotaFiscal->isEmpty())
        return;
    {
        // The block closes the transaction before abreItens runs, so the reloaded list shows what
        // the procedure committed.
        Transaction t(Database::byName(Q_NotaFiscal->databaseName()));
        executa({QStringLiteral("CALL pkg_nota_fiscal_produtor.inserir_itens_nota_automatico("),
                 QStringLiteral("    p_id_recebimento_gado => :P_ID_RECEBIMENTO_GADO,"),
                 QStringLiteral("    p_id_nota_fiscal_produtor => :P_ID_NOTA_FISCAL_PRODUTOR)")},
                {{"P_ID_RECEBIMENTO_GADO", ID_RECEBIMENTO_GADO},
                 {"P_ID_NOTA_FISCAL_PRODUTOR", ID_NOTA_FISCAL_PRODUTOR}});
        t.commit();
    }
    abreItens();
}

// ---- certificates -----------------------------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::atestadoEditavel(bool editavel)
{
    // Read-only mode wins over the argument, so callers can ask for true without testing
    // m_leitura.
    DBE_NumeroAtestado->setEnabled(editavel && !m_leitura);
    B_GravaAtestado->setEnabled(editavel && !m_leitura);
}

void TF_OrdemCompraDetalheNFP::gravaAtestado()
{
    if (!Q_AtestadoSanitario->isEditing())
        return;
    // Text still held in the control has to reach the field before the number is tested, or a
    // number just typed would look blank and the row would be cancelled.
    DBE_NumeroAtestado->commitPending();
    // A row without its number is not kept.
    if (vazio(Q_AtestadoSanitario->fieldValue(QStringLiteral("NUMERO_ATESTADO")))) {
        // Cancelling drops a newly added row, while an existing certificate whose number was
        // erased returns to the number it had.
        Q_AtestadoSanitario->cancel();
        return;
    }
    Q_AtestadoSanitario->post();
    Transaction t(Database::byName(Q_AtestadoSanitario->databaseName()));
    try {
        Q_AtestadoSanitario->applyUpdates();
        t.commit();
    } catch (...) {
        t.rollback();
        // After a failure the row goes back into edit, so the user can correct the number and save
        // again. commitUpdates is reached only once the database has committed; until then the
        // change stays pending.
        Q_AtestadoSanitario->edit();
        throw;
    }
    Q_AtestadoSanitario->commitUpdates();
}

void TF_OrdemCompraDetalheNFP::B_AdicionaAtestadoClick()
{
    if (m_leitura)
        return;
    // A certificate still being edited is saved before another is appended, and the header is
    // saved before the new row is created under it.
    gravaAtestado();
    gravaCabecalhoAntes();
    Q_AtestadoSanitario->append();
    atestadoEditavel(true);
    PageControl1->setCurrentWidget(TS_Atestados);
    DBE_NumeroAtestado->setFocus(Qt::OtherFocusReason);
}

void TF_OrdemCompraDetalheNFP::B_ModificaAtestadoClick()
{
    if (m_leitura || Q_AtestadoSanitario->isEmpty())
        return;
    gravaCabecalhoAntes();
    Q_AtestadoSanitario->edit();
    atestadoEditavel(true);
    DBE_NumeroAtestado->setFocus(Qt::OtherFocusReason);
}

void TF_OrdemCompraDetalheNFP::B_GravaAtestadoClick()
{
    if (m_leitura)
        return;
    // If the save throws, the line below is not reached and the controls stay enabled, matching
    // the row that gravaAtestado put back into edit.
    gravaAtestado();
    atestadoEditavel(false);
}

void TF_OrdemCompraDetalheNFP::B_ExcluiAtestadoClick()
{
    if (m_leitura || Q_AtestadoSanitario->isEmpty())
        return;
    // A row still being inserted exists only in memory, so cancelling it is enough and no
    // transaction is opened.
    if (Q_AtestadoSanitario->state() == DatasetState::Insert) {
        Q_AtestadoSanitario->cancel();
        atestadoEditavel(false);
        return;
    }
    // Unsaved typing is discarded first, so the deletion acts on the row as it was stored.
    if (Q_AtestadoSanitario->isEditing())
        Q_AtestadoSanitario->cancel();
    Transaction t(Database::byName(Q_AtestadoSanitario->databaseName()));
    try {
        Q_AtestadoSanitario->deleteRecord();
        Q_AtestadoSanitario->applyUpdates();
        t.commit();
    } catch (...) {
        t.rollback();
        // The row has already left the local list but is still in the database after the rollback;
        // cancelUpdates brings it back so both agree again.
        Q_AtestadoSanitario->cancelUpdates();
        throw;
    }
    Q_AtestadoSanitario->commitUpdates();
    atestadoEditavel(false);
}

// ---- entry points of the order detail ------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::Incluir(QWidget* parent, const NovaNotaFiscalProdutor& nova)
{
    TF_OrdemCompraDetalheNFP e(parent);
    e.SetCodigo_Empresa(nova.codigoEmpresa);
    e.SetId_Ordem_Compra_Gado(nova.idOrdemCompraGado);
    e.SetCodigo_Pecuarista(nova.codigoPecuarista);
    e.SetData_Emissao(nova.dataEmissao);
    e.SetId_Recebimento_Gado(nova.idRecebimentoGado);
    e.SetUf_Propriedade(nova.ufPropriedade);
    e.SetId_Propriedade_Rural(nova.idPropriedadeRural);
    e.Q_NotaFiscal->open(); // no invoice yet: an empty list to insert into
    e.NovoRegistro(e.Q_NotaFiscal);
}

void TF_OrdemCompraDetalheNFP::Alterar(QWidget* parent, double codigoEmpresa, double idOrdemCompraGado,
                                       double idNotaFiscal, bool somenteConsulta)
{
    TF_OrdemCompraDetalheNFP e(parent);
    e.SetCodigo_Empresa(codigoEmpresa);
    e.SetId_Ordem_Compra_Gado(idOrdemCompraGado);
    e.SetId_Nota_Fiscal_Produtor(idNotaFiscal);
    e.SetSomenteConsulta(somenteConsulta);
    // The query selects one invoice by id, so its parameter has to be set before open().
    e.Q_NotaFiscal->paramByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")).setValue(idNotaFiscal);
    e.Q_NotaFiscal->open();
    if (e.Q_NotaFiscal->isEmpty())
        return; // deleted meanwhile: the caller's list shows it gone
    e.AlteraRegistro(e.Q_NotaFiscal);
}

// Gives the complete message for the user, or an empty text when no entry invoice refers to this
// one. Only the reference with the lowest sequencial_nota_entrada is named, even if there are
// several.
QString TF_OrdemCompraDetalheNFP::NotaEntradaReferenciando(double idNotaFiscal)
{
    const auto q =
        consulta({QStringLiteral("SELECT ne.nota_entrada, ne.serie, ne.codigo_empresa, ne.data_entrada"),
                  QStringLiteral("  FROM tulka_mat.nota_entrada_documentos d"),
                  QStringLiteral("  JOIN tulka_mat.nota_entrada ne"),
                  QStringLiteral("    ON ne.sequencial_nota_entrada = d.sequencial_nota_entrada"),
                  QStringLiteral(" WHERE d.id_nota_fiscal_produtor = :ID"),
                  QStringLiteral(" ORDER BY ne.sequencial_nota_entrada LIMIT 1")},
                 {{"ID", idNotaFiscal}});
    if (q->isEmpty())
        return {};
    // Passing the four values to a single arg() call fills all the places in one pass, so a "%"
    // sequence inside a value is not taken for a placeholder.
    return tr("Atenção! Operação não Permitida, esta nota de produtor esta referenciada em uma nota de "
              "suprimentos. "
              "Nota Entrada: %1 | Série: %2 | Empresa: %3 | Data Entrada: %4. Para continuar com a operação, "
              "exclua "
              "o vinculo pelo programa de Notas de Entrada. ")
        .arg(q->fieldByName(QStringLiteral("NOTA_ENTRADA"))->asString(),
             q->fieldByName(QStringLiteral("SERIE"))->asString(),
             q->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asString(),
             plainDateTimeText(q->fieldByName(QStringLiteral("DATA_ENTRADA"))->asDateTime()));
}

// Returns true only when the invoice is gone after the attempt. An invoice that no longer exists
// gives false, and one referred to by an entry invoice shows the message and throws Abort before
// any deletion is tried.
bool TF_OrdemCompraDetalheNFP::Excluir(QWidget* parent, double codigoEmpresa, double idOrdemCompraGado,
                                       double idNotaFiscal)
{
    TF_OrdemCompraDetalheNFP e(parent);
    e.SetCodigo_Empresa(codigoEmpresa);
    e.SetId_Ordem_Compra_Gado(idOrdemCompraGado);
    e.SetId_Nota_Fiscal_Produtor(idNotaFiscal);
    e.Q_NotaFiscal->paramByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")).setValue(idNotaFiscal);
    e.Q_NotaFiscal->open();
    if (e.Q_NotaFiscal->isEmpty())
        return false;
    const QString referencia = NotaEntradaReferenciando(idNotaFiscal);
    if (!referencia.isEmpty()) {
        showError(referencia);
        throw Abort();
    }
    e.ExcluiRegistro(e.Q_NotaFiscal);
    // The query holds just the invoice asked for, so an empty result means it was deleted; if the
    // deletion did not go through, the row is still there and the caller gets false.
    return e.Q_NotaFiscal->isEmpty();
}

} // namespace tulka
