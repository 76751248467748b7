// The item weighing window's form, block by block, and the handlers it is wired to.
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

// Builds a right-aligned box that accepts no negative number. The number of decimals also picks
// the upper limit: 0 decimals, used for pen and head count, allows up to 999999, while the 4
// decimals of tare and weight allow up to 99999999999.
TNumEdit* numero(QWidget* parent, const char* name, int casas)
{
    auto* e = cria<TNumEdit>(parent, name);
    e->setDecimals(casas);
    e->setShowSeparator(true);
    e->setAlignment(Qt::AlignRight);
    e->setMinValue(0);
    e->setMaxValue(casas ? 99999999999.0 : 999999.0);
    return e;
}

} // namespace

// Creates the blocks from top to bottom and wires them last, because the events and handlers use
// pointers that the three blocks fill in. The constructor must have created m_balanca before this
// runs.
void TF_RecebimentoGadoDetalheRecebimentoPesagem::buildForm()
{
    b_Configuracao = cria<TSpeedButton>(this, "b_Configuracao");
    toolbarLayout()->addWidget(b_Configuracao);
    montaItem();
    montaPesagem();
    montaGrades();
    // The pen comes first because species and breed are normally settled once, while pen, count
    // and weight are entered for each weighing.
    FirstTabField = NumEditLocal;
    ligaEventos();
    ligaHandlers();
    // The starting state comes after the blocks, since it paints the LED and boxes they create.
    // Tare and weight start locked: F8 opens the first, the Manual box the second.
    ligaLed(false);
    editavel(NumEditTara, false);
    editavel(NumEditPeso, false);
}

// ---- the item: species, breed and the head count its weighings give -------------------------

void TF_RecebimentoGadoDetalheRecebimentoPesagem::montaItem()
{
    // The same dataset the constructor gives to MainTable, so what is typed here is what Grava
    // saves and RecalculaQuantidadeItem refreshes.
    Query* item = m_recebimento->itens();
    auto* topo = new QGridLayout;
    DBEdit1 = cria<TDBEdit>(this, "DBEdit1");
    DBEdit1->setMaximumWidth(80);
    SpeedButton12 = cria<TSpeedButton>(this, "SpeedButton12");
    SpeedButton12->setText(QStringLiteral("..."));
    DBText2 = cria<TDBText>(this, "DBText2");
    DBText2->setMinimumWidth(220);
    DBEdit5 = cria<TDBEdit>(this, "DBEdit5");
    DBEdit5->setMaximumWidth(80);
    b_raca = cria<TSpeedButton>(this, "b_raca");
    b_raca->setText(QStringLiteral("..."));
    DBText1 = cria<TDBText>(this, "DBText1");
    DBTextQuantidade = cria<TDBText>(this, "DBTextQuantidade");
    // A frame makes these texts look like fields, though they cannot be typed in.
    for (TDBText* t : {DBText1, DBText2, DBTextQuantidade})
        t->setFrameShape(QFrame::StyledPanel);
    topo->addWidget(cria<QLabel>(this, "LabelEspecie"), 0, 0);
    topo->addWidget(DBEdit1, 0, 1);
    topo->addWidget(SpeedButton12, 0, 2);
    topo->addWidget(DBText2, 0, 3);
    topo->addWidget(cria<QLabel>(this, "LabelRaca"), 1, 0);
    topo->addWidget(DBEdit5, 1, 1);
    topo->addWidget(b_raca, 1, 2);
    topo->addWidget(DBText1, 1, 3);
    topo->addWidget(cria<QLabel>(this, "LabelQuantidadeItem"), 2, 0);
    topo->addWidget(DBTextQuantidade, 2, 1);
    contentLayout()->addLayout(topo);
    // Fields are bound by their names in the item's query. Only the species and breed codes are
    // edit boxes; the descriptions and the count are shown as text, as the count follows the
    // stored weighings.
    DBEdit1->setDataField(item, QStringLiteral("Código Espécie"));
    DBText2->setDataField(item, QStringLiteral("Espécie"));
    DBEdit5->setDataField(item, QStringLiteral("codigo_raca"));
    DBText1->setDataField(item, QStringLiteral("descricao_raca"));
    DBTextQuantidade->setDataField(item, QStringLiteral("Quantidade"));
}

