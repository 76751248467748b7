/*
 * Runs the window in which one receipt item is weighed group by group, from the scale's live
 * readings to the stored weighing and its reversal. Showing the window loads the item's weighings
 * and pen lots and then opens the scale, whose readings drive the displays, the weight box and the
 * LED. A confirmation takes its own fresh reading, stores a new item first if needed, and posts a
 * row to Q_Pesagem. That dataset's events send the row to the server and then refresh the item,
 * the species lock and the pen lots, so insertion, grid edits and reversal share one path.
 */
#include "TF_RecebimentoGadoDetalheRecebimentoPesagem.h"

#include "DBGrid.h"
#include "DatasetModel.h"
#include "DbError.h"
#include "Guarded.h"
#include "ItemCurralStatements.h"
#include "ItemRecebimentoComum.h"
#include "NumeroTexto.h"
#include "OrdemAberta.h"
#include "PesagemAoVivo.h"
#include "PesagemItemStatements.h"
#include "Query.h"
#include "RodapeGrade.h"
#include "TeclaPesquisa.h"
#include "U_TULKA.h"
#include "UpdateSql.h"
#include "VisorPeso.h"
#include "widgets/Componentes.h"
#include "widgets/SomenteLeitura.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBText.h"
#include "widgets/TNumEdit.h"
#include "widgets/TSpeedButton.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace tulka {

namespace {

using namespace pesagemitem;

// Falls back to the plain number when FormatFloat gives nothing for the workstation's mask, so a
// display still shows a weight.
QString comMascara(const QString& mascara, double valor)
{
    return FormatFloat(mascara, valor).value_or(FloatToStr(valor));
}

} // namespace

TF_RecebimentoGadoDetalheRecebimentoPesagem::TF_RecebimentoGadoDetalheRecebimentoPesagem(
    RecebimentoAberto* recebimento)
    : TF_DetailGrid5(recebimento->janelaRecebimento()),
      m_recebimento(recebimento, recebimento->janelaRecebimento())
{
    setObjectName(QStringLiteral("F_RecebimentoGadoDetalheRecebimentoPesagem"));
    MainTable = recebimento->itens();
    // Must exist before buildForm: montaPesagem hands it the gross weight display and ligaHandlers
    // connects to its signals.
    m_balanca = new PesagemAoVivo(this);
    m_balanca->setObjectName(QStringLiteral("objBalanca"));
    buildForm();

    // The board above the order hands over the workstation's scale.
    if (OrdemAberta* ordem = recebimento->ordemDoRecebimento())
        if (const auto balanca = ordem->balancaDaEstacao())
            parametroPeriferico = balanca->parametroPeriferico;
    // Runs after buildForm because the labels are found by object name. The place caption is still
    // empty here; FormShow translates again once it has read it.
    retranslate();
}

TF_RecebimentoGadoDetalheRecebimentoPesagem::~TF_RecebimentoGadoDetalheRecebimentoPesagem() = default;

