/*
 * Runs the truck weighing of one receipt: lays out the tab, binds its fields to the two datasets
 * passed in and turns clicks into readings, lookups and a printed ticket. Weights, their dates,
 * net weight and operator live in the weighing row, while the observation and the plate with its
 * UF are written to the receipt row. The owner fills parametroPeriferico before calling abre(),
 * which sets arquivo_balancao; both reading handlers and fecha() then depend on that value. Saving
 * is left to the editor, and printing is refused while certain values are still unsaved.
 */
#include "AbaPesagemRecebimento.h"

#include "Field.h"
#include "Guarded.h"
#include "LeituraPesoCaminhao.h"
#include "Messages.h"
#include "PesagemRegras.h"
#include "Query.h"
#include "TicketPrinting.h"
#include "U_TULKA.h"
#include "VisorPeso.h"
#include "widgets/Componentes.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBMemo.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TDBText.h"
#include "widgets/TSpeedButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tulka {

namespace {

// Whether the row holds values that were not saved yet.
bool alterado(const Dataset& d)
{
    // A row being inserted counts as changed even before a field is typed, since nothing of it is
    // stored yet.
    if (d.state() == DatasetState::Insert)
        return true;
    for (int i = 0; i < d.fieldCount(); ++i)
        if (d.field(i)->isModified())
            return true;
    return false;
}

} // namespace

// The datasets stay the caller's and must outlive the tab, because the handlers keep using these
// pointers. The order of the steps matters: the scale exists before the reader that uses it, the
// display before it is given to the scale, and the widgets before retranslate(), which uses them
// without a null check.
AbaPesagemRecebimento::AbaPesagemRecebimento(QWidget* parent, Query* recebimento, Query* pesagem,
                                             QHBoxLayout* toolbar, QLabel* status)
    : QWidget(parent), m_recebimento(recebimento), m_pesagem(pesagem), m_status(status)
{
    setObjectName(QStringLiteral("TS_Pesagem"));
    m_balanca = new PesagemAoVivo(this);
    m_balanca->setObjectName(QStringLiteral("objBalanca"));
    m_leitura = new LeituraPesoCaminhao(m_balanca, this, status);
    connect(m_balanca, &PesagemAoVivo::statusMudou, status, &QLabel::setText);

    b_Configuracao = cria<TSpeedButton>(this, "b_Configuracao");
    // Starts disabled; abre() hands it to preparaBalanca, and b_ConfiguracaoClick() does nothing
    // while it is disabled.
    b_Configuracao->setEnabled(false);
    toolbar->addWidget(b_Configuracao);

    auto* v = new QVBoxLayout(this);
    const PainelVisorPeso painel = criaPainelVisorPeso(this);
    pnlVisorPesagem = painel.painel;
    Label21 = painel.titulo;
    lblPesoBruto = painel.visor;
    m_balanca->setVisor(lblPesoBruto);
    v->addWidget(pnlVisorPesagem);

    auto* g = new QGridLayout;
    // The labels get no text here. Their name is the key by which retranslate() finds them, so a
    // name changed in one place must change in the other too.
    auto rotulo = [&](const char* name, int row, int column) {
        g->addWidget(cria<QLabel>(this, name), row, column);
    };
    b_PesoBruto = cria<TSpeedButton>(this, "b_PesoBruto");
    DBNumEdit1 = cria<TDBNumEdit>(this, "DBNumEdit1");
    AdrockDBDateTimeEdit1 = cria<TDBDateTimeEdit>(this, "AdrockDBDateTimeEdit1");
    b_Tara = cria<TSpeedButton>(this, "b_Tara");
    DBNumEdit2 = cria<TDBNumEdit>(this, "DBNumEdit2");
    AdrockDBDateTimeEdit2 = cria<TDBDateTimeEdit>(this, "AdrockDBDateTimeEdit2");
    for (TDBNumEdit* e : {DBNumEdit1, DBNumEdit2})
        LeituraPesoCaminhao::configuraCampoPeso(e);
    // The reading fills the time of a weight: its date may be typed alone.
    for (TDBDateTimeEdit* d : {AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2})
        d->setTimeOptional(true);
    DBText1 = cria<TDBText>(this, "DBText1");
    DBText2 = cria<TDBText>(this, "DBText2");
    for (TDBText* t : {DBText1, DBText2})
        t->setFrameShape(QFrame::StyledPanel);
    g->addWidget(b_PesoBruto, 0, 0);
    g->addWidget(DBNumEdit1, 0, 1);
    rotulo("LB_DataPesoBruto", 0, 2);
    g->addWidget(AdrockDBDateTimeEdit1, 0, 3);
    g->addWidget(b_Tara, 1, 0);
    g->addWidget(DBNumEdit2, 1, 1);
    rotulo("LB_DataTara", 1, 2);
    g->addWidget(AdrockDBDateTimeEdit2, 1, 3);
    rotulo("LB_Liquido", 2, 0);
    g->addWidget(DBText1, 2, 1);
    rotulo("LB_Balanceiro", 2, 2);
    g->addWidget(DBText2, 2, 3);
    auto* botoes = new QHBoxLayout;
    b_Pesagem = cria<TSpeedButton>(this, "b_Pesagem");
    b_ImprimeTicket = cria<TSpeedButton>(this, "b_ImprimeTicket");
    botoes->addWidget(b_Pesagem);
    botoes->addWidget(b_ImprimeTicket);
    botoes->addStretch(1);
    g->addLayout(botoes, 3, 0, 1, 4);
    v->addLayout(g);

    GB_Observacao = cria<QGroupBox>(this, "GB_Observacao");
    auto* obs = new QVBoxLayout(GB_Observacao);
    DBM_Observacao = cria<TDBMemo>(GB_Observacao, "DBM_Observacao");
    obs->addWidget(DBM_Observacao);
    v->addWidget(GB_Observacao, 1);

    // Only the observation is bound to the receipt; the other six fields work on the weighing row.
    // That is why b_ImprimeTicketClick() has to look at both datasets for unsaved values.
    DBNumEdit1->setDataField(pesagem, QStringLiteral("Peso Bruto"));
    AdrockDBDateTimeEdit1->setDataField(pesagem, QStringLiteral("Data Peso Bruto"));
    DBNumEdit2->setDataField(pesagem, QStringLiteral("Tara"));
    AdrockDBDateTimeEdit2->setDataField(pesagem, QStringLiteral("Data Tara"));
    DBText1->setDataField(pesagem, QStringLiteral("Peso Líquido"));
    DBText2->setDataField(pesagem, QStringLiteral("Balanceiro"));
    DBM_Observacao->setDataField(recebimento, QStringLiteral("Observação"));

    for (TDBNumEdit* e : {DBNumEdit1, DBNumEdit2})
        e->OnExit = [this](QWidget*) {
            // A weight typed by hand does not go through lePeso, so leaving either weight field is
            // what brings the net weight up to date.
            CalculaPesoLiquido();
        };
    connectGuarded(b_PesoBruto, &QToolButton::clicked, this, [this](bool) { b_PesoBrutoClick(); });
    connectGuarded(b_Tara, &QToolButton::clicked, this, [this](bool) { b_TaraClick(); });
    connectGuarded(b_Pesagem, &QToolButton::clicked, this, [this](bool) { b_PesagemClick(); });
    connectGuarded(b_Configuracao, &QToolButton::clicked, this, [this](bool) { b_ConfiguracaoClick(); });
    connectGuarded(b_ImprimeTicket, &QToolButton::clicked, this, [this](bool) { b_ImprimeTicketClick(); });
    retranslate();
}