// ---- the weighing being taken, beside the scale's display ---------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoPesagem::montaPesagem()
{
    auto* meio = new QHBoxLayout;
    auto* campos = new QGridLayout;
    LabelLocal = cria<QLabel>(this, "LabelLocal");
    // Qt's default tab order follows the order of creation, so these four lines also make Tab go
    // from pen to tare, count and weight.
    NumEditLocal = numero(this, "NumEditLocal", 0);
    NumEditTara = numero(this, "NumEditTara", 4);
    NumEditQuantidade = numero(this, "NumEditQuantidade", 0);
    NumEditPeso = numero(this, "NumEditPeso", 4);
    const std::pair<QWidget*, QWidget*> linhas[] = {
        {LabelLocal, NumEditLocal},
        {cria<QLabel>(this, "LabelTara"), NumEditTara},
        {cria<QLabel>(this, "LabelQuantidade"), NumEditQuantidade},
        {cria<QLabel>(this, "LabelPeso"), NumEditPeso},
    };
    for (int i = 0; i < 4; ++i) {
        // Labels fill row 0 and their boxes row 1, one column per pair: for i = 2, LabelQuantidade
        // goes to row 0, column 2 and NumEditQuantidade right below it.
        campos->addWidget(linhas[i].first, 0, i);
        campos->addWidget(linhas[i].second, 1, i);
    }
    auto* condicoes = new QHBoxLayout;
    RadioButtonVivo = cria<QRadioButton>(this, "RadioButtonVivo");
    RadioButtonMorto = cria<QRadioButton>(this, "RadioButtonMorto");
    RadioButtonRejeitado = cria<QRadioButton>(this, "RadioButtonRejeitado");
    RadioButtonEmergencia = cria<QRadioButton>(this, "RadioButtonEmergencia");
    // The four buttons have the same parent, so Qt keeps at most one checked; starting with live
    // means condicao has a definite answer from the first weighing.
    RadioButtonVivo->setChecked(true);
    CheckBoxManual = cria<QCheckBox>(this, "CheckBoxManual");
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButtonVivo, RadioButtonMorto, RadioButtonRejeitado,
                                                      RadioButtonEmergencia, CheckBoxManual})
        condicoes->addWidget(w);
    b_confirma = cria<QPushButton>(this, "b_confirma");
    // In a dialog, Enter presses an auto-default button. Turning that off keeps Enter in a field
    // from storing a weighing; a click or F5 does it.
    b_confirma->setAutoDefault(false);
    LedConfirma = cria<QLabel>(this, "LedConfirma");
    LedConfirma->setFixedSize(18, 18);
    condicoes->addStretch(1);
    condicoes->addWidget(LedConfirma);
    condicoes->addWidget(b_confirma);
    // Spans the four columns, so the row of conditions does not widen the column of any single
    // box.
    campos->addLayout(condicoes, 2, 0, 1, 4);
    meio->addLayout(campos, 1);

    pnlVisorPesagem = cria<QFrame>(this, "pnlVisorPesagem");
    // A plain child widget does not paint its palette's window colour unless this is set, and the
    // panel would not turn black.
    pnlVisorPesagem->setAutoFillBackground(true);
    QPalette preto = pnlVisorPesagem->palette();
    preto.setColor(QPalette::Window, Qt::black);
    // The labels inside the panel inherit this palette, which keeps their titles readable on
    // black.
    preto.setColor(QPalette::WindowText, Qt::white);
    pnlVisorPesagem->setPalette(preto);
    auto* visor = new QGridLayout(pnlVisorPesagem);
    // Makes one column of the panel, with the title in row 0 and the number in row 1, and returns
    // the display so the caller can keep it. Each shows 0.000 until something writes to it.
    auto mostrador = [&](const char* titulo, const char* nome, int coluna) {
        visor->addWidget(cria<QLabel>(pnlVisorPesagem, titulo), 0, coluna);
        auto* v = cria<VisorPeso>(pnlVisorPesagem, nome);
        v->setCorEstavel(QColor(0, 255, 0)); // lime
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = v->font();
        f.setPointSize(18);
        f.setBold(true);
        v->setFont(f);
        v->setMinimumWidth(130);
        v->setText(QStringLiteral("0.000"));
        visor->addWidget(v, 1, coluna);
        return v;
    };
    LblPesoBruto = mostrador("LabelPesoBruto", "LblPesoBruto", 0);
    LblTara = mostrador("LabelVisorTara", "LblTara", 1);
    LblPesoLiquido = mostrador("LabelLiquido", "LblPesoLiquido", 2);
    Label_pesagem_desativada = cria<QLabel>(pnlVisorPesagem, "Label_pesagem_desativada");
    Label_pesagem_desativada->setWordWrap(true);
    // The message on why weighing is off takes a row of its own under all three displays;
    // ConectaBalanca empties it when the scale is to be used.
    visor->addWidget(Label_pesagem_desativada, 2, 0, 1, 3);
    meio->addWidget(pnlVisorPesagem);
    contentLayout()->addLayout(meio);
    // The gross weight display is driven by m_balanca itself; ProcessaStringBalanca writes only
    // the tare and the net weight.
    m_balanca->setVisor(LblPesoBruto);
}

