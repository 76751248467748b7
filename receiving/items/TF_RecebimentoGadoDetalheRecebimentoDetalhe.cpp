/*
 * Runs the editor of one receipt line and its pens, joining three things that are stored
 * separately: the item in MainTable, the pen rows in Q_Curral and the order's lot number in
 * NumEditLote. Showing the window loads the pens and the lot number and decides what may be
 * changed, from the receipt's state and the slaughter schedule. A pen needs a stored item, so the
 * item is saved and reopened for editing before a pen is appended. Posting or deleting a pen fires
 * Q_Curral's handlers, which write it at once. Closing compares the stored pens with the item's
 * head count before it stores the lot number.
 */
#include "TF_RecebimentoGadoDetalheRecebimentoDetalhe.h"

#include "DBGrid.h"
#include "Database.h"
#include "Guarded.h"
#include "HabilitaControles.h"
#include "ItemCurralRegras.h"
#include "ItemCurralStatements.h"
#include "ItemRecebimentoComum.h"
#include "OrdemAberta.h"
#include "Query.h"
#include "TeclaPesquisa.h"
#include "Transaction.h"
#include "U_TULKA.h"
#include "widgets/SomenteLeitura.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TNumEdit.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QStyle>

namespace tulka {

namespace {

using namespace itemcurral;

std::optional<double> soma(const Query& q, const char* campo)
{
    const QVariant v = q.fieldByName(QLatin1String(campo))->value();
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

} // namespace

// The receipt must not be null, as it is used already in the initializer list. Later methods test
// m_recebimento before each use, because the window above can be gone by then.
TF_RecebimentoGadoDetalheRecebimentoDetalhe::TF_RecebimentoGadoDetalheRecebimentoDetalhe(
    RecebimentoAberto* recebimento)
    : TCF_OrdemCompraRecebimentoItem(recebimento->janelaRecebimento()),
      m_recebimento(recebimento, recebimento->janelaRecebimento())
{
    setObjectName(QStringLiteral("F_RecebimentoGadoDetalheRecebimentoDetalhe"));
    setWindowTitle(tr("Itens do Recebimento Gado"));
    // This is the receipt editor's own item query, not a copy: edits and saves made here act on
    // the list shown there.
    MainTable = recebimento->itens();
    bindItem(recebimento->itens());
    // F3 in a code box presses its search button while it is enabled.
    for (auto [box, button] : {std::pair{DBE_CodigoEspecie, SB_Especie}, std::pair{DBE_CodigoRaca, SB_Raca}})
        new TeclaPesquisa(box, [button = QPointer<TSpeedButton>(button)] {
            // The QPointer turns null when the button is destroyed, so a late key press finds no
            // dangling pointer.
            if (button && button->isEnabled())
                button->click();
        });

    ExitControl::of(DBE_CodigoEspecie)->OnExit = [this](QWidget*) {
        DBE_CodigoEspecieExit();
    };
    ExitControl::of(DBE_CodigoRaca)->OnExit = [this](QWidget*) {
        DBE_CodigoRacaExit();
    };
    connectGuarded(SB_Especie, &QToolButton::clicked, this, [this](bool) { SB_EspecieClick(); });
    connectGuarded(SB_Raca, &QToolButton::clicked, this, [this](bool) { SB_RacaClick(); });
    connectGuarded(SB_IncluiCurral, &QToolButton::clicked, this, [this](bool) { SB_IncluiCurralClick(); });
    connectGuarded(SB_AlteraCurral, &QToolButton::clicked, this, [this](bool) { SB_AlteraCurralClick(); });
    connectGuarded(SB_ExcluiCurral, &QToolButton::clicked, this, [this](bool) { SB_ExcluiCurralClick(); });
    connectGuarded(SB_ConfirmaCurral, &QToolButton::clicked, this,
                   [this](bool) { SB_ConfirmaCurralClick(); });
    connectGuarded(DBG_Curral, &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex&) { SB_AlteraCurralClick(); });
    // SB_IncluiCurralClick does not test its button, so the menu action has to, or it would add a
    // pen while the button is disabled.
    connectGuarded(Adiciona1, &QAction::triggered, this, [this](bool) {
        if (SB_IncluiCurral->isEnabled())
            SB_IncluiCurralClick();
    });
    connectGuarded(Exclui1, &QAction::triggered, this, [this](bool) {
        if (SB_ExcluiCurral->isEnabled())
            SB_ExcluiCurralClick();
    });

