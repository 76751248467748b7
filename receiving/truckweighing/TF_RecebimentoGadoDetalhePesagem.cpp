/*
 * Lets the user weigh one truck of an order, editing the current row of the order's own weighings
 * query and not a copy. The constructor builds and binds the controls, takes the workstation's
 * scale settings and hooks the query's beforePost; FormShow then prepares the scale and sets the
 * default dates, which the weight buttons rely on. A button hands its side of the row to the
 * shared LeituraPesoCaminhao, which does the reading and storing in the row. When the row is
 * posted, the hook checks the dates and can stop it. The order must outlive the window, because
 * the destructor still reaches the query through it.
 */
#include "TF_RecebimentoGadoDetalhePesagem.h"

#include "DbError.h"
#include "Field.h"
#include "Guarded.h"
#include "LeituraPesoCaminhao.h"
#include "Messages.h"
#include "PesagemAoVivo.h"
#include "PesagemRegras.h"
#include "Query.h"
#include "ScaleWiring.h"
#include "U_TULKA.h"
#include "VisorPeso.h"
#include "widgets/Componentes.h"
#include "widgets/FocoControle.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBMemo.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TDBText.h"
#include "widgets/TSpeedButton.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QValidator>

namespace tulka {

namespace {
// Index 0 belongs to the gross and 1 to the tare, as the two click handlers use them. The texts
// are only marked for translation here and go through tr at each click, so they follow the
// language in use at that moment.
const char* const kSemData[] = {
    QT_TRANSLATE_NOOP("tulka::TF_RecebimentoGadoDetalhePesagem", "Preencha a data do Peso Bruto!"),
    QT_TRANSLATE_NOOP("tulka::TF_RecebimentoGadoDetalhePesagem", "Preencha a data da Tara!")};
} // namespace

TF_RecebimentoGadoDetalhePesagem::TF_RecebimentoGadoDetalhePesagem(OrdemAberta* ordem)
    : TF_DetailGrid5(ordem->janelaOrdem()), m_ordem(ordem)
{
    setObjectName(QStringLiteral("F_RecebimentoGadoDetalhePesagem"));
    // Created before the display and the reader below, which are both wired to it. Being a child
    // of the window, it is deleted with it.
    m_balanca = new PesagemAoVivo(this);
    m_balanca->setObjectName(QStringLiteral("objBalanca"));
    // This window's port follows the workstation's parameters; only the set-up dialog stores.
    m_balanca->setPortaDosParametros(true);

    b_Configuracao = cria<TSpeedButton>(this, "b_Configuracao");
    toolbarLayout()->addWidget(b_Configuracao);

    const PainelVisorPeso painel = criaPainelVisorPeso(this);
    pnlVisorPesagem = painel.painel;
    Label21 = painel.titulo;
    lblPesoBruto = painel.visor;
    contentLayout()->addWidget(pnlVisorPesagem);
    m_balanca->setVisor(lblPesoBruto);

    // Both weight boxes go through this helper so that they share the same format and limits.
    auto peso = [this](const char* name) {
        auto* e = cria<TDBNumEdit>(this, name);
        LeituraPesoCaminhao::configuraCampoPeso(e);
        return e;
    };
    auto data = [this](const char* name) {
        return cria<TDBDateTimeEdit>(this, name);
    };
    auto texto = [this](const char* name) {
        auto* t = cria<TDBText>(this, name);
        t->setFrameShape(QFrame::StyledPanel);
        return t;
    };
    DBNumEdit1 = peso("DBNumEdit1");
    AdrockDBDateTimeEdit1 = data("AdrockDBDateTimeEdit1");
    // The reading fills the time of a weight: its date may be typed alone.
    b_PesoBruto = cria<TSpeedButton>(this, "b_PesoBruto");
    DBNumEdit2 = peso("DBNumEdit2");
    AdrockDBDateTimeEdit2 = data("AdrockDBDateTimeEdit2");
    b_Tara = cria<TSpeedButton>(this, "b_Tara");
    DBText1 = texto("DBText1");
    DBText2 = texto("DBText2");
    DBEdit2 = cria<TDBEdit>(this, "DBEdit2");
    DBEdit2->setMaxLength(10);
    DBEdit2->setUpperCase(true);
    b_Pesagem = cria<TSpeedButton>(this, "b_Pesagem");
    DBText3 = texto("DBText3");
    AdrockDBDateTimeEdit5 = data("AdrockDBDateTimeEdit5");
    AdrockDBDateTimeEdit6 = data("AdrockDBDateTimeEdit6");
    DBEdit6 = cria<TDBEdit>(this, "DBEdit6");
    DBEdit6->setMaxLength(150);
    DBEdit1 = cria<TDBEdit>(this, "DBEdit1");
    DBEdit1->setMaxLength(6);
    // The range matches the six characters allowed above: 999999 is the largest count that can be
    // typed, and a minus sign is not accepted.
    DBEdit1->setValidator(new QIntValidator(0, 999999, DBEdit1));
    for (TDBDateTimeEdit* d : {AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2})
        d->setTimeOptional(true);
    DBMemo1 = cria<TDBMemo>(this, "DBMemo1");
    DBMemo1->setMaximumHeight(70);

    auto* form = new QFormLayout;
    // The name given to the label here is the one retranslate uses to set its text, so a row
    // renamed in one place must be renamed in the other.
    auto linha = [&](const char* rotulo, std::initializer_list<QWidget*> ws) {
        auto* l = new QHBoxLayout;
        for (QWidget* w : ws)
            l->addWidget(w);
        form->addRow(cria<QLabel>(this, rotulo), l);
    };
    linha("LB_PesoBruto", {DBNumEdit1, AdrockDBDateTimeEdit1, b_PesoBruto});
    linha("LB_Tara", {DBNumEdit2, AdrockDBDateTimeEdit2, b_Tara});
    linha("LB_PesoLiquido", {DBText1});
    linha("LB_Balanceiro", {DBText2});
    linha("LB_Placa", {DBEdit2, b_Pesagem});
    linha("LB_KmRodado", {DBText3});
    linha("LB_DataEmbarque", {AdrockDBDateTimeEdit5});
    linha("LB_DataChegada", {AdrockDBDateTimeEdit6});
    linha("LB_Motorista", {DBEdit6});
    linha("LB_QuantidadeBovino", {DBEdit1});
    linha("LB_Observacao", {DBMemo1});
    contentLayout()->addLayout(form);
    StatusLine = cria<QLabel>(this, "StatusLine");
    contentLayout()->addWidget(StatusLine);
    FirstTabField = DBNumEdit1;

    // Binding waits until the boxes exist. The field names are the display names of the query's
    // columns, accents included.
    Query* q = pesagem();
    DBNumEdit1->setDataField(q, QStringLiteral("Peso Bruto"));
    AdrockDBDateTimeEdit1->setDataField(q, QStringLiteral("Data Peso Bruto"));
    DBNumEdit2->setDataField(q, QStringLiteral("Tara"));
    AdrockDBDateTimeEdit2->setDataField(q, QStringLiteral("Data Tara"));
    DBText1->setDataField(q, QStringLiteral("Peso Líquido"));
    DBText2->setDataField(q, QStringLiteral("Balanceiro"));
    DBEdit2->setDataField(q, QStringLiteral("Placa"));
    DBText3->setDataField(q, QStringLiteral("Km Rodado"));
    AdrockDBDateTimeEdit5->setDataField(q, QStringLiteral("Data Embarque"));
    AdrockDBDateTimeEdit6->setDataField(q, QStringLiteral("Data Chegada"));
    DBEdit6->setDataField(q, QStringLiteral("Motorista"));
    DBEdit1->setDataField(q, QStringLiteral("Quantidade Bovino"));
    DBMemo1->setDataField(q, QStringLiteral("Observação"));

    // Typed weights do not pass through lePeso, so the net is brought up to date when either box
    // is left: 32000 gross and 12000 tare give 20000.
    DBNumEdit1->OnExit = [this](QWidget*) {
        LeituraPesoCaminhao::atualizaLiquido(pesagem());
    };
    DBNumEdit2->OnExit = [this](QWidget*) {
        LeituraPesoCaminhao::atualizaLiquido(pesagem());
    };
    connectGuarded(b_PesoBruto, &QToolButton::clicked, this, [this](bool) { b_PesoBrutoClick(); });
    connectGuarded(b_Tara, &QToolButton::clicked, this, [this](bool) { b_TaraClick(); });
    connectGuarded(b_Pesagem, &QToolButton::clicked, this, [this](bool) { b_PesagemClick(); });
    connectGuarded(b_Configuracao, &QToolButton::clicked, this, [this](bool) { b_ConfiguracaoClick(); });
    // The status line has two writers, the live scale through this signal and m_leitura through
    // the pointer below, so the latest message replaces the earlier one.
    connect(m_balanca, &PesagemAoVivo::statusMudou, StatusLine, &QLabel::setText);
    m_leitura = new LeituraPesoCaminhao(m_balanca, this, StatusLine);

    // The board above the order hands over the workstation's scale and its date.
    if (const auto balanca = ordem->balancaDaEstacao()) {
        // Copied now because FormShow already needs the settings. Without a station scale
        // dataAbate stays invalid: the date check then falls back to Data, and the lookup of other
        // weighings to the current day.
        parametroPeriferico = balanca->parametroPeriferico;
        dataAbate = balanca->dataAbate;
    }
    // While this window lives, a weighing is stored only with plausible dates.
    m_beforePostAnterior = pesagem()->beforePost;
    // The earlier handler is kept and runs first, so its own rules still hold, and if it throws,
    // the date check is not reached. It may be empty, and calling an empty std::function would
    // throw, hence the test.
    pesagem()->beforePost = [this](Dataset& d) {
        if (m_beforePostAnterior)
            m_beforePostAnterior(d);
        Q_PesagemBeforePost();
    };
    retranslate();
}

// The hook captures this window while the query lives on in the order, so leaving it in place
// would make the next post call into a destroyed object. The saved handler replaces whatever is
// there now, so code that hooks the query after this window must unhook before it goes.
TF_RecebimentoGadoDetalhePesagem::~TF_RecebimentoGadoDetalhePesagem()
{
    pesagem()->beforePost = m_beforePostAnterior;
}

// Covers the boarding and arrival dates as well as those of the two weights. With a slaughter on
// 31 January, 1 January passes and 31 December before it stops the post. If neither dataAbate nor
// Data is valid, no date is refused.
void TF_RecebimentoGadoDetalhePesagem::Q_PesagemBeforePost()
{
    // The same window of plausibility as a receipt's dates, around the slaughter day.
    const auto data =
        pesagem::dataPesagemImplausivel(*pesagem(), dataAbate.isValid() ? dataAbate : Data, true);
    if (!data)
        return;
    showWarning(pesagem::mensagemDataPesagem(*data), tr("Atenção"));
    // Follows the values of DataPesagem, with arrival as the remaining case; a new value there
    // needs its own box here, or the focus would land on the arrival date.
    TDBDateTimeEdit* caixa = *data == pesagem::DataPesagem::PesoBruto  ? AdrockDBDateTimeEdit1
                             : *data == pesagem::DataPesagem::Tara     ? AdrockDBDateTimeEdit2
                             : *data == pesagem::DataPesagem::Embarque ? AdrockDBDateTimeEdit5
                                                                       : AdrockDBDateTimeEdit6;
    focaControle(caixa);
    // The focus is set again once control is back in the event loop, because the click or key that
    // started the post may still move it afterwards. Naming the box as context cancels the call if
    // the box is destroyed first.
    QTimer::singleShot(0, caixa, [caixa] { focaControle(caixa); });
    // Returning normally would let the post go on. The user has already seen the reason, so the
    // exception carries no message.
    throw Abort();
}

Query* TF_RecebimentoGadoDetalhePesagem::pesagem() const
{
    return m_ordem->pesagens();
}

void TF_RecebimentoGadoDetalhePesagem::retranslate()
{
    TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Recebimento Gado Detalhe Pesagem"));
    rotula(this, "LB_PesoBruto", tr("Peso Bruto"));
    rotula(this, "LB_Tara", tr("Tara"));
    rotula(this, "LB_PesoLiquido", tr("Peso Líquido"));
    rotula(this, "LB_Balanceiro", tr("Balanceiro"));
    rotula(this, "LB_Placa", tr("Placa"));
    rotula(this, "LB_KmRodado", tr("Km Rodado"));
    rotula(this, "LB_DataEmbarque", tr("Data Embarque"));
    rotula(this, "LB_DataChegada", tr("Data Chegada"));
    rotula(this, "LB_Motorista", tr("Motorista"));
    rotula(this, "LB_QuantidadeBovino", tr("Quantidade Bovino"));
    rotula(this, "LB_Observacao", tr("Observação"));
    // The texts below go straight to member pointers that start as null, so a call made before the
    // controls are built has to end here.
    if (!b_PesoBruto)
        return;
    Label21->setText(tr("Peso Bruto"));
    b_PesoBruto->setText(tr("Peso &Bruto"));
    b_PesoBruto->setToolTip(tr("Ler o peso bruto"));
    b_Tara->setText(tr("&Tara"));
    b_Tara->setToolTip(tr("Ler a tara"));
    b_Pesagem->setText(tr(" Pesagem"));
    b_Pesagem->setToolTip(tr("Pesquisar pesagens feitas em outra balança"));
    b_Configuracao->setText(tr("Configurar"));
    b_Configuracao->setToolTip(tr("Configurar a porta serial da balança"));
}

// The scale is prepared before the dates are set, and the weight file found here is what both
// weight buttons later pass to lePeso. parametroPeriferico must therefore be filled before the
// window is shown.
void TF_RecebimentoGadoDetalhePesagem::FormShow(QObject* sender)
{
    TF_DetailGrid5::FormShow(sender);
    Query* parametro = m_ordem->parametros();
    // Closed first so that the query runs again with the company of this order and does not keep
    // the rows of an earlier opening.
    parametro->close();
    parametro->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(double(m_ordem->codigoEmpresa()));
    parametro->open();
    arquivo_balancao = m_leitura->preparaBalanca(parametroPeriferico, pnlVisorPesagem, b_Configuracao);

    // The day comes from the server, so a workstation with a wrong clock does not shift the
    // default dates. It also serves as the day for the date check when there is no slaughter date.
    Data = DataHoraServidor().date();
    // Only a new row gets default dates; a weighing opened for change keeps the ones it has.
    // Midnight merely holds the place of the time until a reading supplies it.
    if (pesagem()->state() == DatasetState::Insert) {
        const QDateTime inicio(Data, QTime(0, 0));
        pesagem()->fieldByName(QStringLiteral("Data Peso Bruto"))->setValue(inicio);
        pesagem()->fieldByName(QStringLiteral("Data Tara"))->setValue(inicio);
    }
}

void TF_RecebimentoGadoDetalhePesagem::FormClose(CloseAction& action)
{
    TF_DetailGrid5::FormClose(action);
    // Called whether or not a weight file was in use, and here rather than in the destructor, so
    // the scale does not have to wait for the window object to be deleted.
    m_balanca->fecha();
}

// The braces fill Lado by position, so their order must follow its fields. Data goes in as the
// date the window itself proposed: opened on 31 January and read at 00:10 on 1 February, an
// untouched box gets 1 February, while another date typed by the user stays. The result is ignored
// because lePeso has already told the user why nothing was stored.
void TF_RecebimentoGadoDetalhePesagem::b_PesoBrutoClick()
{
    m_leitura->lePeso(
        pesagem(),
        {"Peso Bruto", "Data Peso Bruto", "Horário Peso Bruto", AdrockDBDateTimeEdit1, tr(kSemData[0]), Data},
        arquivo_balancao, prazoPesoMs);
}

// Each name, the box and the message index must all belong to the tare; one left over from the
// gross would write this reading over the other weight.
void TF_RecebimentoGadoDetalhePesagem::b_TaraClick()
{
    m_leitura->lePeso(pesagem(),
                      {"Tara", "Data Tara", "Horário Tara", AdrockDBDateTimeEdit2, tr(kSemData[1]), Data},
                      arquivo_balancao, prazoPesoMs);
}

// The weights and their dates are already in the row when the call returns, and only the plate is
// left to copy; its state is not used here. If nothing was picked, the plate stays as it was.
// Cancelled weighings are listed too, since the second argument of the search is left at its
// default.
void TF_RecebimentoGadoDetalhePesagem::b_PesagemClick()
{
    if (const auto placa =
            LeituraPesoCaminhao::pegaPesagemFeitaFora(pesagem(), pesagem::pesquisaPesagemSql(dataAbate)))
        pesagem()->fieldByName(QStringLiteral("Placa"))->setValue(placa->placa);
}

void TF_RecebimentoGadoDetalhePesagem::b_ConfiguracaoClick()
{
    // The handler is public and can be called without a click, so it checks the button itself,
    // which preparaBalanca enables only for a serial scale.
    if (!b_Configuracao->isEnabled())
        return;
    m_balanca->configuraPorta(this);
}

} // namespace tulka