// ---- the item's weighings and the pen lots the server made of them ------------------------------

void TF_RecebimentoGadoDetalheRecebimentoPesagem::montaGrades()
{
    auto* grades = new QHBoxLayout;
    auto* pesagens = new QVBoxLayout;
    auto* botoes = new QHBoxLayout;
    SpeedButtonEstornaUltimaPesagem = cria<TSpeedButton>(this, "SpeedButtonEstornaUltimaPesagem");
    btnAlterar = cria<TSpeedButton>(this, "btnAlterar");
    botoes->addWidget(SpeedButtonEstornaUltimaPesagem);
    botoes->addWidget(btnAlterar);
    botoes->addStretch(1);
    pesagens->addLayout(botoes);
    DBG_Pesagem = cria<DBGrid>(this, "DBG_Pesagem");
    DBG_Pesagem->setMinimumSize(300, 160);
    pesagens->addWidget(DBG_Pesagem, 1);
    grades->addLayout(pesagens, 2);
    auto* alocacao = cria<QGroupBox>(this, "GB_Alocacao");
    auto* va = new QVBoxLayout(alocacao);
    DBG_Alocacao = cria<DBGrid>(alocacao, "DBG_Alocacao");
    DBG_Alocacao->setMinimumSize(460, 160);
    va->addWidget(DBG_Alocacao, 1);
    // The stretch factors 2 and 3 give the pen lots three fifths of the spare width, as their grid
    // has more columns.
    grades->addWidget(alocacao, 3);
    contentLayout()->addLayout(grades, 1);
    StatusLine = cria<QLabel>(this, "StatusLine");
    contentLayout()->addWidget(StatusLine);

    Q_Pesagem = new Query(this);
    Q_Pesagem->setObjectName(QStringLiteral("Q_Pesagem"));
    Q_Pesagem->setSql(pesagemSql());
    Upd_Pesagem = new UpdateSql(this);
    Upd_Pesagem->insertSql = pesagemInsertSql();
    Upd_Pesagem->modifySql = pesagemModifySql();
    Upd_Pesagem->deleteSql = pesagemDeleteSql();
    // With cached updates a post changes only the local copy. The row reaches the database when
    // Q_PesagemAfterGravacao calls gravaAlteracao, which uses the statements of Upd_Pesagem.
    Q_Pesagem->setCachedUpdates(true);
    Q_Pesagem->setUpdateObject(Upd_Pesagem);
    DBG_Pesagem->setDataset(Q_Pesagem);
    // Only the starting value: FormShow sets it again according to whether the receipt is closed.
    DBG_Pesagem->setEditable(true);
    RodapePesagem = new RodapeGrade(DBG_Pesagem, this);
    pesagens->addWidget(RodapePesagem);
    RodapePesagem->soma(QStringLiteral("quantidade"), QStringLiteral("quantidade"), QStringLiteral("#,##"));
    // The two names differ on purpose of the call: the total of the peso column is taken from the
    // peso_vivo field, while quantidade uses one name for both.
    RodapePesagem->soma(QStringLiteral("peso"), QStringLiteral("peso_vivo"), QStringLiteral("#,##0.00"));

    Q_LoteAbateCurral = new Query(this);
    Q_LoteAbateCurral->setObjectName(QStringLiteral("Q_LoteAbateCurral"));
    Q_LoteAbateCurral->setSql(itemcurral::curralSql());
    Upd_LoteAbateCurral = new UpdateSql(this);
    Upd_LoteAbateCurral->insertSql = itemcurral::curralInsertSql();
    Upd_LoteAbateCurral->modifySql = itemcurral::curralModifySql();
    Upd_LoteAbateCurral->deleteSql = itemcurral::curralDeleteSql();
    // Works like the weighings: posts stay local until the afterPost and afterDelete handlers in
    // ligaEventos send them.
    Q_LoteAbateCurral->setCachedUpdates(true);
    Q_LoteAbateCurral->setUpdateObject(Upd_LoteAbateCurral);
    DBG_Alocacao->setDataset(Q_LoteAbateCurral);
    DBG_Alocacao->setEditable(true);
    RodapeAlocacao = new RodapeGrade(DBG_Alocacao, alocacao);
    va->addWidget(RodapeAlocacao);
    // One total per condition, each under its own column, so live, dead, rejected and emergency
    // heads are not added together.
    for (const char* campo :
         {"Quantidade", "quantidade_morto", "quantidade_rejeitado", "quantidade_emergencia"})
        RodapeAlocacao->soma(QLatin1String(campo), QLatin1String(campo), QStringLiteral("#,##"));
}