void TF_RecebimentoGadoDetalheRecebimentoPesagem::retranslate()
{
    TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Itens do Recebimento de Matéria Prima"));
    // Until buildForm has created b_confirma there are no labels, buttons or grids to fill, so a
    // call that comes earlier stops at the title.
    if (!b_confirma)
        return;
    rotula(this, "LabelEspecie", tr("Espécie"));
    rotula(this, "LabelRaca", tr("Raça"));
    rotula(this, "LabelQuantidadeItem", tr("Quantidade"));
    rotula(this, "LabelTara", tr("Tara (F8)"));
    rotula(this, "LabelQuantidade", tr("Quantidade(F7)"));
    rotula(this, "LabelPeso", tr("Peso (F6)"));
    rotula(this, "LabelPesoBruto", tr("Peso Bruto"));
    rotula(this, "LabelVisorTara", tr("Tara"));
    rotula(this, "LabelLiquido", tr("Líquido"));
    // The word for the place where animals are put comes from the purchase order through
    // m_captionLocal. Both grids use the same result for their first column, so the label and the
    // headings agree.
    const RotuloLocal local = rotuloLocal(m_captionLocal);
    LabelLocal->setText(local.rotulo);
    RadioButtonVivo->setText(tr("Vivos"));
    RadioButtonMorto->setText(tr("Mortos"));
    RadioButtonRejeitado->setText(tr("Rejeitados"));
    RadioButtonEmergencia->setText(tr("Emergência"));
    CheckBoxManual->setText(tr("Manual"));
    b_confirma->setText(tr("(F5) Confirma"));
    b_Configuracao->setText(tr("Configurar"));
    b_Configuracao->setToolTip(tr("Configurar a porta serial da balança"));
    SpeedButtonEstornaUltimaPesagem->setText(tr("Estorna"));
    SpeedButtonEstornaUltimaPesagem->setToolTip(tr("Estorna última pesagem"));
    btnAlterar->setText(tr("Altera"));
    btnAlterar->setToolTip(tr("Altera Item da Pesagem"));
    SpeedButton12->setToolTip(tr("Pesquisa Espécie de Gado"));
    if (auto* g = findChild<QGroupBox*>(QStringLiteral("GB_Alocacao")))
        g->setTitle(tr("Alocação"));
    DBG_Pesagem->datasetModel()->setColumns({
        {QStringLiteral("numero_curral"), local.coluna, {}, {}, false},
        {QStringLiteral("quantidade"), tr("Quantidade")},
        {QStringLiteral("peso"), tr("Peso Líquido")},
    });
    // The pairs 1.0 / 0.0 and R / C belong to rastreado and situacao, the two fields whose change
    // ligaEventos stores without waiting for the cell to be left.
    DBG_Alocacao->datasetModel()->setColumns({
        {QStringLiteral("Número Curral"), local.coluna, {}, {}, false},
        {QStringLiteral("Quantidade"), tr("Vivos"), {}, {}, false},
        {QStringLiteral("quantidade_morto"), tr("Mortos"), {}, {}, false},
        {QStringLiteral("quantidade_rejeitado"), tr("Rejeitados"), {}, {}, false},
        {QStringLiteral("quantidade_emergencia"), tr("Emergência"), {}, {}, false},
        {QStringLiteral("Observação"), tr("Observação")},
        {QStringLiteral("rastreado"), tr("Rastreado"), 1.0, 0.0},
        {QStringLiteral("situacao"), QStringLiteral("..."), QStringLiteral("R"), QStringLiteral("C")},
    });
}

// ---- opening and closing ---------------------------------------------------------------------------

