/*
 * Runs the window in which one purchase order's weighings, receipts and producer invoices are
 * listed and changed. setOrdem hands it the order list, and idOrdemCompra reads the key from that
 * list's current row when a query is opened. FormShow opens the queries, while hooks set in the
 * constructor apply formats and work out from the receipts whether the order is closed. The flags
 * m_fechado and m_acertado then govern what the buttons allow. Handlers that add, change or delete
 * first compare the stored closing state with the window's through fechamentoMudou, then open an
 * editor and read the affected lists or totals again.
 */
#include "TF_RecebimentoGadoDetalhe.h"

#include "BusyWindow.h"
#include "DBGrid.h"
#include "Database.h"
#include "DatasetModel.h"
#include "DbError.h"
#include "DetalheStatements.h"
#include "Formats.h"
#include "Guarded.h"
#include "HabilitaControles.h"
#include "IntegrationSession.h"
#include "Messages.h"
#include "PesagemRegras.h"
#include "Query.h"
#include "ReceivingNotifications.h"
#include "TF_OrdemCompraDetalheNFP.h"
#include "TF_RecebimentoConferenciaDocumentacao.h"
#include "TF_RecebimentoGadoDetalhePesagem.h"
#include "TF_RecebimentoGadoDetalheRecebimento.h"
#include "TicketPrinting.h"
#include "Transaction.h"
#include "U_TULKA.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QTabWidget>
#include <libpq-fe.h>
#include <stdexcept>