    // The work hangs on the dataset's events and not on the buttons, so a post is stored the same
    // way whether it comes from the confirm button, from adding another pen or from closing the
    // window.
    Q_Curral->afterInsert = [this](Dataset&) {
        Q_CurralAfterInsert();
    };
    Q_Curral->afterPost = [this](Dataset&) {
        Q_CurralAfterPost();
    };
    Q_Curral->afterDelete = [this](Dataset&) {
        Q_CurralAfterDelete();
    };
    // Whether a pen may be deleted depends on the current row, so it is worked out again on each
    // move and after each opening.
    Q_Curral->afterScroll = [this](Dataset&) {
        habilitaExclusao();
    };
    Q_Curral->afterOpen = [this](Dataset&) {
        habilitaExclusao();
    };
}

// ---- context ----------------------------------------------------------------------------------

bool TF_RecebimentoGadoDetalheRecebimentoDetalhe::recebimentoAberto() const
{
    // Everything doubtful counts as closed: no receipt window, an inactive list or no current row.
    // Only a current row with a null data_fechamento leaves the item open to changes.
    Query* r = m_recebimento ? m_recebimento->Q_Recebimento() : nullptr;
    return r && r->isActive() && r->currentRow() >= 0 &&
           r->fieldByName(QStringLiteral("data_fechamento"))->isNull();
}

double TF_RecebimentoGadoDetalheRecebimentoDetalhe::idOrdem() const
{
    // Without the receipt window the key is 0, and the queries of this window are then bound to 0.
    return m_recebimento ? m_recebimento->idOrdemDoRecebimento() : 0;
}

QString TF_RecebimentoGadoDetalheRecebimentoDetalhe::tipoLoteAbate() const
{
    OrdemAberta* ordem = m_recebimento ? m_recebimento->ordemDoRecebimento() : nullptr;
    Query* parametro = ordem ? ordem->parametros() : nullptr;
    // An empty type is returned when the order's window or its parameter row is missing, so
    // callers must accept an empty string.
    if (!parametro || !parametro->isActive() || parametro->isEmpty())
        return {};
    return parametro->fieldByName(QStringLiteral("tipo_lote_abate"))->asString().trimmed();
}

// ---- opening ---------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::FormShow(QObject* sender)
{
    TCF_OrdemCompraRecebimentoItem::FormShow(sender);
    const bool aberto = recebimentoAberto();
    // A closed receipt's item is shown, never stored.
    SomenteLeitura(!aberto);
    // The panels are switched as a whole first; the lot box and the schedule block below then set
    // single controls, so they must stay after these two lines.
    HabilitaControles(P_Topo, aberto);
    HabilitaControles(GB_Alocacao, aberto);
    // abreCurrais closes the query, so a row still being edited is posted, and with that stored,
    // before the pens are read again.
    if (Q_Curral->isEditing())
        SB_ConfirmaCurralClick();
    abreCurrais();

    // Only the presence of a row matters here; together with the lot type it decides whether the
    // lot number can be typed.
    Query carcaca;
    carcaca.setSql(carcacaOrdemSql());
    carcaca.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdem());
    carcaca.open();
    const bool loteEditavel = numeroLoteEditavel(tipoLoteAbate(), !carcaca.isEmpty());
    NumEditLote->setEnabled(loteEditavel);
    pintaComoEditavel(NumEditLote, loteEditavel);