AbaPesagemRecebimento::~AbaPesagemRecebimento() = default;

// Sets texts only, so it can run again after a language change without touching data or enabled
// states.
void AbaPesagemRecebimento::retranslate()
{
    rotula(this, "LB_DataPesoBruto", tr("Data Peso Bruto"));
    rotula(this, "LB_DataTara", tr("Data Tara"));
    rotula(this, "LB_Liquido", tr("Líquido"));
    rotula(this, "LB_Balanceiro", tr("Balanceiro"));
    Label21->setText(tr("Peso Bruto"));
    // The placeholder is written only while the display is empty; otherwise a change of language
    // would wipe out the weight being shown.
    if (lblPesoBruto->estado() == VisorPeso::Estado::Vazio)
        lblPesoBruto->setText(tr("Peso"));
    b_PesoBruto->setText(tr("Peso &Bruto"));
    b_PesoBruto->setToolTip(tr("Ler o peso bruto"));
    b_Tara->setText(tr("&Tara"));
    b_Tara->setToolTip(tr("Ler a tara"));
    b_Pesagem->setText(tr(" Pesagem"));
    b_Pesagem->setToolTip(tr("Pesquisar pesagens feitas em outra balança"));
    b_ImprimeTicket->setText(tr("Imprimir Ticket"));
    b_ImprimeTicket->setToolTip(tr("Imprimir Ticket da Pesagem"));
    b_Configuracao->setText(tr("Configurar"));
    b_Configuracao->setToolTip(tr("Configurar a porta serial da balança"));
    GB_Observacao->setTitle(tr("Observação"));
}

void AbaPesagemRecebimento::abre(bool abaVisivel)
{
    // The result is kept because it selects the source of later readings: null means the scale,
    // anything else the weight file. The scale parameters must therefore be filled in before this
    // call.
    arquivo_balancao =
        m_leitura->preparaBalanca(parametroPeriferico, pnlVisorPesagem, b_Configuracao, abaVisivel);
    if (lblPesoBruto->estado() == VisorPeso::Estado::Vazio)
        lblPesoBruto->setText(tr("Peso"));
}

void AbaPesagemRecebimento::fecha()
{
    // With a weight file in use the scale is left alone. Before abre() has run the value is still
    // null, so the close is passed on in that case as well.
    if (arquivo_balancao.isNull())
        m_balanca->fecha();
}

void AbaPesagemRecebimento::habilita(bool aberto)
{
    // The ticket button is left out on purpose of this list: a closed receipt can still be
    // printed, but not weighed again.
    for (TSpeedButton* b : {b_PesoBruto, b_Tara, b_Pesagem})
        b->setEnabled(aberto);
    for (TDBNumEdit* e : {DBNumEdit1, DBNumEdit2})
        e->setReadOnly(!aberto);
    for (TDBDateTimeEdit* e : {AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2})
        e->setReadOnly(!aberto);
}

