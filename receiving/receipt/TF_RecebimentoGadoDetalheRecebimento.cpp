/*
 * Runs the window in which one receipt of a cattle purchase order is entered, on the receipt and
 * truck weighing datasets that belong to the open order. The constructor loads the order and its
 * parameters into m_contexto, which then decides which tabs, boxes and rows are used. FormShow
 * arranges the pages, opens the weighing and the items for the current receipt and sets the locks
 * last; FormClose cancels what is pending and rereads the receipts. Two separate conditions limit
 * editing: the receipt's own closing date and the order's state as escalaFechada reports it.
 */
#include "TF_RecebimentoGadoDetalheRecebimento.h"

#include "AbaPesagemRecebimento.h"
#include "AbrePesquisa.h"
#include "AvisoOutraEstacao.h"
#include "DBGrid.h"
#include "Database.h"
#include "DatasetModel.h"
#include "DbError.h"
#include "Guarded.h"
#include "HabilitaControles.h"
#include "PesagemItemStatements.h"
#include "Query.h"
#include "RecebimentoStatements.h"
#include "TF_RecebimentoGadoDetalheRecebimentoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimentoPesagem.h"
#include "TeclaPesquisa.h"
#include "Transaction.h"
#include "U_TULKA.h"
#include "UpdateSql.h"
#include "widgets/AlinhaColunas.h"
#include "widgets/FocoControle.h"
#include "widgets/SomenteLeitura.h"
#include "widgets/TDBCheckBox.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBMemo.h"
#include "widgets/TDBText.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <libpq-fe.h>
#include <memory>
#include <utility>

