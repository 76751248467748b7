/*
 * Runs the producer invoice editor of a cattle purchase order: a header, its items and its
 * sanitary certificates, held in three Query datasets with cached updates. The constructor builds
 * the screen, binds the boxes and wires the events; FormShow then loads an invoice or adopts a new
 * one, decides whether it may be changed and fills in the names behind its codes. The exit
 * handlers look up what was typed and write back ids and descriptions, and the searches put a
 * chosen code in the same boxes. ID_NOTA_FISCAL_PRODUTOR ties the three datasets together, and
 * m_leitura keeps the searches off a locked invoice.
 */
#include "TF_OrdemCompraDetalheNFP.h"

#include "ConsultaUnica.h"
#include "DBGrid.h"
#include "Database.h"
#include "DbError.h"
#include "Field.h"
#include "Formats.h"
#include "Guarded.h"
#include "HabilitaControles.h"
#include "MemoryDataset.h"
#include "NotaFiscalStatements.h"
#include "Query.h"
#include "TDBChaveAcessoEdit.h"
#include "TDBComboBox.h"
#include "TF_OrdemCompraDetalheNFPItem.h"
#include "TeclaPesquisa.h"
#include "Transaction.h"
#include "U_TULKA.h"
#include "UpdateSql.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBLookupComboBox.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QTabWidget>

namespace tulka {

using namespace nfp;

namespace {

// paisComTimbrado() compares the configured country code with this number; a match shows the stamp
// panel and applies the company's number mask.
constexpr int PaisComTimbrado = 5860;
const QString kFormatoDinheiro = QStringLiteral("###,###,##0.00");
// The digit places add up to 44 (2+4+14+2+3+9+9+1), the length conferirChaveNFe expects. The
// groups also follow its positions: the 14 places after the first six hold the issuer, and the
// series stands at places 23 to 25.
const QString kMascaraChave = QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_");

bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

TF_OrdemCompraDetalheNFP::TF_OrdemCompraDetalheNFP(QWidget* parent) : TF_DetailGrid5(parent)
{
    // The screen is built first because preparaDatasets binds its boxes and grids, and the wiring
    // below needs both.
    montaTela();
    preparaDatasets();
    FirstTabField = DBLC_ModeloDocumento;

    // Keeps the code the box had on entry. PecuaristaExit compares it with the code on leaving,
    // and puts in the producer's first property when the two differ on a new invoice.
    DBE_CodigoPecuarista->OnEnter = [this](QWidget*) {
        vPecuaristaOld = Q_NotaFiscal->fieldByName(QStringLiteral("Código Pecuarista"))->asFloat();
    };
    DBE_CodigoPecuarista->OnExit = [this](QWidget*) {
        PecuaristaExit();
    };
    DBE_PropriedadeRural->OnExit = [this](QWidget*) {
        PropriedadeExit();
    };
    DBE_NaturezaOperacao->OnExit = [this](QWidget*) {
        NaturezaExit();
    };
    DBLC_ModeloDocumento->OnExit = [this](QWidget*) {
        ModeloExit();
    };
    // Closing the list applies the model at once, without waiting for the box to lose focus;
    // ModeloExit may run again on the exit and leaves the same field values.
    connectGuarded(DBLC_ModeloDocumento, &TDBLookupComboBox::closeUp, this, [this] { ModeloExit(); });
    DBE_NumeroTimbrado->OnExit = [this](QWidget*) {
        NumeroTimbradoExit();
    };
    new TeclaPesquisa(DBE_CodigoPecuarista, [this] { PesquisaPecuarista(); });
    new TeclaPesquisa(DBE_PropriedadeRural, [this] { PesquisaPropriedade(); });
    new TeclaPesquisa(DBE_NaturezaOperacao, [this] { PesquisaNatureza(); });
    connectGuarded(B_PesquisaPecuarista, &QToolButton::clicked, this, [this](bool) { PesquisaPecuarista(); });
    connectGuarded(B_PesquisaPropriedade, &QToolButton::clicked, this,
                   [this](bool) { PesquisaPropriedade(); });
    connectGuarded(B_PesquisaNatureza, &QToolButton::clicked, this, [this](bool) { PesquisaNatureza(); });

    connectGuarded(B_GerarItens, &QToolButton::clicked, this, [this](bool) { B_GerarItensClick(); });
    connectGuarded(B_IncluiItem, &QToolButton::clicked, this, [this](bool) { ItensClick(0); });
    connectGuarded(B_AlteraItem, &QToolButton::clicked, this, [this](bool) { ItensClick(1); });
    connectGuarded(B_ExcluiItem, &QToolButton::clicked, this, [this](bool) { ItensClick(2); });
    connectGuarded(AdicionaItem1, &QAction::triggered, this, [this](bool) { ItensClick(0); });
    connectGuarded(ModificaItem1, &QAction::triggered, this, [this](bool) { ItensClick(1); });
    connectGuarded(ExcluiItem1, &QAction::triggered, this, [this](bool) { ItensClick(2); });
    connectGuarded(DBGrid_Itens, &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex&) { ItensClick(1); });
    // A scroll area reports the menu position in its viewport's coordinates, so the viewport does
    // the mapping; mapping from the grid itself would shift the menu by the header and frame.
    connect(DBGrid_Itens, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenuItens->popup(DBGrid_Itens->viewport()->mapToGlobal(at)); });