namespace tulka {

// A QPointer, so it turns null by itself when the window is destroyed. Test it before use.
QPointer<TF_RecebimentoGadoDetalhe> F_RecebimentoGadoDetalhe;

namespace {
// Text of one total from the query's current row. A closed query, an empty result or a NULL gives
// a blank label rather than a 0, so "no figure" and "zero" stay distinguishable.
QString totalTexto(const Query* q, const char* field, const QString& format)
{
    if (!q->isActive() || q->isEmpty())
        return {};
    const QVariant v = q->fieldByName(QString::fromUtf8(field))->value();
    return v.isNull() ? QString() : formatFloat(format, v.toDouble());
}

// Reopens a query for a new parameter value. The value must be in place before open(), and the
// query's afterOpen hook runs again, so formats and states set there are renewed. It suits
// statements with a single parameter to set.
void abre(Query* q, const QString& param, const QVariant& value)
{
    q->close();
    q->paramByName(param).setValue(value);
    q->open();
}

} // namespace

// Attaches the query hooks and connects the buttons, menus and grids. No order is known yet, so no
// query is opened here; that waits for FormShow.
TF_RecebimentoGadoDetalhe::TF_RecebimentoGadoDetalhe(QWidget* parent) : TCF_RecebimentoGadoDetalhe(parent)
{
    setObjectName(QStringLiteral("F_RecebimentoGadoDetalhe"));

    Q_Recebimento->afterOpen = [this](Dataset&) {
        // Looked up with findField and tested, so a result without this column is accepted. The
        // closing date below is required.
        if (Field* km = Q_Recebimento->findField(QStringLiteral("KM Recebimento")))
            km->setDisplayFormat(QStringLiteral("#,0"));
        // The closing date is read from the first row and taken for the whole order. With no
        // receipts the order counts as open. The call below takes the opposite sense: true means
        // open.
        const bool fechado =
            !Q_Recebimento->isEmpty() &&
            !Q_Recebimento->valueAt(0, Q_Recebimento->fieldByName(QStringLiteral("data_fechamento"))->index())
                 .isNull();
        AtualizaSituacaoFechamento(!fechado);
    };
    // Formats live on the fields, so they are applied at each opening. The invoice number's mask
    // depends on the company and is read from its parameters.
    Q_NotaFiscal->afterOpen = [this](Dataset&) {
        for (const char* money :
             {"Valor Total", "Valor Icms", "base_calculo_icms", "valor_icms_frete_rec_origem"})
            Q_NotaFiscal->fieldByName(QString::fromUtf8(money))
                ->setDisplayFormat(QStringLiteral("###,###,##0.00"));
        Q_NotaFiscal->fieldByName(QStringLiteral("chave_acesso"))
            ->setEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
        // With this country code the number's mask comes from the company's parameter row, and no
        // row gives an empty mask. m_codigoEmpresa must be set by then, which setOrdem does before
        // FormShow opens the invoices.
        if (ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toDouble() == 5860) {
            abre(Q_NotaEntradaParametro, QStringLiteral("CODIGO_EMPRESA"), double(m_codigoEmpresa));
            const QString mascara =
                Q_NotaEntradaParametro->isEmpty()
                    ? QString()
                    : Q_NotaEntradaParametro->fieldByName(QStringLiteral("mascara_numero_documento"))
                          ->asString();
            Field* numero = Q_NotaFiscal->fieldByName(QStringLiteral("Número Nota Fiscal"));
            numero->setDisplayFormat(mascara);
            numero->setEditMask(mascara);
        }
    };
    Q_Pesagem->afterOpen = [this](Dataset&) {
        for (const char* weight : {"Peso Bruto", "Peso Líquido", "Tara"})
            Q_Pesagem->fieldByName(QString::fromUtf8(weight))->setDisplayFormat(QStringLiteral("#,0"));
        Q_Pesagem->fieldByName(QStringLiteral("Placa"))->setEditMask(QStringLiteral("LLL 0A00"));
    };
    // The ticket button depends on the current weighing's net weight, so it is evaluated again
    // whenever the current row changes.
    Q_Pesagem->afterScroll = [this](Dataset&) {
        HabilitaImpressaoTicket();
    };
    Q_Pesagem->afterInsert = [this](Dataset&) {
        Q_PesagemAfterInsert();
    };
    // A non-empty text from liquidoRecusado is the reason for refusing the net weight. The user
    // sees it, and the exception stops the row from being posted.
    Q_Pesagem->beforePost = [](Dataset& pesagem) {
        if (const QString recusa = pesagem::liquidoRecusado(pesagem); !recusa.isEmpty()) {
            showWarning(recusa, tr("Atenção"));
            throw Abort();
        }
    };

    // A plain connect is used here, so the handler wraps itself in guarded to have its exceptions
    // handled like those of the connectGuarded slots.
    auto titleClick = [this](DBGrid* grid) {
        connect(grid, &DBGrid::titleClick, this,
                [this](Field* f) { guarded(this, [&] { CliqueTitulo(f); }); });
    };
    titleClick(DBGrid3);
    titleClick(DBGrid2);

    connectGuarded(B_FecharRecebimento, &QToolButton::clicked, this,
                   [this](bool) { B_FecharRecebimentoClick(); });
    connectGuarded(SpeedButton5, &QToolButton::clicked, this, [this](bool) { SpeedButton5Click(); });
    connectGuarded(SpeedButton6, &QToolButton::clicked, this, [this](bool) { SpeedButton6Click(); });
    connectGuarded(SpeedButton7, &QToolButton::clicked, this, [this](bool) { SpeedButton7Click(); });
    connectGuarded(Adiciona3, &QAction::triggered, this, [this](bool) { SpeedButton5Click(); });
    connectGuarded(Modifica3, &QAction::triggered, this, [this](bool) { SpeedButton6Click(); });
    connectGuarded(Exclui3, &QAction::triggered, this, [this](bool) { SpeedButton7Click(); });
    // The double click tests SpeedButton5 because SpeedButton6Click has no such test of its own.
    // On a closed or settled order the double click does nothing.
    connectGuarded(DBGrid3, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (SpeedButton5->isEnabled())
            SpeedButton6Click();
    });
    // The three buttons share one handler and pass themselves along, which is how it tells adding,
    // changing and deleting apart. The menu items pass the matching button, and the grid passes
    // itself.
    for (TSpeedButton* b : {SpeedButton11, SpeedButton1, SpeedButton13})
        connectGuarded(b, &QToolButton::clicked, this, [this, b](bool) { SpeedButton11Click(b); });
    connectGuarded(Adiciona5, &QAction::triggered, this, [this](bool) { SpeedButton11Click(SpeedButton11); });
    connectGuarded(Modifica5, &QAction::triggered, this, [this](bool) { SpeedButton11Click(SpeedButton1); });
    connectGuarded(Exclui5, &QAction::triggered, this, [this](bool) { SpeedButton11Click(SpeedButton13); });
    connectGuarded(DBGrid2, &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex&) { SpeedButton11Click(DBGrid2); });
    for (TSpeedButton* b : {b_IncluiPesagem, b_AlteraPesagem, b_ExcluiPesagem})
        connectGuarded(b, &QToolButton::clicked, this, [this, b](bool) { PesagemClick(b); });
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex&) { PesagemClick(DBGrid1); });
    connectGuarded(b_ImprimeTicket, &QToolButton::clicked, this, [this](bool) { b_ImprimeTicketClick(); });
    connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this](int i) { PageControl1Change(i); });

    // Starts in the open state, before retranslate, whose caption for the closing button depends
    // on m_fechado. The first opening of the receipts replaces this with the real state.
    AtualizaSituacaoFechamento(true);
    retranslate();
}