QVariant TF_RecebimentoGadoDetalheRecebimentoPesagem::idItem() const
{
    // Read from the item's current row at each call, so queries and new weighings follow the item
    // being edited without a copy to keep in step.
    return MainTable->fieldByName(QStringLiteral("id_item_recebimento_gado"))->value();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::FormShow(QObject* sender)
{
    // The base class prepares the window first; the steps below read MainTable's current row and
    // state.
    TF_DetailGrid5::FormShow(sender);
    // An empty box is not the same as 0 here: IncluirPesagem stores an empty pen as null.
    NumEditLocal->clear();
    reabreListas();

    Query local;
    local.setSql(itemcurral::localRecebimentoSql());
    local.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))
        .setValue(MainTable->fieldByName(QStringLiteral("id_ordem_compra_gado"))->value());
    local.open();
    // An order that returns no row gives an empty caption, and rotuloLocal then chooses the
    // wording.
    m_captionLocal = local.isEmpty()
                         ? QString()
                         : local.fieldByName(QStringLiteral("local_recebimento_animais"))->asString();
    // Repeated now that the caption is known, to put it on the label and on the grids' first
    // columns.
    retranslate();

    // A new item starts with a count of 1; after each stored weighing RecalculaQuantidadeItem
    // replaces it with the server's count.
    if (MainTable->state() == DatasetState::Insert)
        MainTable->fieldByName(QStringLiteral("Quantidade"))->setValue(1.0);

    Query* funcionario = m_recebimento->funcionarios();
    if (!funcionario->isActive())
        funcionario->open();
    CheckBoxManual->setChecked(false);
    // Typing a weight takes a row in funcionarios with the permission equal to 1. No row, or any
    // other value, leaves the box disabled for as long as the window is shown.
    CheckBoxManual->setEnabled(
        !funcionario->isEmpty() &&
        funcionario->fieldByName(QStringLiteral("permite_pesomanual_recebimento"))->asFloat() == 1);
    // Called by hand because setChecked does not emit clicked, and the weight box has to return to
    // read-only at 0.
    CheckBoxManualClick();
    editavel(NumEditTara, false);

    ligaLed(false);
    // A closed receipt's item is shown with its weighings and pens; nothing of it is weighed
    // or changed.
    const bool fechado = m_recebimento && m_recebimento->recebimentoFechado();
    SomenteLeitura(fechado);
    // CheckBoxManual keeps the state set from the permission above: an open receipt must not
    // enable it for a user without that permission. The other controls depend only on whether the
    // receipt is closed.
    for (QWidget* w : std::initializer_list<QWidget*>{b_confirma, SpeedButtonEstornaUltimaPesagem, btnAlterar,
                                                      DBEdit5, b_raca, CheckBoxManual})
        w->setEnabled(!fechado && (w != CheckBoxManual || CheckBoxManual->isEnabled()));
    DBG_Pesagem->setEditable(!fechado);
    DBG_Alocacao->setEditable(!fechado);
    // Comes after the read-only state is set, since the species is free only in a window that can
    // be changed.
    BloqueiaEspecie();
    if (fechado) {
        // This branch never calls ConectaBalanca, so a closed receipt opens no scale and gets no
        // readings.
        Label_pesagem_desativada->setText(tr("Recebimento fechado: somente consulta."));
        b_Configuracao->setEnabled(false);
    } else if (parametroPeriferico.Parametrizado) {
        pnlVisorPesagem->setVisible(true);
        ConectaBalanca();
    } else {
        showWarning(tr("Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em "
                       "Parâmetros da Produção!"),
                    tr("Atenção"));
        // Only the scale is off: the confirm button stays enabled, so a user with the permission
        // can still tick Manual and type the weight.
        Label_pesagem_desativada->setText(tr("Pesagem desativada. Balança não parametrizada."));
        b_Configuracao->setEnabled(false);
    }
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::ConectaBalanca()
{
    const TParametrizacaoPeriferico& p = parametroPeriferico;
    const bool rede = p.balancaComunicacao == QLatin1String("I");
    // A terminal without a serial port rules out the scale only when the communication type is not
    // "I". With "I" the scale is opened all the same, and the port button is disabled because
    // there is no serial port to set.
    if (p.TerminalSemPortaSerial == 1 && !rede) {
        Label_pesagem_desativada->setText(tr("Pesagem desativada. Terminal sem porta serial."));
        b_Configuracao->setEnabled(false);
        return;
    }
    Label_pesagem_desativada->clear();
    b_Configuracao->setEnabled(!rede);
    // The stored port is used as it is: probing for it belongs to the windows that open the
    // scale for the receipt, not to each item weighed.
    TParametrizacaoPeriferico semDeteccao = p;
    // Changed on a copy, since p refers to parametroPeriferico itself and the workstation's own
    // setting has to stay as it was.
    semDeteccao.detectar_porta_serial = 0;
    m_balanca->abre(semDeteccao);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::FormClose(CloseAction& action)
{
    // The base class may refuse the closing by setting the action to None. The scale is let go
    // only after that answer, so a window that stays open keeps its readings.
    TF_DetailGrid5::FormClose(action);
    if (action != CloseAction::None)
        m_balanca->fecha();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::reabreListas()
{
    // The query is closed before its parameter changes and reopened for the current item. Opening
    // runs Q_PesagemAfterOpen, which sets the formats and the species lock again.
    Q_Pesagem->close();
    Q_Pesagem->paramByName(QStringLiteral("id_item_recebimento_gado")).setValue(idItem());
    Q_Pesagem->open();
    // Needed even for the same item: the scroll event skips the pens when the item has not
    // changed, and their counts may have moved in the database.
    reabreAlocacao();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::reabreAlocacao()
{
    Q_LoteAbateCurral->close();
    Q_LoteAbateCurral->paramByName(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO")).setValue(idItem());
    Q_LoteAbateCurral->open();
}

// ---- the scale ---------------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoPesagem::ProcessaStringBalanca(const LeituraPeso& l)
{
    // While Manual is ticked the weight box belongs to the user, and a reading must not overwrite
    // what is typed.
    if (parametroPeriferico.TerminalSemPortaSerial == 1 || CheckBoxManual->isChecked())
        return;
    const QString& mascara = parametroPeriferico.MascaraStringPeso;
    const double tara = NumEditTara->value();
    // Tare and net weight are worked out again for each reading, so a tare typed between two
    // readings shows with the next one.
    const double liquido = pesoLiquido(l.peso, tara);
    LblTara->mostraPeso(comMascara(mascara, tara), l.estavel);
    LblPesoLiquido->mostraPeso(comMascara(mascara, liquido), l.estavel);
    // Only a stable reading fills the weight field; any other empties it.
    NumEditPeso->setValue(l.estavel ? liquido : 0);
    ligaLed(l.estavel);
    // Drops the bytes that piled up in the serial input while this reading was handled, so the
    // next weight is not built from older data. A scale on another kind of connection has no such
    // buffer.
    if (l.estavel && m_balanca->serial())
        m_balanca->portaSerial().clear(QSerialPort::Input);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::semLeitura()
{
    // A typed weight does not depend on the scale, so losing the connection must not erase it.
    if (CheckBoxManual->isChecked())
        return;
    // With the scale gone a confirmation uses the box's value, so an old weight left here could be
    // stored as a new one.
    NumEditPeso->setValue(0);
    ligaLed(false);
    LblTara->mostraSemComunicacao(QString());
    LblPesoLiquido->mostraSemComunicacao(QString());
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::ligaLed(bool ligado)
{
    // Kept beside the colour so that ledLigado can answer without reading the style sheet.
    m_led = ligado;
    LedConfirma->setStyleSheet(
        ligado ? QStringLiteral("background:#00ff00;border-radius:9px;border:1px solid #333")
               : QStringLiteral("background:#335533;border-radius:9px;border:1px solid #333"));
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::b_ConfiguracaoClick()
{
    // The handler is public, so the check also covers calls that do not come from a click on the
    // button.
    if (b_Configuracao->isEnabled())
        m_balanca->configuraPorta(this);
}

// ---- the weighing's fields ---------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoPesagem::editavel(TNumEdit* box, bool sim)
{
    // The lock and the colour change together, so a box that looks editable is one that accepts
    // typing.
    box->setReadOnly(!sim);
    pintaComoEditavel(box, sim);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::foca(QWidget* w)
{
    w->setFocus(Qt::ShortcutFocusReason);
    // Selecting the old value lets the next key typed replace it, which suits counts entered one
    // after another.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::CheckBoxManualClick()
{
    // Ticking the box opens the weight for typing and keeps the value it had. Unticking locks it
    // and clears it, so a typed weight cannot pass for one from the scale.
    editavel(NumEditPeso, CheckBoxManual->isChecked());
    if (!CheckBoxManual->isChecked())
        NumEditPeso->setValue(0); // the scale fills it again with its next stable reading
    ligaLed(false);
}

Condicao TF_RecebimentoGadoDetalheRecebimentoPesagem::condicao() const
{
    if (RadioButtonMorto->isChecked())
        return Condicao::Mortos;
    if (RadioButtonRejeitado->isChecked())
        return Condicao::Rejeitados;
    if (RadioButtonEmergencia->isChecked())
        return Condicao::Emergencia;
    // Live is also the answer when none of the four buttons is checked, so every weighing has a
    // condition.
    return Condicao::Vivos;
}

// ---- confirming a weighing ---------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoPesagem::B_ConfirmaClick()
{
    if (!b_confirma->isEnabled())
        return;
    // A box left outside its range has said what it allows: the user stays on it.
    for (TNumEdit* box : {NumEditLocal, NumEditTara, NumEditQuantidade, NumEditPeso})
        if (box->hasFocus())
            box->checkLeave();
    // Refused or stored, the lists show what the database holds and the next count is typed.
    const auto depois = qScopeGuard([this] {
        // Has its own guarded because the scope guard also runs while an exception from below is
        // unwinding; a second one leaving its destructor would end the program.
        guarded(this, [this] {
            reabreListas();
            foca(NumEditQuantidade);
        });
    });

    // The box's value is used when Manual is ticked or the scale is not connected. In the second
    // case semLeitura has set it to 0 if the connection was lost.
    double peso = NumEditPeso->value();
    std::optional<double> lidoDaBalanca;
    if (!CheckBoxManual->isChecked() && m_balanca->conectado()) {
        // What the display showed may be old: the weighing takes a stable reading from now,
        // and never the reading an earlier weighing was stored from.
        const auto lido = m_balanca->aguardaPesoEstavel(this, prazoPesoMs);
        // No stable reading within prazoPesoMs (10000 ms unless changed) ends the confirmation
        // with nothing stored; the lists are still reopened by the guard.
        if (!lido)
            return;
        lidoDaBalanca = lido->peso;
        // The tare is read after the wait, so the net weight uses the tare in the box at the
        // moment the stable reading arrived.
        peso = pesoLiquido(lido->peso, NumEditTara->value());
        NumEditPeso->setValue(peso);
    }
    // Checked before a new item is saved, so a refused weighing does not leave an item stored
    // without any.
    if (const auto recusa = recusaConfirmacao(peso, NumEditQuantidade->value())) {
        showWarning(*recusa, tr("Atenção"));
        return;
    }
    if (MainTable->state() == DatasetState::Insert) {
        // The weighing refers to a stored item.
        ExecutaOnExit();
        // Grava has to come before the weighing is posted, because the weighing carries the item's
        // id. Altera then opens the stored item for changes, so the next confirmation does not
        // take this branch again.
        Grava();
        Altera();
    }
    // The weight goes as an argument and is not read from the box again: a later reading in motion
    // may already have set the box back to 0.
    IncluirPesagem(peso);
    // Reached only when the weighing was posted. A refusal or an exception leaves the reading
    // unmarked, so it does not count as spent.
    if (lidoDaBalanca)
        m_balanca->pesoUsado(*lidoDaBalanca);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::IncluirPesagem(double peso)
{
    // An unfinished grid edit is dropped, so that adding a row does not store it along the way.
    if (Q_Pesagem->isEditing())
        Q_Pesagem->cancel();
    // append fires Q_PesagemAfterInsert, which gives the row its sequence id and its item before
    // the values below are set.
    Q_Pesagem->append();
    auto valor = [this](const char* campo, const QVariant& v) {
        Q_Pesagem->fieldByName(QLatin1String(campo))->setValue(v);
    };
    valor("numero_curral", NumEditLocal->text().trimmed().isEmpty() ? QVariant() : NumEditLocal->value());
    valor("quantidade", NumEditQuantidade->value());
    valor("peso", peso);
    valor("tara", NumEditTara->value());
    valor("manual", CheckBoxManual->isChecked() ? 1.0 : 0.0);
    valor("tipo_pesagem", tipoPesagem(condicao()));
    // Only the server's day is kept: a weighing made at 14:35 is stored with 00:00 of that date.
    // The server's clock keeps workstations with different dates consistent.
    valor("data_criacao", QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    valor("usuario_criacao", UsuarioAtual());
    // Posting is what stores the weighing: afterPost sends the cached row and refreshes the item
    // and the pens.
    Q_Pesagem->post();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::Q_PesagemAfterOpen()
{
    for (const char* campo : {"peso", "peso_vivo"})
        Q_Pesagem->fieldByName(QLatin1String(campo))->setDisplayFormat(QStringLiteral("#,##0.00"));
    Q_Pesagem->fieldByName(QStringLiteral("quantidade"))->setDisplayFormat(QStringLiteral("#,##0"));
    BloqueiaEspecie();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::Q_PesagemAfterInsert()
{
    // The id is taken when the row is added, not when it is posted, so cancelling the row leaves a
    // gap in the sequence.
    Q_Pesagem->fieldByName(QStringLiteral("id_lote_abate_pesagem"))
        ->setValue(ProximoSequencial(QStringLiteral("tulka_pec.sq_lote_abate_pesagem")));
    Q_Pesagem->fieldByName(QStringLiteral("id_item_recebimento_gado"))->setValue(idItem());
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::Q_PesagemBeforePost()
{
    const Field* peso = Q_Pesagem->fieldByName(QStringLiteral("peso"));
    // The rule receives whether this is an edit of an existing row, its manual flag, and the new
    // and old weights. A weighing just added passes false first, so setting its weight is not
    // taken for an alteration.
    if (recusaAlteracaoPeso(Q_Pesagem->state() == DatasetState::Edit,
                            Q_Pesagem->fieldByName(QStringLiteral("manual"))->asFloat(), peso->asFloat(),
                            peso->oldValue().toDouble())) {
        showWarning(mensagemPesoAutomatico());
        // cancel puts the old values back, and Abort then stops the post. Without the exception
        // the caller would go on as if the row had been stored.
        Q_Pesagem->cancel();
        throw Abort();
    }
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::Q_PesagemAfterGravacao()
{
    // Serves both post and delete. The cached change has to reach the server first, since the
    // steps below read what the server made of it; deleting the last weighing, for instance, frees
    // the species again.
    itemrecebimento::gravaAlteracao(*Q_Pesagem);
    RecalculaQuantidadeItem();
    BloqueiaEspecie();
    // The server moved the heads between its pen lots.
    reabreAlocacao();
}

// The server keeps the item's count with its weighings, in the same transaction, whoever
// weighs it: the window shows what is stored (and the row version the next save needs),
// keeping the species and breed the user changed.
void TF_RecebimentoGadoDetalheRecebimentoPesagem::RecalculaQuantidadeItem()
{
    const bool editando = MainTable->isEditing();
    // A count the server moved is not the user's change: closing afterwards asks nothing unless
    // the user had changed the item before.
    const bool alteradoAntes = UsuarioAlterou();
    if (!MainTable->refreshRecord())
        return; // deleted at another workstation; the weighing itself was refused
    // The window edits the item while it is open, so a row found in browse is put back in edit,
    // except in a read-only window.
    if (!editando && !somenteLeitura())
        MainTable->edit();
    if (!alteradoAntes)
        MarcaIntocado();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::BloqueiaEspecie()
{
    // The species can change only while the item has no weighings; a query not yet open counts as
    // none. The breed is not part of this lock.
    const bool livre = (!Q_Pesagem->isActive() || Q_Pesagem->isEmpty()) && !somenteLeitura();
    DBEdit1->setEnabled(livre);
    SpeedButton12->setEnabled(livre);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::btnAlterarClick()
{
    if (!Q_Pesagem->isActive() || Q_Pesagem->isEmpty())
        return;
    // The row under edit is stored before editing starts again; if the post is refused, the
    // exception keeps the next step from running.
    if (Q_Pesagem->isEditing())
        Q_Pesagem->post();
    Q_Pesagem->edit();
    DBG_Pesagem->setFocus(Qt::OtherFocusReason);
}

// ---- reversing the last weighing ---------------------------------------------------------------------

std::optional<double>
TF_RecebimentoGadoDetalheRecebimentoPesagem::ObterUltimaPesagemItemRecebimento(const QVariant& item)
{
    Query q;
    q.setSql(ultimaPesagemSql());
    q.paramByName(QStringLiteral("id_item_recebimento")).setValue(item);
    q.open();
    // A null result means the item has no weighing, which becomes an empty optional and not id 0.
    const QVariant ultima = q.fieldByName(QStringLiteral("ultima"))->value();
    return ultima.isNull() ? std::nullopt : std::optional<double>(ultima.toDouble());
}

bool TF_RecebimentoGadoDetalheRecebimentoPesagem::VerificarMontagemEscalaAbate(double pesagem)
{
    Query q;
    q.setSql(montagemEscalaSql());
    q.paramByName(QStringLiteral("id_lote_abate_pesagem")).setValue(pesagem);
    q.open();
    // Only the presence of a row matters, as in the next check; its contents are not read.
    return !q.isEmpty();
}

bool TF_RecebimentoGadoDetalheRecebimentoPesagem::VerificarLotesLiberadosFaturamento(const QVariant& item)
{
    Query q;
    q.setSql(lotesLiberadosSql());
    q.paramByName(QStringLiteral("id_item_recebimento_gado")).setValue(item);
    q.open();
    return !q.isEmpty();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::EstornarUltimaPesagem(double pesagem)
{
    // locate moves to another row, so a half-typed edit is cancelled first and cannot be stored by
    // that move.
    if (Q_Pesagem->isEditing())
        Q_Pesagem->cancel();
    if (!Q_Pesagem->locate(QStringLiteral("id_lote_abate_pesagem"), pesagem)) {
        reabreListas(); // stored meanwhile from another window
        // A second miss after reading the list again means the weighing is gone, and there is
        // nothing left to reverse.
        if (!Q_Pesagem->locate(QStringLiteral("id_lote_abate_pesagem"), pesagem))
            return;
    }
    // Takes effect at once: afterDelete sends the deletion and refreshes the item's count.
    Q_Pesagem->deleteRecord();
    reabreAlocacao();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::SpeedButtonEstornaUltimaPesagemClick()
{
    const QVariant item = Q_Pesagem->isActive() && !Q_Pesagem->isEmpty()
                              ? Q_Pesagem->fieldByName(QStringLiteral("id_item_recebimento_gado"))->value()
                              : idItem();
    EstadoEstorno estado;
    // The last weighing is asked from the database and not from the grid, which may not show one
    // stored in another window.
    estado.ultimaPesagem = ObterUltimaPesagemItemRecebimento(item);
    if (estado.ultimaPesagem) {
        estado.loteNaEscala = VerificarMontagemEscalaAbate(*estado.ultimaPesagem);
        // The second query is skipped when the weighing is already in a slaughter schedule, as the
        // reversal has one reason to be refused by then.
        estado.lotesLiberados = !estado.loteNaEscala && VerificarLotesLiberadosFaturamento(item);
    }
    if (const auto recusa = recusaEstorno(estado)) {
        showWarning(*recusa, tr("Atenção"));
        return;
    }
    // The dereference relies on recusaEstorno having refused a state with no last weighing.
    EstornarUltimaPesagem(*estado.ultimaPesagem);
}

// ---- species and breed -------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoPesagem::DBEdit1Exit()
{
    // Leaving the box while the item is only being viewed must not write to it.
    if (MainTable->isEditing())
        itemrecebimento::saiEspecie(*MainTable);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::DBEdit5Exit()
{
    itemrecebimento::saiRaca(*MainTable);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::SpeedButton12Click()
{
    itemrecebimento::escolheEspecie(this, DBEdit1, *MainTable);
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::b_racaClick()
{
    itemrecebimento::escolheRaca(this, DBEdit5, *MainTable);
}

// ---- saving and leaving ------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoPesagem::B_GravaClick()
{
    if (Q_Pesagem->isEditing()) {
        // The edited weighing is stored before the item, and its row then returns to edit so the
        // user can continue. A refused post raises an exception, and the item is not saved either.
        Q_Pesagem->post();
        Q_Pesagem->edit();
    }
    TF_DetailGrid5::B_GravaClick();
}

void TF_RecebimentoGadoDetalheRecebimentoPesagem::B_SairClick()
{
    // A refused weighing raises Abort here, so the window stays open instead of closing over the
    // lost edit.
    if (Q_Pesagem->isEditing())
        Q_Pesagem->post();
    // The item's head count is stored with its weighings; what the user changed in a stored
    // item (species, breed) is saved on leaving. A new item without weighings is left to the
    // usual question.
    if (MainTable && MainTable->state() == DatasetState::Edit && !somenteLeitura()) {
        // Exit handlers run before the comparison, so a species or breed just typed counts as a
        // change.
        ExecutaOnExit();
        if (RegistroAlterado(MainTable))
            Grava();
        else
            MainTable->cancel();
    }
    TF_DetailGrid5::B_SairClick();
}

} // namespace tulka