    connectGuarded(B_AdicionaAtestado, &QToolButton::clicked, this,
                   [this](bool) { B_AdicionaAtestadoClick(); });
    connectGuarded(B_ModificaAtestado, &QToolButton::clicked, this,
                   [this](bool) { B_ModificaAtestadoClick(); });
    connectGuarded(B_GravaAtestado, &QToolButton::clicked, this, [this](bool) { B_GravaAtestadoClick(); });
    connectGuarded(B_ExcluiAtestado, &QToolButton::clicked, this, [this](bool) { B_ExcluiAtestadoClick(); });
    connectGuarded(Adiciona1, &QAction::triggered, this, [this](bool) { B_AdicionaAtestadoClick(); });
    connectGuarded(Modifica1, &QAction::triggered, this, [this](bool) { B_ModificaAtestadoClick(); });
    connectGuarded(GravaAtestado1, &QAction::triggered, this, [this](bool) { B_GravaAtestadoClick(); });
    connectGuarded(Exclui1, &QAction::triggered, this, [this](bool) { B_ExcluiAtestadoClick(); });
    connect(DBGrid_Atestados, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(DBGrid_Atestados->viewport()->mapToGlobal(at)); });
    atestadoEditavel(false);
    retranslate();
}

TF_OrdemCompraDetalheNFP::~TF_OrdemCompraDetalheNFP() = default;