TF_RecebimentoGadoDetalhe::~TF_RecebimentoGadoDetalhe() = default;

void TF_RecebimentoGadoDetalhe::retranslate()
{
    TCF_RecebimentoGadoDetalhe::retranslate();
    setWindowTitle(tr("Detalhes do Recebimento de Gado"));
    // Leaves before the grids below are used, should a call come when the form's widgets do not
    // exist yet.
    if (!B_FecharRecebimento)
        return;
    B_FecharRecebimento->setText(m_fechado ? tr("&Reabrir") : tr("&Fechar"));
    B_FecharRecebimento->setToolTip(m_fechado ? tr("Reabrir Recebimento Gado")
                                              : tr("Fechar Recebimento Gado"));
    // The first text of each pair is the query's field name and must match it exactly, accents
    // included. The second is the translated heading.
    DBGrid3->datasetModel()->setColumns({
        {QStringLiteral("Número Recebimento"), tr("Número")},
        {QStringLiteral("Pecuarista"), tr("Pecuarista")},
        {QStringLiteral("Propriedade Rural"), tr("Propriedade Rural")},
        {QStringLiteral("Cidade"), tr("Cidade")},
        {QStringLiteral("UF"), tr("UF")},
        {QStringLiteral("Conferente"), tr("Conferente")},
        {QStringLiteral("Transportadora"), tr("Transportadora")},
        {QStringLiteral("Razão Social"), tr("Razão Social")},
        {QStringLiteral("Placa"), tr("Placa")},
        {QStringLiteral("Cabeças"), tr("Cabeças")},
        {QStringLiteral("observacao_mostra"), tr("Observação")},
    });
    DBGrid2->datasetModel()->setColumns({
        {QStringLiteral("Número Nota Fiscal"), tr("Número")},
        {QStringLiteral("Data Emissão"), tr("Data Emissão")},
        {QStringLiteral("Pecuarista"), tr("Pecuarista")},
        {QStringLiteral("Propriedade Rural"), tr("Propriedade Rural")},
        {QStringLiteral("Valor Total"), tr("Valor Total")},
        {QStringLiteral("Valor Icms"), tr("Valor ICMS")},
    });
    DBGrid1->datasetModel()->setColumns({
        {QStringLiteral("Placa"), tr("Placa")},
        {QStringLiteral("Km Rodado"), tr("Km Rodado")},
        {QStringLiteral("Data Embarque"), tr("Data Embarque")},
        {QStringLiteral("Data Chegada"), tr("Data Chegada")},
        {QStringLiteral("Motorista"), tr("Motorista")},
        {QStringLiteral("Quantidade Bovino"), tr("Quantidade Bovino")},
        {QStringLiteral("observacao_mostra"), tr("Observação")},
    });
}

// Must be called before the window is shown. The list is borrowed, not owned: it has to outlive
// its use here, and moving its current row changes the order the next query reads.
void TF_RecebimentoGadoDetalhe::setOrdem(Query* ordens, int codigoEmpresa)
{
    MainTable = ordens;
    m_codigoEmpresa = codigoEmpresa;
    bindHeader(ordens);
}

void TF_RecebimentoGadoDetalhe::Mostra(Query* ordens, int codigoEmpresa)
{
    setOrdem(ordens, codigoEmpresa);
    exec();
}

// Asks the m_balanca callback at each call. No callback set means no value, which the caller has
// to handle.
std::optional<BalancaDaEstacao> TF_RecebimentoGadoDetalhe::balancaDaEstacao() const
{
    if (!m_balanca)
        return std::nullopt;
    return m_balanca();
}

// Key of the order on the list's current row. Without a list, or with a closed or empty one, it
// gives 0, and the queries then run with 0 instead of failing.
double TF_RecebimentoGadoDetalhe::idOrdemCompra() const
{
    if (!MainTable || !MainTable->isActive() || MainTable->isEmpty())
        return 0;
    return MainTable->fieldByName(QStringLiteral("Número Ordem Compra"))->asFloat();
}