    Query local;
    local.setSql(localRecebimentoSql());
    local.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdem());
    local.open();
    // With no row for the order the caption is empty, which setCaptionLocal shows as the standard
    // "Local".
    setCaptionLocal(local.isEmpty()
                        ? QString()
                        : local.fieldByName(QStringLiteral("local_recebimento_animais"))->asString());

    // The box and lote_old start from the same stored number, so a later difference between them
    // is what the user typed.
    lote_old = BuscaNumeroLote();
    NumEditLote->setValue(lote_old);

    OrdemAberta* ordem = m_recebimento ? m_recebimento->ordemDoRecebimento() : nullptr;
    m_escalaFechada = ordem && ordem->VerificaExisteEscalaAbate();
    if (m_escalaFechada) {
        // The delete button and Exclui1 are missing from this list on purpose of order:
        // habilitaExclusao sets them right after, using the flag just stored.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 DBE_CodigoRaca, SB_Raca, DBE_CodigoEspecie, SB_Especie, DBE_Quantidade, NumEditLote,
                 P_EdicaoCurral, SB_AlteraCurral, SB_ConfirmaCurral, B_Novo, SB_IncluiCurral})
            w->setEnabled(false);
        Novo1->setEnabled(false);
        Adiciona1->setEnabled(false);
    }
    // Opening the pens above has already run this once, but with the earlier value of
    // m_escalaFechada; it must run again now that the flag is current.
    habilitaExclusao();
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::abreCurrais()
{
    // The query is closed and opened again so that it runs with the key of MainTable's current
    // item. Opening also fires afterOpen, which refreshes the delete button.
    Q_Curral->close();
    Q_Curral->paramByName(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO"))
        .setValue(MainTable->fieldByName(QStringLiteral("id_item_recebimento_gado"))->value());
    Q_Curral->open();
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::habilitaExclusao()
{
    // The field is read only when there is a current pen; otherwise the carcass count is 0 and the
    // test below refuses deletion anyway, as there is no row.
    const double carcacas = Q_Curral->isActive() && !Q_Curral->isEmpty()
                                ? Q_Curral->fieldByName(QStringLiteral("carcaca_pesagem"))->asFloat()
                                : 0;
    const bool pode = Q_Curral->isActive() && !Q_Curral->isEmpty() &&
                      podeExcluirCurral(recebimentoAberto(), carcacas, m_escalaFechada);
    SB_ExcluiCurral->setEnabled(pode);
    Exclui1->setEnabled(pode);
}

// ---- lot number --------------------------------------------------------------------------------

double TF_RecebimentoGadoDetalheRecebimentoDetalhe::BuscaNumeroLote()
{
    Query q;
    q.setSql(numeroLoteSql());
    q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdem());
    q.open();
    // An order without a lot row gives 0, the same value the box then shows.
    return q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("numero_lote"))->asFloat();
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::atualizarNumeroLote()
{
    // gravaNumeroLote decides from the lot type, the typed number and the last stored one whether
    // there is anything to write; if not, no transaction is started.
    const double numero = NumEditLote->value();
    if (!gravaNumeroLote(tipoLoteAbate(), numero, lote_old))
        return;
    Database& db = Database::byName(MainTable->databaseName());
    Transaction t(db);
    Query q;
    q.setSql(atualizaNumeroLoteSql());
    q.paramByName(QStringLiteral("NUMERO_LOTE")).setValue(numero);
    q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdem());
    q.execSql();
    t.commit();
    // Moves only after the commit. With 12 stored and 15 typed, lote_old becomes 15 once the write
    // is through; if the write throws it stays 12, and the next call still sees a change.
    lote_old = numero;
}