// ---- the datasets' events --------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimentoPesagem::ligaEventos()
{
    // These handlers are in place before FormShow first opens the queries; an earlier opening
    // would miss the formats and the species lock.
    Q_Pesagem->afterOpen = [this](Dataset&) {
        Q_PesagemAfterOpen();
    };
    Q_Pesagem->afterInsert = [this](Dataset&) {
        Q_PesagemAfterInsert();
    };
    Q_Pesagem->beforePost = [this](Dataset&) {
        // An exception raised here stops the post, so afterPost does not run and nothing is sent
        // to the server.
        Q_PesagemBeforePost();
    };
    Q_Pesagem->afterPost = [this](Dataset&) {
        Q_PesagemAfterGravacao();
    };
    Q_Pesagem->afterDelete = [this](Dataset&) {
        // A deletion needs the same steps as a post: send it, then read the item's count and the
        // pens again.
        Q_PesagemAfterGravacao();
    };
    // The pens are the item's, whichever of its weighings is current: moving between weighings
    // (a weighing added or stored is one such move) reads them again only for another item.
    Q_Pesagem->afterScroll = [this](Dataset&) {
        const Param& item = Q_LoteAbateCurral->paramByName(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO"));
        // reabreAlocacao leaves the parameter at the item it last read, so comparing it with the
        // current id tells whether the pens shown belong to this item. A query not yet open is
        // opened whatever the parameter holds.
        if (!Q_LoteAbateCurral->isActive() || item.value() != idItem())
            reabreAlocacao();
    };
    // The server makes the pen lots; this window only adjusts their flags.
    Q_LoteAbateCurral->beforeInsert = [](Dataset&) {
        // Raised before the row exists, so the grid cannot leave a blank pen lot behind.
        throw Abort();
    };
    Q_LoteAbateCurral->afterPost = [this](Dataset&) {
        itemrecebimento::gravaCurral(*Q_LoteAbateCurral);
    };
    Q_LoteAbateCurral->afterDelete = [this](Dataset&) {
        itemrecebimento::gravaAlteracao(*Q_LoteAbateCurral);
    };

    // Edits in the grids are stored as soon as a cell is left or a box is ticked.
    auto postaAoSair = [this](DBGrid* grade) {
        // Qt emits closeEditor when a cell's editor is done. The post can raise an exception,
        // which must not travel through Qt's event code, so guarded deals with it inside the slot.
        connect(grade->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this, grade] {
            guarded(this, [grade] {
                if (grade->dataset()->isEditing())
                    grade->dataset()->post();
            });
        });
    };
    postaAoSair(DBG_Pesagem);
    postaAoSair(DBG_Alocacao);
    connect(Q_LoteAbateCurral, &Dataset::fieldChanged, this, [this](Field* f) {
        // Compared in lower case because the queries' field names mix upper and lower case.
        const QString nome = f->fieldName().toLower();
        if (nome == QLatin1String("rastreado") || nome == QLatin1String("situacao"))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Runs from the event queue, once the field change that caused it is finished;
                    // posting inside the change would store the row while it is still being set.
                    // The edit state is tested again because leaving the cell may have posted the
                    // row meanwhile.
                    guarded(this, [this] {
                        if (Q_LoteAbateCurral->isEditing())
                            Q_LoteAbateCurral->post();
                    });
                },
                Qt::QueuedConnection);
    });
}