// ---- opening -------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::FormShow(QObject* sender)
{
    // Loads the order and sets the controls. The order of steps matters: everything is enabled
    // first, the queries are opened, and the restrictions for a settled or closed order are
    // applied last, since a later enable would undo them.
    TCF_RecebimentoGadoDetalhe::FormShow(sender);
    StatusLine->clear();
    // The window serves one order after the other: start from everything usable.
    m_acertado = false;
    HabilitaControles(this, true);
    const double id = idOrdemCompra();

    abrePesagem();
    b_ImprimeTicket->setEnabled(!Q_Pesagem->isEmpty());

    // Opening the receipts also runs their afterOpen hook, which settles whether the order is
    // closed. The decisions further down rely on that.
    abreRecebimento();
    abreNotaFiscal();
    abreTotalNota();
    abreTotalRecebimento();
    abre(Q_Consulta_Acerto, QStringLiteral("ID_ORDEM_COMPRA_GADO"), id);
    abre(Q_Parametro, QStringLiteral("CODIGO_EMPRESA"), double(m_codigoEmpresa));

    // A non-zero pesagem_recebimento shows the weighing tab and starts on it. With 0, or without a
    // parameter row, the tab is hidden and the window starts on the receipts.
    const bool pesagemAParte =
        !Q_Parametro->isEmpty() &&
        Q_Parametro->fieldByName(QStringLiteral("pesagem_recebimento"))->asFloat() != 0;
    PageControl1->setTabVisible(PageControl1->indexOf(TabPesagem), pesagemAParte);
    PageControl1->setCurrentWidget(pesagemAParte ? TabPesagem : TabRecebimento);

    // Any row returned for this order means it is settled.
    const bool acertado = !Q_Consulta_Acerto->isEmpty();
    m_acertado = acertado;
    const QList<QAction*> menuItems{Adiciona3, Modifica3, Exclui3, Adiciona5, Modifica5, Exclui5};
    if (acertado) {
        // Disables everything first and then gives back the few controls needed for reading. In
        // the opposite order those would be switched off again.
        HabilitaControles(this, false);
        B_Sair->setEnabled(true);
        // Nothing changes, but everything can be looked at: the lists, and each invoice in its
        // own window, read-only.
        for (DBGrid* g : {DBGrid1, DBGrid3, DBGrid2})
            g->setEnabled(true);
        SpeedButton1->setEnabled(true);
    }
    for (QAction* a : menuItems)
        a->setEnabled(!acertado);
    // Comes after the loop over the menu items, which looks at settlement alone. On a closed but
    // unsettled order the loop enables Adiciona3 and Exclui3, and this call takes them away again.
    habilitaInclusaoExclusao();

    // On a closed order the loop below would switch the weighing and invoice buttons back on, as
    // it tests settlement alone.
    if (m_fechado)
        return;
    const bool livre = !acertado;
    if (acertado)
        B_Sair->setEnabled(true);
    for (TSpeedButton* b : {b_IncluiPesagem, b_AlteraPesagem, b_ExcluiPesagem, SpeedButton11, SpeedButton13})
        b->setEnabled(livre);
    // Stays usable on a settled order too. With SpeedButton11 disabled, SpeedButton11Click opens
    // the invoice for reading.
    SpeedButton1->setEnabled(true);
}

void TF_RecebimentoGadoDetalhe::abreRecebimento()
{
    abre(Q_Recebimento, QStringLiteral("ID_ORDEM_COMPRA"), idOrdemCompra());
}

// The totals come from their own statement, not from the rows in the grid, so they have to be read
// again after a receipt changes.
void TF_RecebimentoGadoDetalhe::abreTotalRecebimento()
{
    abre(Q_Total_Recebimento, QStringLiteral("ID_ORDEM_COMPRA"), idOrdemCompra());
    const QString format = QStringLiteral("###,##0");
    LB_TotalBoi->setText(totalTexto(Q_Total_Recebimento, "total_boi", format));
    LB_TotalVaca->setText(totalTexto(Q_Total_Recebimento, "total_vaca", format));
    LB_TotalGeral->setText(totalTexto(Q_Total_Recebimento, "total_geral", format));
    LB_PesoTotal->setText(totalTexto(Q_Total_Recebimento, "peso_total", format));
    LB_Media->setText(totalTexto(Q_Total_Recebimento, "media", format));
}

void TF_RecebimentoGadoDetalhe::abreNotaFiscal()
{
    abre(Q_NotaFiscal, QStringLiteral("ID_ORDEM_COMPRA_GADO"), idOrdemCompra());
}

void TF_RecebimentoGadoDetalhe::abreTotalNota()
{
    abre(Q_TotalNota, QStringLiteral("ID_ORDEM_COMPRA_GADO"), idOrdemCompra());
    const QString count = QStringLiteral("###,##0");
    LB_TotalNota->setText(totalTexto(Q_TotalNota, "Total Nota", count));
    LB_NotaBoi->setText(totalTexto(Q_TotalNota, "Total Boi", count));
    LB_NotaVaca->setText(totalTexto(Q_TotalNota, "Total Vaca", count));
    LB_ValorTotalGeral->setText(
        totalTexto(Q_TotalNota, "Valor Total Geral", QStringLiteral("###,###,##0.00")));
}