// ---- datasets ----------------------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::preparaDatasets()
{
    // The Query carries the SELECT, while the three writing statements sit in an UpdateSql
    // attached to it. The header's handlers supply defaults on a new record and step in before
    // post and delete.
    UpdNotaFiscal = new UpdateSql(this);
    UpdNotaFiscal->setObjectName(QStringLiteral("UpdNotaFiscal"));
    UpdNotaFiscal->insertSql = sqlInsereNotaFiscal();
    UpdNotaFiscal->modifySql = sqlAlteraNotaFiscal();
    UpdNotaFiscal->deleteSql = sqlExcluiNotaFiscal();
    Q_NotaFiscal = new Query(this);
    Q_NotaFiscal->setObjectName(QStringLiteral("Q_NotaFiscal"));
    Q_NotaFiscal->setSql(sqlNotaFiscal());
    // A null id matches no row, since a comparison with NULL is not true in SQL, so the query
    // opened like this starts empty and ready for an insert.
    Q_NotaFiscal->paramByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")).setValue(QVariant());
    Q_NotaFiscal->setCachedUpdates(true);
    Q_NotaFiscal->setUpdateObject(UpdNotaFiscal);
    Q_NotaFiscal->afterOpen = [this](Dataset&) {
        Q_NotaFiscalAfterOpen();
    };
    Q_NotaFiscal->onNewRecord = [this](Dataset&) {
        Q_NotaFiscalAfterInsert();
    };
    Q_NotaFiscal->beforePost = [this](Dataset&) {
        Q_NotaFiscalBeforePost();
    };
    Q_NotaFiscal->beforeDelete = [this](Dataset&) {
        Q_NotaFiscalBeforeDelete();
    };

    Upd_ItemNotaFiscal = new UpdateSql(this);
    Upd_ItemNotaFiscal->setObjectName(QStringLiteral("Upd_ItemNotaFiscal"));
    Upd_ItemNotaFiscal->insertSql = sqlInsereItem();
    Upd_ItemNotaFiscal->modifySql = sqlAlteraItem();
    Upd_ItemNotaFiscal->deleteSql = sqlExcluiItem();
    Q_ItemNotaFiscal = new Query(this);
    Q_ItemNotaFiscal->setObjectName(QStringLiteral("Q_ItemNotaFiscal"));
    Q_ItemNotaFiscal->setSql(sqlItemNotaFiscal());
    Q_ItemNotaFiscal->setCachedUpdates(true);
    Q_ItemNotaFiscal->setUpdateObject(Upd_ItemNotaFiscal);
    Q_ItemNotaFiscal->onNewRecord = [this](Dataset&) {
        Q_ItemNotaFiscalAfterInsert();
    };
    Q_ItemNotaFiscal->afterOpen = [](Dataset& d) {
        for (const char* f : {"Unitário", "Valor Total", "BASE_CALCULO_ICMS", "VALOR_ICMS"})
            d.fieldByName(QString::fromUtf8(f))->setDisplayFormat(kFormatoDinheiro);
    };
    DBGrid_Itens->setDataset(Q_ItemNotaFiscal);

    Upd_AtestadoSanitario = new UpdateSql(this);
    Upd_AtestadoSanitario->insertSql = sqlInsereAtestado();
    Upd_AtestadoSanitario->modifySql = sqlAlteraAtestado();
    Upd_AtestadoSanitario->deleteSql = sqlExcluiAtestado();
    Q_AtestadoSanitario = new Query(this);
    Q_AtestadoSanitario->setObjectName(QStringLiteral("Q_AtestadoSanitario"));
    Q_AtestadoSanitario->setSql(sqlAtestados());
    Q_AtestadoSanitario->setCachedUpdates(true);
    Q_AtestadoSanitario->setUpdateObject(Upd_AtestadoSanitario);
    Q_AtestadoSanitario->onNewRecord = [this](Dataset&) {
        Q_AtestadoSanitarioAfterInsert();
    };
    DBGrid_Atestados->setDataset(Q_AtestadoSanitario);
    DBE_NumeroAtestado->setDataField(Q_AtestadoSanitario, QStringLiteral("NUMERO_ATESTADO"));

    // The models come from modelosDocumento(), not from the server. The dataset is open before
    // rows are appended, and the numbers go in as doubles to fit a Number field. first() brings
    // the cursor back from the last row appended before the list is attached.
    Q_modeloDocumentoFiscal = new MemoryDataset(this);
    Q_modeloDocumentoFiscal->setObjectName(QStringLiteral("Q_modeloDocumentoFiscal"));
    Q_modeloDocumentoFiscal->addField(QStringLiteral("VALOR"), FieldType::Number);
    Q_modeloDocumentoFiscal->addField(QStringLiteral("TEXTO"), FieldType::Text);
    Q_modeloDocumentoFiscal->open();
    for (const ModeloDocumento& m : modelosDocumento()) {
        Q_modeloDocumentoFiscal->append();
        Q_modeloDocumentoFiscal->fieldByName(QStringLiteral("VALOR"))->setValue(double(m.valor));
        Q_modeloDocumentoFiscal->fieldByName(QStringLiteral("TEXTO"))->setValue(QString::fromUtf8(m.texto));
        Q_modeloDocumentoFiscal->post();
    }
    Q_modeloDocumentoFiscal->first();
    DBLC_ModeloDocumento->setListSource(Q_modeloDocumentoFiscal, QStringLiteral("VALOR"),
                                        QStringLiteral("TEXTO"));

    // These names must match the SELECT of sqlNotaFiscal, quoted aliases included. The insert and
    // update use the same names as parameters, so a box bound here feeds the parameter of that
    // name where there is one.
    DBE_Numero->setDataField(Q_NotaFiscal, QStringLiteral("Número Nota Fiscal"));
    DBLC_ModeloDocumento->setDataField(Q_NotaFiscal, QStringLiteral("MODELO_DOCUMENTO_FISCAL"));
    DBCB_Especie->setDataField(Q_NotaFiscal, QStringLiteral("ESPECIE"));
    DBE_ChaveAcesso->setDataField(Q_NotaFiscal, QStringLiteral("CHAVE_ACESSO"));
    // The stamp's number and validity are joined columns with no place in the insert or update.
    // What is stored is ID_CONTROLE_TIMBRADO, which NumeroTimbradoExit finds from the number.
    DBE_NumeroTimbrado->setDataField(Q_NotaFiscal, QStringLiteral("NUMERO_TIMBRADO"));
    DBE_DataValidade->setDataField(Q_NotaFiscal, QStringLiteral("DATA_VALIDADE"));
    DBCB_FormaPagamento->setDataField(Q_NotaFiscal, QStringLiteral("FORMA_PAGAMENTO"));
    DBE_CodigoPecuarista->setDataField(Q_NotaFiscal, QStringLiteral("Código Pecuarista"));
    DBE_NomePecuarista->setDataField(Q_NotaFiscal, QStringLiteral("Pecuarista"));
    DBE_PropriedadeRural->setDataField(Q_NotaFiscal, QStringLiteral("ID_PROPRIEDADE_RURAL"));
    DBE_NomePropriedade->setDataField(Q_NotaFiscal, QStringLiteral("Propriedade Rural"));
    DBE_NaturezaOperacao->setDataField(Q_NotaFiscal, QStringLiteral("Código Natureza Operação"));
    DBE_DescricaoNatureza->setDataField(Q_NotaFiscal, QStringLiteral("Descrição Natureza Operação"));
    DBE_Serie->setDataField(Q_NotaFiscal, QStringLiteral("Serie Nota Fiscal"));
    DBE_DataEmissao->setDataField(Q_NotaFiscal, QStringLiteral("Data Emissão"));
    DBE_DataEntrada->setDataField(Q_NotaFiscal, QStringLiteral("Data Entrada"));
    DBE_ValorTotal->setDataField(Q_NotaFiscal, QStringLiteral("Valor Total"));
    DBE_BaseCalculoIcms->setDataField(Q_NotaFiscal, QStringLiteral("BASE_CALCULO_ICMS"));
    DBE_AliquotaIcms->setDataField(Q_NotaFiscal, QStringLiteral("Alíquota ICMS"));
    DBE_ValorIcms->setDataField(Q_NotaFiscal, QStringLiteral("Valor Icms"));
    DBE_ValorIcmsFrete->setDataField(Q_NotaFiscal, QStringLiteral("VALOR_ICMS_FRETE_REC_ORIGEM"));
}