// ---- handlers: every button, box and key of the window wired in one place ----------------------

void TF_RecebimentoGadoDetalheRecebimentoPesagem::ligaHandlers()
{
    connectGuarded(b_confirma, &QPushButton::clicked, this, [this](bool) { B_ConfirmaClick(); });
    connectGuarded(b_Configuracao, &QToolButton::clicked, this, [this](bool) { b_ConfiguracaoClick(); });
    connectGuarded(btnAlterar, &QToolButton::clicked, this, [this](bool) { btnAlterarClick(); });
    // clicked comes only from the user, not from setChecked, which is why FormShow calls the
    // handler itself.
    connectGuarded(CheckBoxManual, &QCheckBox::clicked, this, [this](bool) { CheckBoxManualClick(); });
    connectGuarded(SpeedButtonEstornaUltimaPesagem, &QToolButton::clicked, this,
                   [this](bool) { SpeedButtonEstornaUltimaPesagemClick(); });
    connectGuarded(SpeedButton12, &QToolButton::clicked, this, [this](bool) { SpeedButton12Click(); });
    connectGuarded(b_raca, &QToolButton::clicked, this, [this](bool) { b_racaClick(); });
    // Leaving the box is what looks up the typed code; B_SairClick and B_ConfirmaClick call
    // ExecutaOnExit for the case where the focus never left it.
    ExitControl::of(DBEdit1)->OnExit = [this](QWidget*) {
        DBEdit1Exit();
    };
    ExitControl::of(DBEdit5)->OnExit = [this](QWidget*) {
        DBEdit5Exit();
    };
    // The tare is open for one entry only: F8 unlocks it and leaving the box locks it again, so it
    // cannot be changed by tabbing through.
    NumEditTara->OnExit = [this](QWidget*) {
        editavel(NumEditTara, false);
    };
    new TeclaPesquisa(DBEdit1, [this] {
        // The search key does not go through the button, so it has to respect the button's state
        // itself; otherwise it could change the species of an item that already has weighings.
        if (SpeedButton12->isEnabled())
            SpeedButton12Click();
    });
    new TeclaPesquisa(DBEdit5, [this] {
        if (b_raca->isEnabled())
            b_racaClick();
    });
    // Arrives for stable and moving readings alike; the handler decides which one may fill the
    // weight box.
    connect(m_balanca, &PesagemAoVivo::leitura, this,
            [this](const LeituraPeso& l) { guarded(this, [&] { ProcessaStringBalanca(l); }); });
    // Clears the weight and the LED as soon as the scale falls silent, so the last value shown
    // does not outlive the connection.
    connect(m_balanca, &PesagemAoVivo::conexaoPerdida, this, [this] { semLeitura(); });
    connect(m_balanca, &PesagemAoVivo::statusMudou, StatusLine, &QLabel::setText);

    // The weighing keys work wherever the focus is in the window.
    const std::pair<Qt::Key, std::function<void()>> teclas[] = {
        {Qt::Key_F9,
         [this] {
             foca(NumEditLocal);
         }},
        {Qt::Key_F8,
         [this] {
             // Unlocked before it gets the focus, so typing can begin at once. The exit handler
             // above locks it again.
             editavel(NumEditTara, true);
             foca(NumEditTara);
         }},
        {Qt::Key_F7,
         [this] {
             foca(NumEditQuantidade);
         }},
        {Qt::Key_F6,
         [this] {
             // Without Manual the box is read-only and filled by the scale, so the key does
             // nothing.
             if (CheckBoxManual->isChecked())
                 foca(NumEditPeso);
         }},
        {Qt::Key_F5,
         [this] {
             // Pressing the button, rather than calling B_ConfirmaClick, sends the key through the
             // same guarded connection as the mouse.
             if (b_confirma->isEnabled())
                 b_confirma->click();
         }},
    };
    // Each shortcut takes its own copy of the action, because the array is gone once this method
    // returns. The form acao = acao is needed since C++17 does not let a lambda capture a
    // structured binding directly.
    for (const auto& [tecla, acao] : teclas) {
        auto* atalho = new QShortcut(QKeySequence(tecla), this);
        // Makes the key work with the focus on any control of this window, but not while another
        // window is active.
        atalho->setContext(Qt::WindowShortcut);
        connect(atalho, &QShortcut::activated, this, [this, acao = acao] { guarded(this, acao); });
    }
}

} // namespace tulka