// This statement has two parameters and both must be set before it opens, which is why abre is not
// used.
void TF_RecebimentoGadoDetalhe::abrePesagem()
{
    Q_Pesagem->close();
    Q_Pesagem->paramByName(QStringLiteral("Id_Ordem_Compra_Gado")).setValue(idOrdemCompra());
    Q_Pesagem->paramByName(QStringLiteral("Id_Pesagem_Gado")).setValue(0.0);
    Q_Pesagem->open();
}

// True while a row of the weighings, receipts or invoices is being changed. atualizaAoVivo then
// leaves the lists alone, because reopening a query would drop the unsaved values.
bool TF_RecebimentoGadoDetalhe::emEdicao() const
{
    return Q_Pesagem->isEditing() || Q_Recebimento->isEditing() || Q_NotaFiscal->isEditing();
}

void TF_RecebimentoGadoDetalhe::atualizaAoVivo()
{
    if (!MainTable || emEdicao())
        return;
    // Each grid read again on the row it was on (its key), when that row is still there.
    auto mantendo = [](Query* q, const QString& chave, const std::function<void()>& abrir) {
        // The key is taken before the query is closed, as the row is gone afterwards. An empty
        // list gives a null key and no search is made.
        const QVariant atual = q->isActive() && !q->isEmpty() ? q->fieldByName(chave)->value() : QVariant();
        abrir();
        if (!atual.isNull())
            q->locate(chave, atual);
    };
    mantendo(Q_Pesagem, QStringLiteral("id_pesagem_gado"), [this] { abrePesagem(); });
    mantendo(Q_Recebimento, QStringLiteral("Número Recebimento"), [this] { abreRecebimento(); });
    mantendo(Q_NotaFiscal, QStringLiteral("id_nota_fiscal_produtor"), [this] { abreNotaFiscal(); });
    abreTotalNota();
    abreTotalRecebimento();
    HabilitaImpressaoTicket();
}

void TF_RecebimentoGadoDetalhe::PageControl1Change(int index)
{
    // Just the weighings are read again when their tab is selected, and not before an order has
    // been set, since this signal can also come while the form is being prepared.
    if (PageControl1->widget(index) == TabPesagem && MainTable)
        abrePesagem();
}

// A ticket needs a weighing with a net weight above 0. A new row starts with 0, so its button
// stays off until the weight is filled in.
void TF_RecebimentoGadoDetalhe::HabilitaImpressaoTicket()
{
    b_ImprimeTicket->setEnabled(Q_Pesagem->isActive() && !Q_Pesagem->isEmpty() &&
                                Q_Pesagem->fieldByName(QStringLiteral("Peso Líquido"))->asFloat() > 0);
}

// Fills a new weighing. With separate weighings it takes its own number from the sequence;
// otherwise it uses the weighing code of the current receipt, so Q_Recebimento must then be on the
// right row.
void TF_RecebimentoGadoDetalhe::Q_PesagemAfterInsert()
{
    const bool pesagemAParte =
        Q_Parametro->isActive() && !Q_Parametro->isEmpty() &&
        Q_Parametro->fieldByName(QStringLiteral("pesagem_recebimento"))->asFloat() != 0;
    Q_Pesagem->fieldByName(QStringLiteral("id_pesagem_gado"))
        ->setValue(pesagemAParte
                       ? QVariant(ProximoSequencial(QStringLiteral("TULKA_PEC.SQ_PESAGEM_GADO")))
                       : Q_Recebimento->fieldByName(QStringLiteral("Código Pesagem Gado"))->value());
    Q_Pesagem->fieldByName(QStringLiteral("id_ordem_compra_gado"))->setValue(idOrdemCompra());
    Q_Pesagem->fieldByName(QStringLiteral("Balanceiro"))->setValue(UsuarioAtual());
    for (const char* weight : {"Peso Líquido", "Peso Bruto", "Tara"})
        Q_Pesagem->fieldByName(QString::fromUtf8(weight))->setValue(0.0);
    Q_Pesagem->fieldByName(QStringLiteral("Data Chegada"))->setValue(DataHoraServidor());
    // The distance is optional: without a list or without that column, Km Rodado starts at 0.
    const Field* distancia = MainTable ? MainTable->findField(QStringLiteral("Distância Total")) : nullptr;
    Q_Pesagem->fieldByName(QStringLiteral("Km Rodado"))->setValue(distancia ? distancia->asFloat() : 0.0);
}