QVariant TF_OrdemCompraDetalheNFP::parametro(const QString& coluna) const
{
    // Program text only: the column names below are fixed.
    return BuscaValor(QStringLiteral("tulka_pec.parametros"), coluna, QStringLiteral("codigo_empresa"),
                      CODIGO_EMPRESA);
}

bool TF_OrdemCompraDetalheNFP::paisComTimbrado() const
{
    return !m_codigoPais.isNull() && m_codigoPais.toDouble() == PaisComTimbrado;
}

void TF_OrdemCompraDetalheNFP::Q_NotaFiscalAfterOpen()
{
    m_codigoPais = ValorConfiguracao(QStringLiteral("codigo_pais_empresa"));
    if (paisComTimbrado()) {
        const QString mascara = BuscaValor(QStringLiteral("tulka_mat.nota_entrada_parametros"),
                                           QStringLiteral("mascara_numero_documento"),
                                           QStringLiteral("codigo_empresa"), CODIGO_EMPRESA)
                                    .toString();
        Field* numero = Q_NotaFiscal->fieldByName(QStringLiteral("Número Nota Fiscal"));
        numero->setDisplayFormat(mascara);
        numero->setEditMask(mascara);
        // The number box is a number box: the company's mask is how it shows the number.
        DBE_Numero->setDisplayFormat(mascara);
    }
    for (const char* f : {"Valor Total", "Valor Icms", "BASE_CALCULO_ICMS", "VALOR_ICMS_FRETE_REC_ORIGEM"})
        Q_NotaFiscal->fieldByName(QString::fromUtf8(f))->setDisplayFormat(kFormatoDinheiro);
    Q_NotaFiscal->fieldByName(QStringLiteral("CHAVE_ACESSO"))->setEditMask(kMascaraChave);
}

void TF_OrdemCompraDetalheNFP::Q_NotaFiscalAfterInsert()
{
    // The default nature of operation first: without it the invoice cannot be entered.
    const QVariant ufEmpresa = BuscaValor(QStringLiteral("tulka_fis.empresa"), QStringLiteral("uf"),
                                          QStringLiteral("codigo_empresa"), CODIGO_EMPRESA);
    // Both state codes are trimmed, so 'SP ' and 'SP' count as the same state and lead to
    // natureza_dentro_estado; different codes lead to natureza_fora_estado.
    const bool fora = ufEmpresa.toString().trimmed() != UF_PROPRIEDADE.trimmed();
    const QVariant natureza =
        parametro(fora ? QStringLiteral("natureza_fora_estado") : QStringLiteral("natureza_dentro_estado"));
    // Abort leaves before a sequence number is drawn or a field is filled, so an invoice refused
    // here uses up no id.
    if (vazio(natureza)) {
        showWarning(mensagemNaturezaNaoParametrizada(fora));
        throw Abort();
    }

    auto f = [this](const char* nome) {
        return Q_NotaFiscal->fieldByName(QString::fromUtf8(nome));
    };
    // The id is drawn now, not on saving, because the items and certificates copy it from this
    // record while the invoice may still be unsaved.
    f("ID_NOTA_FISCAL_PRODUTOR")
        ->setValue(ProximoSequencial(QStringLiteral("tulka_pec.sq_nota_fiscal_produtor")));
    f("ID_ORDEM_COMPRA_GADO")->setValue(ID_ORDEM_COMPRA_GADO);
    // A starting value: for a new invoice that may be edited, FormShow replaces it with NFP and
    // model 4.
    f("ESPECIE")->setValue(QStringLiteral("NF"));
    f("ID_RECEBIMENTO_GADO")->setValue(ID_RECEBIMENTO_GADO);
    // An order without a producer passes 0, and the code is then cleared instead of holding 0 as
    // if it were a real one.
    if (CODIGO_PECUARISTA_ORDEM != 0)
        f("Código Pecuarista")->setValue(CODIGO_PECUARISTA_ORDEM);
    else
        f("Código Pecuarista")->clear();
    f("ID_PROPRIEDADE_RURAL")->setValue(ID_PROPRIDADE_RURAL);
    f("Data Emissão")->setValue(DATA_EMISSAO);
    f("Data Entrada")->setValue(DATA_EMISSAO);
    f("Código Natureza Operação")->setValue(natureza);
    f("BASE_CALCULO_ICMS")->setValue(0.0);
    f("Alíquota ICMS")->setValue(0.0);
    f("Valor Icms")->setValue(0.0);
}