namespace tulka {

// A QPointer turns null by itself when its window is destroyed, so test it before use.
QPointer<TF_RecebimentoGadoDetalheRecebimento> F_RecebimentoGadoDetalheRecebimento;
QPointer<TF_RecebimentoGadoDetalheRecebimentoPesagem> F_RecebimentoGadoDetalheRecebimentoPesagem;

namespace {

using namespace recebimento;

} // namespace

// The order is read before any widget exists: carregaOrdem throws DbError for an order that is
// gone, and the window is then never built. buildForm must come before the lines that use
// abaPesagem, and before retranslate, which does little without the pages.
TF_RecebimentoGadoDetalheRecebimento::TF_RecebimentoGadoDetalheRecebimento(OrdemAberta* ordem)
    : TF_DetailGrid5(ordem->janelaOrdem()), m_ordem(ordem, ordem->janelaOrdem())
{
    setObjectName(QStringLiteral("F_RecebimentoGadoDetalheRecebimento"));
    F_RecebimentoGadoDetalheRecebimento = this;
    MainTable = ordem->recebimentos();
    m_contexto.ordem = carregaOrdem(ordem->idOrdemCompra(), ordem->codigoEmpresa());
    m_contexto.parametros = parametrosDe(*ordem->parametros());
    buildForm();
    // The board above the order hands over the workstation's scale and its date.
    abaPesagem->dataAbate = m_contexto.ordem.dataAbate.date();
    // The order's slaughter date set above is the fallback; with a scale at this workstation, the
    // date that comes with it replaces it.
    if (const auto balanca = ordem->balancaDaEstacao()) {
        abaPesagem->parametroPeriferico = balanca->parametroPeriferico;
        abaPesagem->dataAbate = balanca->dataAbate;
    }
    instalaRegras();
    // Weights typed on the "Pesagem" tab are a change of the receipt as well.
    VigiaAlteracoes(ordem->pesagens());
    retranslate();
    F_DetalheItem = new TF_RecebimentoGadoDetalheRecebimentoDetalhe(this);
}

// The receipts dataset belongs to the order, not to this window, so the handlers kept from before
// are put back on it. Nothing is done when the order has already gone.
TF_RecebimentoGadoDetalheRecebimento::~TF_RecebimentoGadoDetalheRecebimento()
{
    if (ordem()) {
        ordem()->recebimentos()->afterInsert = m_afterInsertAnterior;
        ordem()->recebimentos()->beforePost = m_beforePostAnterior;
    }
}

// Sets the lock and the look together, so that a box never appears editable while it refuses
// typing.
void TF_RecebimentoGadoDetalheRecebimento::nomeEditavel(QLineEdit* box, bool editavel)
{
    box->setReadOnly(!editavel);
    pintaComoEditavel(box, editavel);
}

// Null once the order is gone. Most methods here use the result unchecked and so need the order
// open.
Query* TF_RecebimentoGadoDetalheRecebimento::Q_Recebimento() const
{
    return ordem() ? ordem()->recebimentos() : nullptr;
}

// Returns early while the pages do not exist yet, so it may run before buildForm has made them.
void TF_RecebimentoGadoDetalheRecebimento::retranslate()
{
    TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Controle Recebimento Gado"));
    if (!PageControl1)
        return;
    // m_textos keeps each widget's source text, so a second change of language translates from the
    // source and not from the text on show.
    for (const auto& [object, source] : std::as_const(m_textos)) {
        if (auto* l = qobject_cast<QLabel*>(object))
            l->setText(tr(source));
        else if (auto* g = qobject_cast<QGroupBox*>(object))
            g->setTitle(tr(source));
        else if (auto* c = qobject_cast<QCheckBox*>(object))
            c->setText(tr(source));
    }
    alinhaColunas(m_colunasTransporte, 3);
    PageControl1->setTabText(PageControl1->indexOf(TS_Pesagem), tr("Pesagem"));
    abaPesagem->retranslate();
    PageControl1->setTabText(PageControl1->indexOf(TS_Transporte), tr("Transporte"));
    PageControl1->setTabText(PageControl1->indexOf(TS_Itens), tr("Itens Recebidos"));
    SB_IncluiItem->setText(tr("Inclui"));
    SB_AlteraItem->setText(tr("Altera"));
    SB_ExcluiItem->setText(tr("Exclui"));
    SB_IncluiItem->setToolTip(tr("Inclui Item no Controle de Recebimento do Gado"));
    SB_AlteraItem->setToolTip(tr("Altera Item no Controle de Recebimento do Gado"));
    SB_ExcluiItem->setToolTip(tr("Exclui Item no Controle de Recebimento do Gado"));
    Adiciona1->setText(tr("Adiciona"));
    Modifica1->setText(tr("Modifica"));
    Exclui1->setText(tr("Exclui"));
    // The first text of each pair is the dataset field, which must match the aliases in itemSql
    // and stays untranslated; only the heading goes through tr.
    DBG_Itens->datasetModel()->setColumns({
        {QStringLiteral("Código Espécie"), tr("Código Espécie")},
        {QStringLiteral("Espécie"), tr("Espécie")},
        {QStringLiteral("Quantidade"), tr("Quantidade")},
    });
}

// ---- opening ---------------------------------------------------------------------------------

bool TF_RecebimentoGadoDetalheRecebimento::escalaFechada()
{
    // Concerns the order, whereas recebimentoFechado concerns the single receipt. The order is
    // asked on each call and nothing is kept here; without an order the answer is false.
    return ordem() && ordem()->VerificaExisteEscalaAbate();
}

// A receipt is closed once data_fechamento is filled. A dataset that is not open, or has no
// current row, counts as not closed.
bool TF_RecebimentoGadoDetalheRecebimento::recebimentoFechado() const
{
    Query* r = Q_Recebimento();
    return r && r->isActive() && r->currentRow() >= 0 &&
           !r->fieldByName(QStringLiteral("data_fechamento"))->isNull();
}

// The order of steps matters: the weighing and items are opened before the checks and names, and
// the locks come at the end because earlier steps enable some of the same controls.
void TF_RecebimentoGadoDetalheRecebimento::FormShow(QObject* sender)
{
    TF_DetailGrid5::FormShow(sender);
    // Lifts a lock left by an earlier showing; a closed receipt gets it again at the end.
    SomenteLeitura(false);
    StatusLine->clear();
    // Reopened at each showing so that the employee's permissions are read afresh.
    Q_Funcionario->close();
    Q_Funcionario->open();
    Query* r = Q_Recebimento();
    const Parametros& p = m_contexto.parametros;
    // Any value but 0 means the truck is weighed apart from the receipt; 0 means inside it,
    // through abrePesagemPropria.
    const bool aParte = p.pesagemRecebimento != 0;
    // Keeps the page control from announcing the page changes made here, until the method ends.
    // The tab bar itself is not blocked, so the pages still follow their tabs when these move.
    const QSignalBlocker quiet(PageControl1);
    if (aParte) {
        PageControl1->tabBar()->moveTab(PageControl1->indexOf(TS_Itens), 0);
        PageControl1->tabBar()->moveTab(PageControl1->indexOf(TS_Transporte), 1);
        PageControl1->setCurrentWidget(TS_Itens);
    } else {
        PageControl1->tabBar()->moveTab(PageControl1->indexOf(TS_Pesagem), 0);
        if (m_contexto.ordem.pesarBalanca == 1)
            PageControl1->setCurrentWidget(TS_Pesagem);
        else
            PageControl1->setCurrentWidget(TS_Transporte);
    }
    // The page was chosen above, so the tab hidden here is never the current one. With weighing
    // inside the receipt and pesarBalanca 0, for example, the window opens on Transporte and
    // Pesagem is hidden.
    PageControl1->setTabVisible(PageControl1->indexOf(TS_Pesagem),
                                !aParte && m_contexto.ordem.pesarBalanca == 1);
    P_Pesagem->setVisible(aParte);
    // With the truck weighed apart its transport data comes from that weighing, but where the
    // vehicle must be identified the save asks for the plate, its state and the driver, which
    // the weighing does not all carry: the clerk needs their boxes.
    P_TransporteCompleto->setVisible(!aParte || p.informarVeiculoPonto1 != 0);
    L_TempoViagemCabecalho->setVisible(aParte);
    DBE_TempoViagemCabecalho->setVisible(aParte);
    // Set by hand, since the blocked signals could not report the page now showing.
    m_abaAnterior = PageControl1->currentIndex();
    abrePesagemPropria();
    abreItens();
    // Followed from here, whatever the checks below refuse: the window is open all the same.
    if (ordem())
        L_AvisoOutraEstacao->vigia(Database::byName(r->databaseName()), ordem()->codigoEmpresa(),
                                   m_contexto.ordem.id, r);

    // They fill the names; a refusal was shown and the window opens all the same.
    for (auto handler : {&TF_RecebimentoGadoDetalheRecebimento::CodigoPecuaristaExit,
                         &TF_RecebimentoGadoDetalheRecebimento::CodigoPropriedadeExit}) {
        try {
            (this->*handler)();
        } catch (const Abort&) {
        }
    }
    const bool fechada = escalaFechada();
    const bool permiteNulo = ValorConfiguracao(QStringLiteral("permite_pecuarista_nulo_oc")).toInt() == 1;
    DBCB_FornecedorDiferente->setVisible(permiteNulo && !fechada);
    // Comes after abrePesagemPropria, so the weighing row is already in place when the tab opens.
    abaPesagem->abre(PageControl1->isTabVisible(PageControl1->indexOf(TS_Pesagem)));
    Numero = 0;
    // Taken from the server, so a wrong workstation clock does not matter.
    Data = DataHoraServidor();
    const bool brasil = ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 55;
    // In the Brazilian mask the fifth character may be a letter or a digit, which admits both
    // ABC1234 and ABC1D23; elsewhere it is three letters and three digits. The 0 in the second
    // part leaves the blank out of the stored value, so "ABC 1D23" is kept as "ABC1D23".
    r->fieldByName(QStringLiteral("Placa"))
        ->setEditMask(brasil ? QStringLiteral("LLL 0A00;0;_") : QStringLiteral("LLL 000;0;_"));
    // The ERP's leading "!" (blanks kept at the left) is not understood by the mask
    // conversion, which would store it as a literal character; the rest of the mask is kept.
    r->fieldByName(QStringLiteral("tempo_viagem"))->setEditMask(QStringLiteral("90:00;1;_"));
    nomeEditavel(DBE_Motorista, vazioOuZero(r->fieldByName(QStringLiteral("codigo_motorista"))->value()));
    HabilitaFornecedorDiferente(r->fieldByName(QStringLiteral("pecuarista_principal"))->asFloat() == 1);
    VerificaVeiculo();
    // Follows HabilitaFornecedorDiferente because both set the supplier panel and its check box,
    // and for a closed receipt this lock must win.
    HabilitaEdicao(!recebimentoFechado());
    B_Novo->setEnabled(!fechada);
    Novo1->setEnabled(!fechada);
    // Has to come after HabilitaEdicao, which makes the issue date editable whenever the receipt
    // itself is open.
    if (fechada) {
        DBE_DataEmissao->setReadOnly(true);
        nomeEditavel(DBE_DataEmissao, false);
    }
    // A closed receipt is shown, never stored: its truck weighing neither.
    if (recebimentoFechado()) {
        SomenteLeitura(true);
        if (ordem() && ordem()->pesagens()->isEditing())
            ordem()->pesagens()->cancel();
    }
}

// Brings the weighing dataset to the row of the current receipt and leaves it in insert or edit,
// ready for typing. Does nothing when the truck is weighed apart. Pending changes of the previous
// row are dropped first.
void TF_RecebimentoGadoDetalheRecebimento::abrePesagemPropria()
{
    if (m_contexto.parametros.pesagemRecebimento != 0 || !ordem())
        return;
    Query* r = Q_Recebimento();
    Query* pesagem = ordem()->pesagens();
    pesagem->cancelUpdates();
    pesagem->close();
    pesagem->paramByName(QStringLiteral("Id_Ordem_Compra_Gado")).setValue(m_contexto.ordem.id);
    // A receipt kept without its weighing gets one now, or the weighing row would have no key.
    if (r->isEditing() && vazioOuZero(r->fieldByName(QStringLiteral("Código Pesagem Gado"))->value()))
        r->fieldByName(QStringLiteral("Código Pesagem Gado"))
            ->setValue(ProximoSequencial(QStringLiteral("TULKA_PEC.SQ_PESAGEM_GADO")));
    // Read only after the step above, so that a number just drawn from the sequence is the one
    // used.
    const QVariant codigo = r->fieldByName(QStringLiteral("Código Pesagem Gado"))->value();
    // A blank code is bound as -1 instead of Null; the query then opens without a matching row and
    // the insert below follows.
    pesagem->paramByName(QStringLiteral("Id_Pesagem_Gado"))
        .setValue(vazio(codigo) ? -1.0 : codigo.toDouble());
    pesagem->open();
    // A closed receipt keeps its weighing row for display only, neither inserted nor edited.
    if (recebimentoFechado())
        return;
    // A new receipt, or one whose weighing row is not found, gets a new row; otherwise the
    // existing one is edited.
    if (r->state() == DatasetState::Insert || pesagem->isEmpty())
        pesagem->insert();
    else
        pesagem->edit();
}

// Brings the window in line after the receipt was reloaded and returns the message to show. If the
// receipt no longer exists, the given message is returned and nothing is reopened. If the reloaded
// row turns out to be closed, the window is locked and a message saying so replaces the given one.
QString TF_RecebimentoGadoDetalheRecebimento::RegistroRecarregado(bool existe, const QString& mensagem)
{
    if (!existe)
        return mensagem;
    // What was typed into the receipt's truck weighing and its items goes with the rest.
    if (Q_Item->isActive())
        Q_Item->cancelUpdates();
    abreItens();
    abrePesagemPropria();
    if (!recebimentoFechado())
        return mensagem;
    HabilitaEdicao(false);
    SomenteLeitura(true);
    return tr("O recebimento %1 foi fechado em outra estação e não pode mais ser alterado; nada foi gravado.")
        .arg(Q_Recebimento()->fieldByName(QStringLiteral("Número Recebimento"))->asString());
}

// The query is closed first so that it runs again with the current receipt's number; it needs the
// receipts dataset to be on the right row.
void TF_RecebimentoGadoDetalheRecebimento::abreItens()
{
    Q_Item->close();
    Q_Item->paramByName(QStringLiteral("ID_RECEBIMENTO_GADO"))
        .setValue(Q_Recebimento()->fieldByName(QStringLiteral("Número Recebimento"))->value());
    Q_Item->open();
}

// The base class may refuse the closing by setting None; the window then stays up, so nothing
// below may be torn down.
void TF_RecebimentoGadoDetalheRecebimento::FormClose(CloseAction& action)
{
    TF_DetailGrid5::FormClose(action);
    if (action == CloseAction::None)
        return;
    L_AvisoOutraEstacao->para();
    abaPesagem->fecha();
    if (ordem() && ordem()->pesagens()->isEditing())
        ordem()->pesagens()->cancel();
    Query* r = Q_Recebimento();
    if (r->isEditing())
        r->cancel();
    // Noted after the cancel, so a receipt that was being inserted and is now dropped does not
    // lend its number.
    const QVariant atual =
        r->isEmpty() ? QVariant() : r->fieldByName(QStringLiteral("Número Recebimento"))->value();
    // Reopening rereads the receipts from the database; since that loses the position, the noted
    // number is looked up again.
    r->close();
    r->open();
    if (!atual.isNull())
        r->locate(QStringLiteral("Número Recebimento"), atual);
}

// Where the weighing tab is on show the current page is kept; otherwise a new receipt starts on
// Transporte.
void TF_RecebimentoGadoDetalheRecebimento::B_NovoClick()
{
    TF_DetailGrid5::B_NovoClick();
    if (!PageControl1->isTabVisible(PageControl1->indexOf(TS_Pesagem)))
        PageControl1->setCurrentWidget(TS_Transporte);
}

// ---- the different supplier ------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::DBCB_FornecedorDiferenteClick()
{
    HabilitaFornecedorDiferente(DBCB_FornecedorDiferente->isChecked());
}

// Ticked, it opens the supplier boxes and leaves their values alone. Unticked during editing, it
// puts back the supplier fixed on the order or, failing that, the order's own producer and
// property: idPropriedadeReceb 0 or Null takes the order's own, 812 takes the fixed one.
void TF_RecebimentoGadoDetalheRecebimento::HabilitaFornecedorDiferente(bool marcado)
{
    Query* r = Q_Recebimento();
    HabilitaControles(P_Fornecedor, marcado);
    // The names follow their codes.
    nomeEditavel(DBE_Pecuarista, false);
    nomeEditavel(DBE_Propriedade, false);
    const Ordem& o = m_contexto.ordem;
    if (!marcado && r->isEditing()) {
        const bool fixo = o.temFornecedorFixo();
        r->fieldByName(QStringLiteral("Código Pecuarista"))
            ->setValue(fixo ? o.codigoEntidadeReceb : o.codigoPecuarista);
        r->fieldByName(QStringLiteral("Código Propriedade Rural"))
            ->setValue(fixo ? o.idPropriedadeReceb : o.idPropriedade);
        // Setting the fields from code does not leave the boxes, so the exit handlers are called
        // here to refresh the names, the producer before the property.
        CodigoPecuaristaExit();
        CodigoPropriedadeExit();
    }
    // Once the order has a fixed supplier, the choice can no longer be changed from a receipt.
    DBCB_FornecedorDiferente->setEnabled(!escalaFechada() && !o.temFornecedorFixo());
}

// ---- editing lock --------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::HabilitaEdicao(bool aberto)
{
    // The argument speaks for the receipt and fechada for the order: transport boxes and searches
    // follow the receipt alone, while including or excluding items needs both to be open.
    const bool fechada = escalaFechada();
    const QList<QLineEdit*> edits{DBE_DataEmissao,    DBE_CodigoPesagem, DBE_TempoViagemCabecalho,
                                  DBE_Transportadora, DBE_Motorista,     DBE_Placa,
                                  DBE_UFPlaca,        DBE_CodigoFrota,   DBE_MeioTransporte,
                                  DBE_Embarque,       DBE_Chegada,       DBE_TempoViagem,
                                  DBE_Minuta,         DBE_KmRecebimento, DBE_CodigoMotorista};
    for (QLineEdit* e : edits) {
        // The driver's name too: opened, it is editable until its code is left again.
        e->setReadOnly(!aberto);
        nomeEditavel(e, aberto);
    }
    DBM_Observacao->setReadOnly(!aberto);
    abaPesagem->habilita(aberto);
    for (TSpeedButton* b : {SB_Pesagem, SB_Transportadora, SB_Motorista, SB_TipoFrota})
        b->setEnabled(aberto);
    // Locking also shuts the supplier panel; unlocking frees only the check box, because whether
    // the panel opens depends on its tick and is decided by HabilitaFornecedorDiferente.
    if (!aberto) {
        DBCB_FornecedorDiferente->setEnabled(false);
        HabilitaControles(P_Fornecedor, false);
    } else {
        DBCB_FornecedorDiferente->setEnabled(!fechada && !m_contexto.ordem.temFornecedorFixo());
    }
    SB_IncluiItem->setEnabled(aberto && !fechada);
    SB_ExcluiItem->setEnabled(aberto && !fechada);
}

// ---- searches ------------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::pesquisa(TDBEdit* box, const char* field, const QString& sql,
                                                    const QString& title, int defaultOperator,
                                                    int defaultColumn)
{
    Query* r = Q_Recebimento();
    // Checked here as well as on the buttons, so a search can never write into a box the user may
    // not type in.
    if (!r->isEditing() || box->isReadOnly())
        return;
    // A Null result means nothing was chosen, and the field keeps its value.
    const QVariant result = abrePesquisa(this, sql, title, 1, defaultOperator, defaultColumn);
    if (result.isNull())
        return;
    // The name is converted from UTF-8 because field names carry accents, such as "Código
    // Pecuarista".
    r->fieldByName(QString::fromUtf8(field))->setValue(result);
    box->setFocus(Qt::OtherFocusReason);
    // The chosen code goes through the same exit handler as a typed one, called directly because
    // the focus stays in the box.
    if (ExitControl::of(box)->OnExit)
        ExitControl::of(box)->OnExit(box);
}

} // namespace tulka