// ---- species and breed ----------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::DBE_CodigoEspecieExit()
{
    if (MainTable->isEditing())
        itemrecebimento::saiEspecie(*MainTable);
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::DBE_CodigoRacaExit()
{
    itemrecebimento::saiRaca(*MainTable);
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::SB_EspecieClick()
{
    itemrecebimento::escolheEspecie(this, DBE_CodigoEspecie, *MainTable);
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::SB_RacaClick()
{
    itemrecebimento::escolheRaca(this, DBE_CodigoRaca, *MainTable);
}

// ---- pens --------------------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::gravaItemEContinua()
{
    // The exit handlers work on MainTable, so they run before Grava stores it. Altera then puts
    // the item back into editing and the window goes on with it.
    ExecutaOnExit();
    Grava();
    Altera();
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::SB_IncluiCurralClick()
{
    // Only one pen row can be in edit at a time, so the one in progress is posted and stored
    // before another is appended.
    if (Q_Curral->isEditing())
        SB_ConfirmaCurralClick();
    // The pens hang on a stored item; a refused save has told why already.
    try {
        ExecutaOnExit();
        Grava();
    } catch (...) {
        return;
    }
    Altera();
    if (!Q_Curral->isActive())
        abreCurrais();
    // Appending fires Q_CurralAfterInsert, which fills the row's key, its link to the item and its
    // starting counts before the user types anything.
    Q_Curral->append();
    DBE_Local->setFocus(Qt::OtherFocusReason);
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::SB_AlteraCurralClick()
{
    // A double-click on the grid comes straight here, so the state of the row editor is tested
    // too: it is disabled once the schedule exists.
    if (!Q_Curral->isActive() || Q_Curral->isEmpty() || !P_EdicaoCurral->isEnabled())
        return;
    if (!Q_Curral->isEditing())
        Q_Curral->edit();
    DBE_Local->setFocus(Qt::OtherFocusReason);
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::SB_ConfirmaCurralClick()
{
    // Doing nothing outside of editing lets other methods call this freely. By default in Qt a
    // click on a tool button does not take the focus, so the box being typed in may not have
    // passed on its text; that is why it is committed below before the post.
    if (!Q_Curral->isEditing())
        return;
    // What is being typed in the row editor belongs to the row.
    if (QWidget* w = focusWidget(); w && P_EdicaoCurral->isAncestorOf(w))
        if (ExitControl* c = ExitControl::of(w))
            c->commitPending();
    Q_Curral->post();
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::SB_ExcluiCurralClick()
{
    if (!SB_ExcluiCurral->isEnabled() || Q_Curral->isEmpty())
        return;
    if (Q_Curral->isEditing())
        Q_Curral->cancel();
    // A new item is stored before the question is asked, so it stays stored even when the user
    // answers no.
    if (MainTable->state() == DatasetState::Insert)
        gravaItemEContinua();
    if (askQuestion(IDS_0(), MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // This takes the row out of the cached dataset; Q_CurralAfterDelete then carries the deletion
    // to the database.
    Q_Curral->deleteRecord();
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::Q_CurralAfterInsert()
{
    Q_Curral->fieldByName(QStringLiteral("id_lote_abate_curral"))
        ->setValue(ProximoSequencial(QStringLiteral("tulka_pec.sq_lote_abate_curral")));
    Q_Curral->fieldByName(QStringLiteral("id_item_recebimento_gado"))
        ->setValue(MainTable->fieldByName(QStringLiteral("id_item_recebimento_gado"))->value());
    Q_Curral->fieldByName(QStringLiteral("situacao"))->setValue(QStringLiteral("C"));
    // The live count is left out, so the user has to supply it, while the other three can stay at
    // 0.
    for (const char* campo : {"quantidade_morto", "quantidade_rejeitado", "quantidade_emergencia"})
        Q_Curral->fieldByName(QLatin1String(campo))->setValue(0.0);
    // A new pen takes the tracked mark from the order, or 0 when the query finds none; the user
    // can still change it in the row editor.
    Query q;
    q.setSql(rastreadoOrdemSql());
    q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdem());
    q.open();
    Q_Curral->fieldByName(QStringLiteral("rastreado"))
        ->setValue(q.isEmpty() ? 0.0 : q.fieldByName(QStringLiteral("rastreado"))->asFloat());
}

// A pen row is stored as soon as it is posted, with its slaughter lot's situation, in one
// transaction; a failure leaves the row pending in the grid, as the user typed it.
void TF_RecebimentoGadoDetalheRecebimentoDetalhe::Q_CurralAfterPost()
{
    // The pens are counted against the item's stored head count: a count typed for the item
    // is stored first, so it backs the pens and cannot be dropped after them.
    if (MainTable->state() == DatasetState::Edit && RegistroAlterado(MainTable)) {
        // Grava ends the editing of the item, so Altera must follow to keep the top panel usable.
        // A new item does not need this step, since SB_IncluiCurralClick saved it before the pen
        // was appended.
        Grava();
        Altera();
    }
    itemrecebimento::gravaCurral(*Q_Curral);
    habilitaExclusao();
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::Q_CurralAfterDelete()
{
    // After the write another row, or none, is current, so the right to delete is worked out
    // again.
    itemrecebimento::gravaAlteracao(*Q_Curral);
    habilitaExclusao();
}

// ---- saving and closing ------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::focaRaca()
{
    // Moving the focus makes the box being left run its exit handling, and ExecutaOnExit then does
    // so for the breed box itself. When the breed box is disabled or hidden, neither happens.
    if (DBE_CodigoRaca->isEnabled() && DBE_CodigoRaca->isVisible()) {
        DBE_CodigoRaca->setFocus(Qt::OtherFocusReason);
        ExecutaOnExit();
    }
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::B_NovoClick()
{
    // The typed lot number is stored first, because the box is reloaded from the database after
    // the new item is started and the typed value would be lost.
    atualizarNumeroLote();
    TCF_OrdemCompraRecebimentoItem::B_NovoClick();
    lote_old = BuscaNumeroLote();
    NumEditLote->setValue(lote_old);
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::B_GravaClick()
{
    // Pending input in the boxes has to reach MainTable before the inherited save stores it.
    focaRaca();
    TCF_OrdemCompraRecebimentoItem::B_GravaClick();
}

void TF_RecebimentoGadoDetalheRecebimentoDetalhe::FormClose(CloseAction& action)
{
    // A window shown read-only skips the pending-row question, the head count check and the lot
    // number, so closing it writes nothing from here.
    if (somenteLeitura()) {
        TCF_OrdemCompraRecebimentoItem::FormClose(action);
        return;
    }
    if (MainTable && MainTable->isEditing())
        focaRaca();
    // Settled before the check below, which sums the pens in the database: a row still in edit
    // would not be counted there.
    if (Q_Curral->isEditing()) {
        if (askQuestion(tr("Existem alterações pendentes na Alocação de Currais! Deseja gravar? "),
                        MessageButtons::YesNo) == MessageAnswer::Yes)
            SB_ConfirmaCurralClick();
        else
            Q_Curral->cancel();
    }
    if (MainTable && MainTable->isActive() && MainTable->currentRow() >= 0) {
        Query q;
        q.setSql(somaCurraisSql());
        q.paramByName(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO"))
            .setValue(MainTable->fieldByName(QStringLiteral("id_item_recebimento_gado"))->value());
        q.open();
        // The four sums make one total. With 100 heads received, pens of 95 live, 2 dead, 1
        // rejected and 3 emergency hold 101, and the window stays open.
        const double distribuidas = cabecasDistribuidas(soma(q, "vivos"), soma(q, "mortos"),
                                                        soma(q, "rejeitados"), soma(q, "emergencia"));
        if (excedeQuantidade(distribuidas, MainTable->fieldByName(QStringLiteral("Quantidade"))->asFloat())) {
            action = CloseAction::None;
            showError(tr("A quantidade de cabeças distribuídas nos currais não pode ultrapassar a quantidade "
                         "recebida!"));
            // The item has to be in editing for its count to be corrected. A new one is stored and
            // reopened, one already saved is reopened, and one still in editing is left as it is.
            if (MainTable->state() == DatasetState::Insert)
                gravaItemEContinua();
            else if (!MainTable->isEditing())
                Altera(); // saved just before closing: the count is corrected in the window
            DBG_Curral->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Reached only when the pens fit the item or there is no current item. If this write throws,
    // the inherited close does not run.
    atualizarNumeroLote();
    TCF_OrdemCompraRecebimentoItem::FormClose(action);
}

} // namespace tulka