// ---- receipts ------------------------------------------------------------------------------

bool TF_RecebimentoGadoDetalhe::VerificaExisteEscalaAbate()
{
    // Uses a query of its own, so the lists in the window keep their rows. Any row found means the
    // order's slaughter schedule is closed.
    Query q;
    q.setSql(detalhe::escalaAbateFechadaSql());
    q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdemCompra());
    q.open();
    return !q.isEmpty();
}

// Refuses by throwing, not by a return value, so a handler that calls it first goes no further
// when the schedule is closed.
void TF_RecebimentoGadoDetalhe::recusaEscalaFechada()
{
    if (!VerificaExisteEscalaAbate())
        return;
    showError(tr("Atenção! Operação Não Permitida, Escala de Abate está Fechada!"));
    throw Abort();
}

// Runs an action and then its reload, each under its own guarded call. A return inside the action
// leaves just that lambda, so the reload still follows when the user gives up or the action is
// refused.
void TF_RecebimentoGadoDetalhe::comRecarga(const std::function<void()>& acao,
                                           const std::function<void()>& recarga)
{
    // The reload can fail as any statement can (a lost connection, "Cancelar", the time-out):
    // it runs where its failure is reported, after the action's own.
    guarded(this, acao);
    guarded(this, recarga);
}

// Receipts are added and deleted only while the order's receipts are open and it is not settled;
// a closed order's receipts are still shown, read-only.
void TF_RecebimentoGadoDetalhe::habilitaInclusaoExclusao()
{
    const bool pode = !m_fechado && !m_acertado;
    for (TSpeedButton* b : {SpeedButton5, SpeedButton7})
        b->setEnabled(pode);
    for (QAction* a : {Adiciona3, Exclui3})
        a->setEnabled(pode);
}

// Compares the stored closing state with m_fechado and returns true when they differ, after
// reloading the receipts and warning the user. For example, with the window open and the stored
// state closed, the receipts are read again and an add or delete is dropped. It costs a query per
// call.
bool TF_RecebimentoGadoDetalhe::fechamentoMudou()
{
    Query situacao;
    situacao.setSql(detalhe::situacaoFechamentoSql());
    situacao.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdemCompra());
    situacao.open();
    const bool fechado = situacao.fieldByName(QStringLiteral("fechado"))->asBoolean();
    if (fechado == m_fechado)
        return false;
    // The caption and the buttons follow what is stored; the user stays on his receipt.
    const QVariant atual = Q_Recebimento->isEmpty()
                               ? QVariant()
                               : Q_Recebimento->fieldByName(QStringLiteral("Número Recebimento"))->value();
    // Reopening runs the afterOpen hook, which brings the closing state up to date. The receipt's
    // number was taken beforehand to find the row again.
    abreRecebimento();
    if (!atual.isNull())
        Q_Recebimento->locate(QStringLiteral("Número Recebimento"), atual);
    showWarning(fechado ? tr("O recebimento desta ordem de compra já foi fechado em outra estação.")
                        : tr("O recebimento desta ordem de compra já foi reaberto em outra estação."));
    return true;
}

// The button and the menu item both come here. The enabled state is tested before fechamentoMudou,
// so no state query is made when adding is not allowed.
void TF_RecebimentoGadoDetalhe::SpeedButton5Click()
{
    recusaEscalaFechada();
    if (!SpeedButton5->isEnabled() || fechamentoMudou())
        return;
    comRecarga(
        [this] {
            QVariant conferencia;
            // Besides giving leave to add, this fills conferencia, which goes on to the editor. A
            // refusal ends the action without opening it.
            if (!PermiteIncluirRecebimento(idOrdemCompra(), this, &conferencia))
                return;
            // The check confirmed for this truck stays this receipt's until it is stored or dropped.
            const ConferenciaReservada reservada(conferencia);
            abreEditorRecebimento(Operacao::Inclui, conferencia);
        },
        [this] { abreTotalRecebimento(); });
}