void TF_OrdemCompraDetalheNFP::Q_ItemNotaFiscalAfterInsert()
{
    auto f = [this](const char* nome) {
        return Q_ItemNotaFiscal->fieldByName(QString::fromUtf8(nome));
    };
    f("ID_ITEM_NOTA_FISCAL_PRODUTOR")
        ->setValue(ProximoSequencial(QStringLiteral("tulka_pec.sq_item_nota_fiscal_produtor")));
    f("ID_NOTA_FISCAL_PRODUTOR")
        ->setValue(Q_NotaFiscal->fieldValue(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")));
    f("BASE_CALCULO_ICMS")->setValue(0.0);
    f("ALIQUOTA_ICMS")->setValue(0.0);
    f("VALOR_ICMS")->setValue(0.0);
}

void TF_OrdemCompraDetalheNFP::Q_AtestadoSanitarioAfterInsert()
{
    Q_AtestadoSanitario->fieldByName(QStringLiteral("ID_ATESTADO_SANITARIO"))
        ->setValue(ProximoSequencial(QStringLiteral("TULKA_PEC.SQ_ATESTADO_SANITARIO")));
    Q_AtestadoSanitario->fieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"))
        ->setValue(Q_NotaFiscal->fieldValue(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")));
}

// ---- show -------------------------------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::FormShow(QObject* sender)
{
    TF_DetailGrid5::FormShow(sender);
    // Noted before anything below can cancel the record or start an edit, because the later steps
    // depend on how the form was entered.
    const bool novo = Q_NotaFiscal->state() == DatasetState::Insert;
    // There are three ways in. A record already in insert is kept and gives its id to the form. A
    // closed dataset, or an open one with a nonzero ID_NOTA_FISCAL_PRODUTOR, is opened afresh on
    // that id. An open dataset with id 0 stays on the record it is showing.
    if (!Q_NotaFiscal->isActive() || !novo) {
        if (!Q_NotaFiscal->isActive() || ID_NOTA_FISCAL_PRODUTOR != 0) {
            Q_NotaFiscal->close();
            Q_NotaFiscal->paramByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"))
                .setValue(ID_NOTA_FISCAL_PRODUTOR);
            Q_NotaFiscal->open();
        }
    } else {
        // abreItens and abreAtestados bind this member, so the id from the sequence must reach it
        // before they run.
        ID_NOTA_FISCAL_PRODUTOR =
            Q_NotaFiscal->fieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"))->asFloat();
    }
    m_codigoPais = ValorConfiguracao(QStringLiteral("codigo_pais_empresa"));
    PanelTimbrado->setVisible(paisComTimbrado());
    DBLC_ModeloDocumento->reloadList();
    abreItens();
    abreAtestados();

    // Counts the order's settlements that are closed and not cancelled; coalesce lets a null
    // cancelado count as not cancelled. count(*) returns one row even when nothing matches, so the
    // field can be read without an isEmpty test.
    const auto acerto = consulta({QStringLiteral("SELECT count(*) AS encerrados FROM tulka_pec.acerto a"),
                                  QStringLiteral(" WHERE a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO"),
                                  QStringLiteral("   AND a.encerrado = 1 AND coalesce(a.cancelado, 0) <> 1")},
                                 {{"ID_ORDEM_COMPRA_GADO", ID_ORDEM_COMPRA_GADO}});
    const bool encerrado = acerto->fieldByName(QStringLiteral("ENCERRADOS"))->asFloat() > 0;
    // An order whose receipts are closed keeps its invoices as they were closed.
    const auto recebida = consulta(
        {QStringLiteral("SELECT count(*) AS recebidas FROM tulka_pec.ordem_compra_gado o"),
         QStringLiteral(" WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO AND o.situacao = 'RE'")},
        {{"ID_ORDEM_COMPRA_GADO", ID_ORDEM_COMPRA_GADO}});
    const bool fechada = recebida->fieldByName(QStringLiteral("RECEBIDAS"))->asFloat() > 0;
    // One reason is enough to lock: a closed settlement, a received order or a form set to
    // consultation only. This has to run before the defaults below, since m_leitura ends the
    // method.
    aplicaSomenteLeitura(encerrado || fechada || m_somenteConsulta);
    if (m_leitura) {
        // Nothing of a settled or received order's document can change.
        if (Q_NotaFiscal->isEditing())
            Q_NotaFiscal->cancel();
        return;
    }

    if (novo) {
        // The server's clock dates the invoice, not the workstation's, and both dates take the
        // same reading. It replaces the DATA_EMISSAO set when the record began.
        const QDateTime agora = DataHoraServidor();
        Q_NotaFiscal->fieldByName(QStringLiteral("Data Emissão"))->setValue(agora);
        Q_NotaFiscal->fieldByName(QStringLiteral("Data Entrada"))->setValue(agora);
        Q_NotaFiscal->fieldByName(QStringLiteral("ESPECIE"))->setValue(QStringLiteral("NFP"));
        Q_NotaFiscal->fieldByName(QStringLiteral("MODELO_DOCUMENTO_FISCAL"))->setValue(4.0);
        chaveAcessoHabilitada(false);
    } else {
        // For a stored invoice the species decides: NFe is what especieDoModelo gives for model 5,
        // the one with an access key.
        chaveAcessoHabilitada(Q_NotaFiscal->fieldByName(QStringLiteral("ESPECIE"))->asString() ==
                              QLatin1String("NFe"));
        if (!Q_NotaFiscal->isEmpty())
            Q_NotaFiscal->edit();
    }
    // Counts the order's producer as already handled. With producer 120 on both the order and the
    // new invoice, PecuaristaExit below sees no change and keeps the property the order supplied,
    // instead of putting in the producer's first one.
    vPecuaristaOld = CODIGO_PECUARISTA_ORDEM;
    if (!Q_NotaFiscal->isEditing())
        return;
    // The names of the codes the invoice holds; a refusal has said why and the box keeps its code.
    guarded(this, [this] { PecuaristaExit(); });
    // Runs after PecuaristaExit because it filters by the ID_ENTIDADE set there. The calls are
    // guarded one by one, so a refused producer does not keep the property and nature names from
    // being filled.
    guarded(this, [this] { PropriedadeExit(); });
    guarded(this, [this] { NaturezaExit(); });
}

void TF_OrdemCompraDetalheNFP::cinza(QWidget* w, bool emCinza)
{
    // Starts from the widget's own palette and changes the background alone. Both colours come
    // from the form's palette, so turning grey off restores the normal one even when the widget is
    // already grey.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, emCinza ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
    w->setPalette(p);
}

void TF_OrdemCompraDetalheNFP::aplicaSomenteLeitura(bool leitura)
{
    // The wide switches come first and the exceptions after them; in another order
    // HabilitaControles could undo what the lines below set. The searches test m_leitura
    // themselves, so pressing a search key cannot change a locked invoice.
    m_leitura = leitura;
    TF_DetailGrid5::SomenteLeitura(leitura);
    for (QWidget* w : {static_cast<QWidget*>(PanelCabecalho), static_cast<QWidget*>(PanelNumero),
                       static_cast<QWidget*>(PanelTimbrado), static_cast<QWidget*>(PageControl1)})
        HabilitaControles(w, !leitura);
    // The tabs stay browsable; only what is inside them is off.
    PageControl1->setEnabled(true);
    B_Sair->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(B_Grava),
                       static_cast<QWidget*>(DBLC_ModeloDocumento)})
        w->setEnabled(!leitura);
    for (QAction* a : {Novo1, Grava1, AdicionaItem1, ModificaItem1, ExcluiItem1, Adiciona1, Modifica1,
                       Exclui1, GravaAtestado1})
        a->setEnabled(!leitura);
    for (QWidget* w :
         {static_cast<QWidget*>(DBE_Numero), static_cast<QWidget*>(DBE_Serie),
          static_cast<QWidget*>(DBE_CodigoPecuarista), static_cast<QWidget*>(DBE_PropriedadeRural),
          static_cast<QWidget*>(DBE_NaturezaOperacao), static_cast<QWidget*>(DBE_ValorTotal),
          static_cast<QWidget*>(DBE_ValorIcmsFrete)})
        cinza(w, leitura);
    // Always read-only: names, ICMS totals, the stamp's validity and the species.
    for (TDBEdit* e : {DBE_NomePecuarista, DBE_NomePropriedade, DBE_DescricaoNatureza})
        e->setReadOnly(true);
    for (TDBNumEdit* e : {DBE_BaseCalculoIcms, DBE_AliquotaIcms, DBE_ValorIcms})
        e->setReadOnly(true);
    DBE_DataValidade->setReadOnly(true);
    DBCB_Especie->setEnabled(false);
    // Unlocking the panels must not open the certificate number for typing, so it goes back to its
    // locked start.
    if (!leitura)
        atestadoEditavel(false);
}

// FormShow calls this after aplicaSomenteLeitura, so the invoice's model has the last word on the
// key box.
void TF_OrdemCompraDetalheNFP::chaveAcessoHabilitada(bool habilitada)
{
    DBE_ChaveAcesso->setEnabled(habilitada);
    cinza(DBE_ChaveAcesso, !habilitada);
}

void TF_OrdemCompraDetalheNFP::abreItens()
{
    // Closed before the id is bound, so the reopening reads the items of the current invoice and
    // drops the rows shown before.
    Q_ItemNotaFiscal->close();
    Q_ItemNotaFiscal->paramByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"))
        .setValue(ID_NOTA_FISCAL_PRODUTOR);
    Q_ItemNotaFiscal->open();
}

void TF_OrdemCompraDetalheNFP::abreAtestados()
{
    Q_AtestadoSanitario->close();
    Q_AtestadoSanitario->paramByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"))
        .setValue(ID_NOTA_FISCAL_PRODUTOR);
    Q_AtestadoSanitario->open();
    atestadoEditavel(false);
}

// ---- exits of the header's boxes ---------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::PecuaristaExit()
{
    // The fields below are written in edit or insert state; leaving the box while browsing must
    // change nothing.
    if (!Q_NotaFiscal->isEditing())
        return;
    Field* codigo = Q_NotaFiscal->fieldByName(QStringLiteral("Código Pecuarista"));
    Field* nome = Q_NotaFiscal->fieldByName(QStringLiteral("Pecuarista"));
    if (codigo->asFloat() == 0) {
        nome->clear();
        return;
    }
    // Applies the same code and type 5 condition as the subselect in the insert and update, so a
    // code accepted here resolves to an entity on saving as well.
    const auto p =
        consulta({QStringLiteral("SELECT e.id_entidade, e.nome, e.ativa FROM tulka_ven.v_entidade e"),
                  QStringLiteral(" WHERE e.codigo_entidade = :CODIGO AND e.codigo_tipo_entidade = 5"),
                  QStringLiteral(" LIMIT 1")},
                 {{"CODIGO", codigo->value()}});
    // The wrong code stays in its field for correction; the name is cleared so it does not
    // describe another producer. Abort then stops the caller, such as the exit of the box.
    if (p->isEmpty()) {
        showInformation(tr("O Código selecionado não é um pecuarista válido! "));
        nome->clear();
        throw Abort();
    }
    nome->setValue(p->fieldValue(QStringLiteral("NOME")));
    // Kept in the record for the lookups: the property search, PropriedadeExit and
    // NumeroTimbradoExit filter by it. Saving finds the entity from the code instead.
    Q_NotaFiscal->fieldByName(QStringLiteral("ID_ENTIDADE"))
        ->setValue(p->fieldValue(QStringLiteral("ID_ENTIDADE")));
    if (p->fieldByName(QStringLiteral("ATIVA"))->asFloat() == 0) {
        showError(tr("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
                     "Entidades! "));
        throw Abort();
    }
    // The property is replaced on a new invoice whose code changed. Going from 120 to 345 brings
    // in the first property of 345; leaving the box with 120 untouched keeps the chosen property,
    // and so does an existing invoice.
    if (Q_NotaFiscal->state() != DatasetState::Insert || codigo->asFloat() == vPecuaristaOld)
        return;
    // Takes the property with the lowest id as a suggestion; another can be picked through
    // PesquisaPropriedade.
    const auto pr = consulta({QStringLiteral("SELECT pr.id_propriedade_rural, pr.descricao"),
                              QStringLiteral("  FROM tulka_pec.propriedade_rural pr"),
                              QStringLiteral(" WHERE pr.id_entidade = :ID_ENTIDADE"),
                              QStringLiteral(" ORDER BY pr.id_propriedade_rural LIMIT 1")},
                             {{"ID_ENTIDADE", p->fieldValue(QStringLiteral("ID_ENTIDADE"))}});
    Field* propriedade = Q_NotaFiscal->fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"));
    Field* nomePropriedade = Q_NotaFiscal->fieldByName(QStringLiteral("Propriedade Rural"));
    // The property of the former producer is removed along with the names, or the invoice would
    // join one producer to another's farm.
    if (pr->isEmpty()) {
        showInformation(tr("Não existe Propriedade Rural cadastrada para o Pecuarista! "));
        nome->clear();
        nomePropriedade->clear();
        propriedade->clear();
        throw Abort();
    }
    propriedade->setValue(pr->fieldValue(QStringLiteral("ID_PROPRIEDADE_RURAL")));
    nomePropriedade->setValue(pr->fieldValue(QStringLiteral("DESCRICAO")));
}

void TF_OrdemCompraDetalheNFP::PropriedadeExit()
{
    if (!Q_NotaFiscal->isEditing())
        return;
    Field* propriedade = Q_NotaFiscal->fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"));
    if (propriedade->isNull())
        return;
    const auto pr = consulta({QStringLiteral("SELECT pr.descricao FROM tulka_pec.propriedade_rural pr"),
                              QStringLiteral(" WHERE pr.id_propriedade_rural = :ID_PROPRIEDADE_RURAL"),
                              QStringLiteral("   AND pr.id_entidade = :ID_ENTIDADE")},
                             {{"ID_PROPRIEDADE_RURAL", propriedade->value()},
                              {"ID_ENTIDADE", Q_NotaFiscal->fieldValue(QStringLiteral("ID_ENTIDADE"))}});
    // The producer is part of the condition, so a property of someone else finds no row. That
    // clears the description without a message while the typed code stays; an empty name is the
    // sign that code and producer do not go together.
    Q_NotaFiscal->fieldByName(QStringLiteral("Propriedade Rural"))
        ->setValue(pr->isEmpty() ? QVariant() : pr->fieldValue(QStringLiteral("DESCRICAO")));
}

void TF_OrdemCompraDetalheNFP::NaturezaExit()
{
    if (!Q_NotaFiscal->isEditing())
        return;
    const QVariant codigo = Q_NotaFiscal->fieldValue(QStringLiteral("Código Natureza Operação"));
    const QVariant nome =
        codigo.isNull() ? QVariant()
                        : BuscaValor(QStringLiteral("tulka_mat.natureza_operacao"), QStringLiteral("nome"),
                                     QStringLiteral("codigo_natureza_operacao"), codigo);
    Q_NotaFiscal->fieldByName(QStringLiteral("Descrição Natureza Operação"))->setValue(nome);
}

void TF_OrdemCompraDetalheNFP::ModeloExit()
{
    if (!Q_NotaFiscal->isEditing())
        return;
    const int modelo = Q_NotaFiscal->fieldByName(QStringLiteral("MODELO_DOCUMENTO_FISCAL"))->asInteger();
    // The species follows the model: 6 gives NF, 7 gives GTA, and an unlisted number gives NFP.
    Q_NotaFiscal->fieldByName(QStringLiteral("ESPECIE"))->setValue(especieDoModelo(modelo));
    // The box is enabled before it gets the focus, since Qt does not focus a disabled widget.
    if (modelo == ModeloNFe) {
        chaveAcessoHabilitada(true);
        DBE_ChaveAcesso->setFocus(Qt::OtherFocusReason);
    } else {
        // A key typed while the model was electronic would otherwise be saved with a model that
        // has none.
        Q_NotaFiscal->fieldByName(QStringLiteral("CHAVE_ACESSO"))->clear();
        chaveAcessoHabilitada(false);
    }
}

void TF_OrdemCompraDetalheNFP::NumeroTimbradoExit()
{
    if (!Q_NotaFiscal->isEditing())
        return;
    const QVariant numero = Q_NotaFiscal->fieldValue(QStringLiteral("NUMERO_TIMBRADO"));
    Field* id = Q_NotaFiscal->fieldByName(QStringLiteral("ID_CONTROLE_TIMBRADO"));
    Field* validade = Q_NotaFiscal->fieldByName(QStringLiteral("DATA_VALIDADE"));
    // Emptying the number removes the link to the stamp, so saving stores none.
    if (vazio(numero)) {
        id->clear();
        validade->clear();
        return;
    }
    // Looks for the number among the stamps of the invoice's producer, so ID_ENTIDADE has to be
    // filled first, by PecuaristaExit or by the loaded record. The number is trimmed because
    // sqlTimbrado compares it exactly.
    const auto t =
        consulta(sqlTimbrado(), {{"NUMERO", numero.toString().trimmed()},
                                 {"ID_ENTIDADE", Q_NotaFiscal->fieldValue(QStringLiteral("ID_ENTIDADE"))}});
    if (t->isEmpty()) {
        showError(tr("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"));
        throw Abort();
    }
    id->setValue(t->fieldValue(QStringLiteral("ID_CONTROLE_TIMBRADO")));
    validade->setValue(t->fieldValue(QStringLiteral("DATA_VALIDADE")));
}

// ---- searches ------------------------------------------------------------------------------------

void TF_OrdemCompraDetalheNFP::PesquisaPecuarista()
{
    if (!F_PesquisaGlobal5 || m_leitura)
        return;
    QVariant escolhido;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT e.codigo_entidade AS \"Entidade\", e.nome AS \"Nome\","
                                           " e.cpf_cnpj AS \"CPF/CNPJ\" FROM tulka_ven.v_entidade e"
                                           " WHERE e.codigo_tipo_entidade = 5"),
                            1, escolhido, QStringLiteral("Nome"), pgWordSearch, 3, 2);
    // A value still null means nothing was chosen; returning before edit() leaves the record
    // untouched.
    if (escolhido.isNull())
        return;
    Q_NotaFiscal->edit();
    Q_NotaFiscal->fieldByName(QStringLiteral("Código Pecuarista"))->setValue(escolhido);
    // Setting the field does not look up the name; focus goes to the code box so that leaving it
    // runs PecuaristaExit.
    DBE_CodigoPecuarista->setFocus(Qt::OtherFocusReason);
}