void AbaPesagemRecebimento::b_PesoBrutoClick()
{
    // The handler is public and can be reached without a click, so the button's state is checked
    // here too; habilita(false) thereby blocks a reading on a closed receipt.
    if (!b_PesoBruto->isEnabled())
        return;
    // The braces name the weight, date and time columns to use, the date editor and the message
    // about a missing date. b_TaraClick() makes the same call with the tare's set, so a change in
    // how weights are read belongs in lePeso.
    m_leitura->lePeso(m_pesagem,
                      {"Peso Bruto", "Data Peso Bruto", "Horário Peso Bruto", AdrockDBDateTimeEdit1,
                       tr("Preencha a data do Peso Bruto!")},
                      arquivo_balancao, prazoPesoMs);
}

void AbaPesagemRecebimento::b_TaraClick()
{
    if (!b_Tara->isEnabled())
        return;
    m_leitura->lePeso(
        m_pesagem,
        {"Tara", "Data Tara", "Horário Tara", AdrockDBDateTimeEdit2, tr("Preencha a data do Tara!")},
        arquivo_balancao, prazoPesoMs);
}

void AbaPesagemRecebimento::CalculaPesoLiquido()
{
    LeituraPesoCaminhao::atualizaLiquido(m_pesagem);
}

void AbaPesagemRecebimento::b_PesagemClick()
{
    if (!b_Pesagem->isEnabled())
        return;
    const auto placa =
        LeituraPesoCaminhao::pegaPesagemFeitaFora(m_pesagem, pesagem::pesquisaPesagemSql(dataAbate, true));
    // Without a result the receipt keeps its plate and is not even put into edit mode.
    if (!placa)
        return;
    // The receipt must be in edit mode before its fields are set; one already being edited or
    // inserted is left in that state.
    if (!m_recebimento->isEditing())
        m_recebimento->edit();
    // Plate and UF are replaced together because the save rules look the vehicle up by the pair; a
    // new plate with the old UF could find no vehicle or a different one.
    m_recebimento->fieldByName(QStringLiteral("Placa"))->setValue(placa->placa);
    m_recebimento->fieldByName(QStringLiteral("UF Placa"))->setValue(placa->uf);
}

void AbaPesagemRecebimento::b_ConfiguracaoClick()
{
    if (!b_Configuracao->isEnabled())
        return;
    m_balanca->configuraPorta(window());
}

void AbaPesagemRecebimento::b_ImprimeTicketClick()
{
    // The ticket prints what is stored: weights not saved yet would make it lie.
    const bool recebimentoAlterado = m_recebimento->state() == DatasetState::Insert ||
                                     m_recebimento->fieldByName(QStringLiteral("Placa"))->isModified() ||
                                     m_recebimento->fieldByName(QStringLiteral("Observação"))->isModified();
    // The weighing row is inspected only when it is open, and there any modified field counts. An
    // edited tare, for example, stops the ticket even if the receipt itself is unchanged.
    if (recebimentoAlterado || (m_pesagem->isActive() && alterado(*m_pesagem))) {
        showInformation(tr("Grave o recebimento antes de imprimir o ticket da pesagem."));
        return;
    }
    const QVariant idRecebimento = m_recebimento->fieldValue(QStringLiteral("Número Recebimento"));
    Query Q_Ticket;
    Q_Ticket.setObjectName(QStringLiteral("Q_Ticket"));
    Q_Ticket.setSql(pesagem::ticketRecebimentoSql());
    Q_Ticket.paramByName(QStringLiteral("ID_RECEBIMENTO_GADO")).setValue(idRecebimento);
    Q_Ticket.open();
    // A receipt with no row in the ticket query gets the same message as an unsaved one, and
    // nothing is printed.
    if (Q_Ticket.isEmpty()) {
        showInformation(tr("Grave o recebimento antes de imprimir o ticket da pesagem."));
        return;
    }
    const auto layout = ticket::receiptTicketLayout(
        ValorConfiguracao(QStringLiteral("LAYOUT_TICKET_BALANCAO_RECEB")).toString());
    Query Q_Pesagem;
    Q_Pesagem.setObjectName(QStringLiteral("Q_Pesagem"));
    // Only this layout needs the second query; for the others it stays unopened and a null pointer
    // is passed instead, so its rows must not be relied on there.
    const bool comCurrais = layout == ticket::ReceiptTicketLayout::LayoutB;
    if (comCurrais) {
        Q_Pesagem.setSql(pesagem::pesagensCurralSql());
        Q_Pesagem.paramByName(QStringLiteral("ID_RECEBIMENTO_GADO")).setValue(idRecebimento);
        Q_Pesagem.open();
    }
    ticket::printReceiptTicket(pesagem::valoresTicketRecebimento(Q_Ticket, comCurrais ? &Q_Pesagem : nullptr),
                               layout, ticket::TicketOutput::Printer, window());
}

} // namespace tulka