// Unlike adding and deleting, this goes on when the closing state has changed, because a closed
// receipt can still be viewed.
void TF_RecebimentoGadoDetalhe::SpeedButton6Click()
{
    recusaEscalaFechada();
    if (Q_Recebimento->isEmpty())
        return;
    comRecarga(
        [this] {
            // The editor opens on the receipt as it is stored now (closed meanwhile: read-only).
            fechamentoMudou();
            // Emptiness is tested again because fechamentoMudou may have reloaded the list.
            // refreshRecord then fetches the current row, and a failure there means it can no
            // longer be opened as shown.
            if (Q_Recebimento->isEmpty() || !Q_Recebimento->refreshRecord()) {
                showWarning(tr("O registro foi alterado ou excluído por outro usuário."));
                return;
            }
            abreEditorRecebimento(Operacao::Altera);
        },
        [this] { abreTotalRecebimento(); });
}

void TF_RecebimentoGadoDetalhe::SpeedButton7Click()
{
    recusaEscalaFechada();
    if (Q_Recebimento->isEmpty() || !SpeedButton7->isEnabled() || fechamentoMudou())
        return;
    comRecarga([this] { abreEditorRecebimento(Operacao::Exclui); }, [this] { abreTotalRecebimento(); });
}

// ---- invoices ------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::SpeedButton11Click(QObject* sender)
{
    // SpeedButton11 being enabled stands for "invoices may be changed", whichever control was
    // used. On such an order the closing state is checked first, and a difference ends the click.
    if (SpeedButton11->isEnabled() && fechamentoMudou())
        return;
    if (SpeedButton11->isEnabled()) {
        comRecarga(
            [this, sender] {
                if (sender == SpeedButton11) {
                    abreEditorNotaFiscal(Operacao::Inclui);
                } else if (Q_NotaFiscal->isEmpty()) {
                    // Nothing to change or delete. This leaves the action alone, so the list and
                    // totals are still read again.
                    return;
                } else if (sender == SpeedButton13) {
                    // Throws when the invoice is referenced elsewhere, so the delete editor on the
                    // next line is not reached.
                    verificaNotaEntrada(
                        Q_NotaFiscal->fieldByName(QStringLiteral("id_nota_fiscal_produtor"))->asFloat());
                    abreEditorNotaFiscal(Operacao::Exclui);
                } else {
                    abreEditorNotaFiscal(Operacao::Altera);
                }
            },
            [this] {
                abreNotaFiscal();
                abreTotalNota();
            });
        return;
    }
    // A settled or closed order: any of them opens the current invoice, to be read.
    if (SpeedButton1->isEnabled() && !Q_NotaFiscal->isEmpty())
        abreEditorNotaFiscal(Operacao::Consulta);
}

// Looks for an entry invoice that refers to this producer invoice. No row lets the deletion go on;
// otherwise the user is told which document holds the reference and Abort is thrown.
void TF_RecebimentoGadoDetalhe::verificaNotaEntrada(double idNotaFiscalProdutor)
{
    Query q;
    q.setSql(detalhe::notaEntradaReferenciaSql());
    q.paramByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")).setValue(idNotaFiscalProdutor);
    q.open();
    if (q.isEmpty())
        return;
    auto text = [&q](const char* field) {
        return q.fieldByName(QString::fromLatin1(field))->asString();
    };
    const QDateTime entrada = q.fieldByName(QStringLiteral("data_entrada"))->asDateTime();
    // The four texts go into one arg call, which replaces the markers in a single pass, so a
    // percent sign inside a value is not taken for a marker. An invalid entry date is shown as
    // blank.
    showError(
        tr("Atenção! Operação não Permitida, esta nota de produtor esta referenciada em uma nota de "
           "suprimentos. Nota Entrada: %1 | Série: %2 | Empresa: %3 | Data Entrada: %4. Para continuar com a "
           "operação, exclua o vinculo pelo programa de Notas de Entrada. ")
            .arg(text("nota_entrada"), text("serie"), text("codigo_empresa"),
                 entrada.isValid() ? plainDateTimeText(entrada) : QString()));
    throw Abort();
}

// ---- weighings -----------------------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::PesagemClick(QObject* sender)
{
    // b_IncluiPesagem stands for the right to change weighings at all, so the grid's double click
    // is stopped by it too.
    if (!b_IncluiPesagem->isEnabled() || fechamentoMudou())
        return;
    // Runs on every way out from here, including an exception from the editor, so the ticket
    // button matches the row that is current at the end.
    const auto ticket = qScopeGuard([this] { HabilitaImpressaoTicket(); });
    if (sender == b_IncluiPesagem)
        abreEditorPesagem(Operacao::Inclui);
    else if (Q_Pesagem->isEmpty())
        return;
    else if (sender == b_ExcluiPesagem)
        abreEditorPesagem(Operacao::Exclui);
    else
        abreEditorPesagem(Operacao::Altera);
}