void TF_OrdemCompraDetalheNFP::PesquisaPropriedade()
{
    if (!F_PesquisaGlobal5 || m_leitura)
        return;
    const QString sql =
        QStringLiteral("SELECT pr.id_propriedade_rural AS \"Código\", pr.descricao AS \"Descrição\""
                       " FROM tulka_pec.propriedade_rural pr WHERE pr.id_entidade = :ID_ENTIDADE");
    // The producer travels as a bound parameter that the dialog keeps when it wraps the statement.
    F_PesquisaGlobal5->Query->setSql(sql);
    // Binding comes after setSql, which brings in the text that names the parameter. Open is given
    // the same text, so the parameter still fits.
    F_PesquisaGlobal5->Query->paramByName(QStringLiteral("ID_ENTIDADE"))
        .setValue(Q_NotaFiscal->fieldValue(QStringLiteral("ID_ENTIDADE")));
    QVariant escolhido;
    F_PesquisaGlobal5->Open(sql, 1, escolhido, QStringLiteral("Descrição"), pgWordSearch, 3, 2);
    if (escolhido.isNull())
        return;
    Q_NotaFiscal->edit();
    Q_NotaFiscal->fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->setValue(escolhido);
    DBE_PropriedadeRural->setFocus(Qt::OtherFocusReason);
}

void TF_OrdemCompraDetalheNFP::PesquisaNatureza()
{
    if (!F_PesquisaGlobal5 || m_leitura)
        return;
    QVariant escolhido;
    // Lists the operation natures with no filter by producer or state, so the choice can differ
    // from the default given to a new invoice. NaturezaExit fills the description when the box is
    // left.
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT n.codigo_natureza_operacao AS \"Código Natureza\","
                                           " n.nome AS \"Descrição\" FROM tulka_mat.natureza_operacao n"),
                            1, escolhido, QStringLiteral("Descrição"), pgWordSearch, 3, 2);
    if (escolhido.isNull())
        return;
    Q_NotaFiscal->edit();
    Q_NotaFiscal->fieldByName(QStringLiteral("Código Natureza Operação"))->setValue(escolhido);
    DBE_NaturezaOperacao->setFocus(Qt::OtherFocusReason);
}

} // namespace tulka