void TF_RecebimentoGadoDetalhe::b_ImprimeTicketClick()
{
    if (Q_Pesagem->isEmpty())
        return;
    imprimeTicketPesagem();
}

// ---- the windows this one opens ------------------------------------------------------------

void TF_RecebimentoGadoDetalhe::naoDisponivel(const QString& janela)
{
    StatusLine->setText(tr("%1 ainda não está disponível.").arg(janela));
}

// The editors work on Q_Recebimento itself, so its current row decides which receipt is changed or
// deleted. The check is handed over before the record is opened; changing and deleting pass none.
void TF_RecebimentoGadoDetalhe::abreEditorRecebimento(Operacao operacao, const QVariant& conferencia)
{
    TF_RecebimentoGadoDetalheRecebimento editor(this);
    editor.setConferencia(conferencia);
    if (operacao == Operacao::Inclui)
        editor.NovoRegistro(Q_Recebimento);
    else if (operacao == Operacao::Altera)
        editor.AlteraRegistro(Q_Recebimento);
    else
        editor.ExcluiRegistro(Q_Recebimento);
}

// A new invoice starts from the order's data, while the other operations need just its key. They
// read it from the current row, so callers must make sure that the list is not empty.
void TF_RecebimentoGadoDetalhe::abreEditorNotaFiscal(Operacao operacao)
{
    if (operacao == Operacao::Inclui) {
        auto ordem = [this](const char* field) {
            return MainTable->fieldByName(QString::fromUtf8(field));
        };
        NovaNotaFiscalProdutor nova;
        nova.codigoEmpresa = codigoEmpresa();
        nova.idOrdemCompraGado = idOrdemCompra();
        nova.codigoPecuarista = ordem("Codigo Pecuarista")->asFloat();
        // The issue date is suggested from the current receipt. Without receipts it is left as a
        // null date.
        nova.dataEmissao = Q_Recebimento->isEmpty()
                               ? QDateTime()
                               : Q_Recebimento->fieldByName(QStringLiteral("Data Emissão"))->asDateTime();
        nova.ufPropriedade = ordem("UF")->asString();
        nova.idPropriedadeRural = ordem("id_propriedade_rural")->asFloat();
        TF_OrdemCompraDetalheNFP::Incluir(this, nova);
        return;
    }
    const double nota = Q_NotaFiscal->fieldByName(QStringLiteral("id_nota_fiscal_produtor"))->asFloat();
    // Changing and reading share one call; its last argument is true for Consulta, which opens the
    // invoice for reading.
    if (operacao == Operacao::Exclui)
        TF_OrdemCompraDetalheNFP::Excluir(this, codigoEmpresa(), idOrdemCompra(), nota);
    else
        TF_OrdemCompraDetalheNFP::Alterar(this, codigoEmpresa(), idOrdemCompra(), nota,
                                          operacao == Operacao::Consulta);
}

// Opens the weighing editor on Q_Pesagem and then reads the list again itself, so PesagemClick
// needs no reload of its own.
void TF_RecebimentoGadoDetalhe::abreEditorPesagem(Operacao operacao)
{
    const auto janela = std::make_unique<TF_RecebimentoGadoDetalhePesagem>(this);
    if (operacao == Operacao::Inclui)
        janela->NovoRegistro(Q_Pesagem);
    else if (operacao == Operacao::Altera)
        janela->AlteraRegistro(Q_Pesagem);
    else
        janela->ExcluiRegistro(Q_Pesagem);
    // The rows as stored, with what the server fills in (the weighing's date, which its
    // ticket prints), on the weighing the user was on.
    if (Q_Pesagem->isEditing())
        return;
    // Taken after the editor has closed, so following an insert this is the new weighing's key and
    // the list returns to it.
    const QVariant atual = Q_Pesagem->isEmpty()
                               ? QVariant()
                               : Q_Pesagem->fieldByName(QStringLiteral("id_pesagem_gado"))->value();
    abrePesagem();
    if (atual.isValid())
        Q_Pesagem->locate(QStringLiteral("id_pesagem_gado"), atual);
}

void TF_RecebimentoGadoDetalhe::imprimeTicketPesagem()
{
    // The calculation method comes from the configuration at each print, and the ticket's values
    // are taken from the current row of Q_Pesagem. The caller has already ruled out an empty list.
    const bool metodoC = ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == "METODO_C";
    ticket::printWeighingTicket(pesagem::valoresTicket(*Q_Pesagem, metodoC), ticket::TicketOutput::Printer,
                                this);
}

} // namespace tulka
