#include "TF_RecebimentoGadoDetalheRecebimento.h"

#include "AbaPesagemRecebimento.h"
#include "AvisoOutraEstacao.h"
#include "DBGrid.h"
#include "Database.h"
#include "DatasetModel.h"
#include "DbError.h"
#include "Guarded.h"
#include "HabilitaControles.h"
#include "PesagemItemStatements.h"
#include "Query.h"
#include "ReceiptStatements.h"
#include "TF_RecebimentoGado.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimentoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimentoPesagem.h"
#include "Transaction.h"
#include "U_TULKA.h"
#include "UpdateSql.h"
#include "lookup/TF_PesquisaGlobal5.h"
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

QPointer<TF_RecebimentoGadoDetalheRecebimento> F_RecebimentoGadoDetalheRecebimento;
QPointer<TF_RecebimentoGadoDetalheRecebimentoPesagem> F_RecebimentoGadoDetalheRecebimentoPesagem;

namespace {

using namespace recebimento;

bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

bool vazioOuZero(const QVariant& v)
{
    return vazio(v) || v.toDouble() == 0;
}

// F3 in a code box presses its search button.
class TeclaPesquisa : public QObject
{
public:
    TeclaPesquisa(QWidget* box, TSpeedButton* button) : QObject(box), m_button(button)
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            if (m_button && m_button->isEnabled())
                m_button->click();
            return true;
        }
        return false;
    }

private:
    QPointer<TSpeedButton> m_button;
};

void pinta(QWidget* w, const QColor& color)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

// A name box that follows its code (read-only, grey) or takes free text (white).
void nomeEditavel(QLineEdit* box, bool editavel)
{
    box->setReadOnly(!editavel);
    pintaComoEditavel(box, editavel);
}

const QString mascaraVazia = QStringLiteral("  /  /       :  :  ");

} // namespace

TF_RecebimentoGadoDetalheRecebimento::TF_RecebimentoGadoDetalheRecebimento(TF_RecebimentoGadoDetalhe* detalhe)
    : TF_DetailGrid5(detalhe), m_detalhe(detalhe)
{
    setObjectName(QStringLiteral("F_RecebimentoGadoDetalheRecebimento"));
    F_RecebimentoGadoDetalheRecebimento = this;
    MainTable = detalhe->Q_Recebimento;
    m_contexto.ordem = carregaOrdem(detalhe->idOrdemCompra(), detalhe->codigoEmpresa());
    m_contexto.parametros = parametrosDe(*detalhe->Q_Parametro);
    buildForm();
    // The board that owns the detail hands over the workstation's scale and its date.
    auto* board = qobject_cast<TF_RecebimentoGado*>(detalhe->parent());
    if (!board)
        board = F_RecebimentoGado;
    abaPesagem->dataAbate = m_contexto.ordem.dataAbate.date();
    if (board) {
        abaPesagem->parametroPeriferico = board->parametroPeriferico;
        abaPesagem->dataAbate = board->dataAbate();
    }
    instalaRegras();
    // Weights typed on the "Pesagem" tab are a change of the receipt as well.
    VigiaAlteracoes(detalhe->Q_Pesagem);
    retranslate();
    F_DetalheItem = new TF_RecebimentoGadoDetalheRecebimentoDetalhe(this);
}

TF_RecebimentoGadoDetalheRecebimento::~TF_RecebimentoGadoDetalheRecebimento()
{
    if (m_detalhe) {
        m_detalhe->Q_Recebimento->afterInsert = m_afterInsertAnterior;
        m_detalhe->Q_Recebimento->beforePost = m_beforePostAnterior;
    }
}

Query* TF_RecebimentoGadoDetalheRecebimento::Q_Recebimento() const
{
    return m_detalhe ? m_detalhe->Q_Recebimento : nullptr;
}

// ---- layout ----------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::buildForm()
{
    Query* r = Q_Recebimento();
    // The weighing tab reports the scale on it; it goes below the tabs.
    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    auto texto = [this](QObject* o, const char* source) {
        m_textos.append({o, source});
    };
    auto label = [&](QWidget* parent, const char* source) {
        auto* l = new QLabel(parent);
        texto(l, source);
        return l;
    };
    auto edit = [&](QWidget* parent, const char* name, const char* field, int maxLength, int width) {
        auto* e = new TDBEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataField(r, QString::fromUtf8(field));
        e->setMaxLength(maxLength);
        if (width > 0)
            e->setMinimumWidth(width);
        return e;
    };
    auto date = [&](QWidget* parent, const char* name, const char* field) {
        auto* e = new TDBDateTimeEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataField(r, QString::fromUtf8(field));
        return e;
    };
    auto search = [&](QWidget* parent, const char* name, TDBEdit* box) {
        auto* b = new TSpeedButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("..."));
        new TeclaPesquisa(box, b);
        return b;
    };
    auto readOnly = [](TDBEdit* e) {
        e->setFocusPolicy(Qt::NoFocus);
        nomeEditavel(e, false);
        return e;
    };

    // Header.
    auto* header = new QGridLayout;
    header->addWidget(label(this, QT_TR_NOOP("Data")), 0, 0);
    DBE_DataEmissao = date(this, "DBE_DataEmissao", "Data Emissão");
    header->addWidget(DBE_DataEmissao, 0, 1);

    GB_FornecedorOC = new QGroupBox(this);
    GB_FornecedorOC->setObjectName(QStringLiteral("GB_FornecedorOC"));
    texto(GB_FornecedorOC, QT_TR_NOOP("Fornecedor Ordem de Compra (Faturamento)"));
    {
        auto* g = new QGridLayout(GB_FornecedorOC);
        const struct
        {
            const char *name, *field;
            int row, column;
        } values[] = {{"DBT_CodigoPecuaristaOC", "codigo_pecuarista_oc", 0, 1},
                      {"DBT_PecuaristaOC", "nome_pecuraista_oc", 0, 2},
                      {"DBT_PropriedadeOC", "id_propriedade_rural_oc", 1, 1},
                      {"DBT_DescricaoPropriedadeOC", "descricao_propriedade_oc", 1, 2}};
        g->addWidget(label(GB_FornecedorOC, QT_TR_NOOP("Pecuarista")), 0, 0);
        g->addWidget(label(GB_FornecedorOC, QT_TR_NOOP("Propriedade Rural")), 1, 0);
        for (const auto& v : values) {
            auto* t = new TDBText(GB_FornecedorOC);
            t->setObjectName(QString::fromLatin1(v.name));
            t->setFrameShape(QFrame::StyledPanel);
            t->setMinimumWidth(v.column == 1 ? 70 : 300);
            t->setDataField(r, QString::fromUtf8(v.field));
            g->addWidget(t, v.row, v.column);
        }
    }
    header->addWidget(GB_FornecedorOC, 1, 0, 1, 4);

    DBCB_FornecedorDiferente = new TDBCheckBox(this);
    DBCB_FornecedorDiferente->setObjectName(QStringLiteral("DBCB_FornecedorDiferente"));
    DBCB_FornecedorDiferente->setDataField(r, QStringLiteral("pecuarista_principal"));
    texto(DBCB_FornecedorDiferente, QT_TR_NOOP("Fornecedor Diferente da Ordem de Compra"));
    header->addWidget(DBCB_FornecedorDiferente, 2, 0, 1, 4);

    P_Fornecedor = new QWidget(this);
    P_Fornecedor->setObjectName(QStringLiteral("P_Fornecedor"));
    {
        auto* g = new QGridLayout(P_Fornecedor);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(label(P_Fornecedor, QT_TR_NOOP("Pecuarista")), 0, 0);
        DBE_CodigoPecuarista = edit(P_Fornecedor, "DBE_CodigoPecuarista", "Código Pecuarista", 12, 80);
        SB_Pecuarista = search(P_Fornecedor, "SB_Pecuarista", DBE_CodigoPecuarista);
        DBE_Pecuarista = readOnly(edit(P_Fornecedor, "DBE_Pecuarista", "Pecuarista", 150, 300));
        g->addWidget(DBE_CodigoPecuarista, 0, 1);
        g->addWidget(SB_Pecuarista, 0, 2);
        g->addWidget(DBE_Pecuarista, 0, 3);
        g->addWidget(label(P_Fornecedor, QT_TR_NOOP("Propriedade Rural")), 1, 0);
        DBE_CodigoPropriedade =
            edit(P_Fornecedor, "DBE_CodigoPropriedade", "Código Propriedade Rural", 12, 80);
        SB_Propriedade = search(P_Fornecedor, "SB_Propriedade", DBE_CodigoPropriedade);
        DBE_Propriedade = readOnly(edit(P_Fornecedor, "DBE_Propriedade", "Propriedade Rural", 150, 300));
        g->addWidget(DBE_CodigoPropriedade, 1, 1);
        g->addWidget(SB_Propriedade, 1, 2);
        g->addWidget(DBE_Propriedade, 1, 3);
    }
    header->addWidget(P_Fornecedor, 3, 0, 1, 4);

    P_Pesagem = new QWidget(this);
    P_Pesagem->setObjectName(QStringLiteral("P_Pesagem"));
    {
        auto* h = new QHBoxLayout(P_Pesagem);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(label(P_Pesagem, QT_TR_NOOP("Pesagem")));
        DBE_CodigoPesagem = edit(P_Pesagem, "DBE_CodigoPesagem", "Código Pesagem Gado", 12, 80);
        SB_Pesagem = search(P_Pesagem, "SB_Pesagem", DBE_CodigoPesagem);
        DBT_PlacaPesagem = new TDBText(P_Pesagem);
        DBT_PlacaPesagem->setObjectName(QStringLiteral("DBT_PlacaPesagem"));
        DBT_PlacaPesagem->setDataField(r, QStringLiteral("Placa"));
        h->addWidget(DBE_CodigoPesagem);
        h->addWidget(SB_Pesagem);
        h->addWidget(DBT_PlacaPesagem, 1);
    }
    header->addWidget(P_Pesagem, 4, 0, 1, 4);

    header->addWidget(label(this, QT_TR_NOOP("Conferente")), 5, 0);
    DBE_Conferente = readOnly(edit(this, "DBE_Conferente", "Conferente", 63, 150));
    header->addWidget(DBE_Conferente, 5, 1);
    L_TempoViagemCabecalho = label(this, QT_TR_NOOP("Tempo Viagem"));
    header->addWidget(L_TempoViagemCabecalho, 5, 2);
    DBE_TempoViagemCabecalho = edit(this, "DBE_TempoViagemCabecalho", "tempo_viagem", 10, 60);
    header->addWidget(DBE_TempoViagemCabecalho, 5, 3);
    contentLayout()->addLayout(header);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // "Pesagem": the truck weighing inside the receipt.
    abaPesagem =
        new AbaPesagemRecebimento(PageControl1, r, m_detalhe->Q_Pesagem, toolbarLayout(), StatusLine);
    TS_Pesagem = abaPesagem;
    DBM_Observacao = abaPesagem->DBM_Observacao;
    connect(abaPesagem->balanca(), &PesagemAoVivo::leitura, this, [this](const LeituraPeso& l) {
        if (l.estavel)
            Numero = l.peso;
    });
    PageControl1->addTab(TS_Pesagem, QString());

    // "Transporte": the vehicle and the journey, then the transporter. The transporter's line
    // is all there is when the truck was weighed apart; its columns line up with the rows above.
    TS_Transporte = new QWidget(PageControl1);
    TS_Transporte->setObjectName(QStringLiteral("TS_Transporte"));
    {
        auto* v = new QVBoxLayout(TS_Transporte);
        P_TransporteCompleto = new QWidget(TS_Transporte);
        P_TransporteCompleto->setObjectName(QStringLiteral("P_TransporteCompleto"));
        auto* g = new QGridLayout(P_TransporteCompleto);
        g->setContentsMargins(0, 0, 0, 0);
        QWidget* p = P_TransporteCompleto;
        g->addWidget(label(p, QT_TR_NOOP("Motorista")), 0, 0);
        DBE_CodigoMotorista = edit(p, "DBE_CodigoMotorista", "codigo_motorista", 10, 80);
        SB_Motorista = search(p, "SB_Motorista", DBE_CodigoMotorista);
        DBE_Motorista = edit(p, "DBE_Motorista", "Motorista", 150, 300);
        g->addWidget(DBE_CodigoMotorista, 0, 1);
        g->addWidget(SB_Motorista, 0, 2);
        g->addWidget(DBE_Motorista, 0, 3, 1, 3);
        g->addWidget(label(p, QT_TR_NOOP("Placa / UF")), 1, 0);
        DBE_Placa = edit(p, "DBE_Placa", "Placa", 10, 100);
        DBE_UFPlaca = edit(p, "DBE_UFPlaca", "UF Placa", 2, 40);
        // Plates and states in capitals, as they are printed and looked up in the fleet register.
        DBE_Placa->setUpperCase(true);
        DBE_UFPlaca->setUpperCase(true);
        P_Carimbo = new QLabel(p);
        P_Carimbo->setObjectName(QStringLiteral("P_Carimbo"));
        P_Carimbo->setFrameShape(QFrame::StyledPanel);
        P_Carimbo->setMinimumWidth(160);
        g->addWidget(DBE_Placa, 1, 1);
        g->addWidget(DBE_UFPlaca, 1, 2);
        g->addWidget(P_Carimbo, 1, 3);
        g->addWidget(label(p, QT_TR_NOOP("Tipo Frota")), 2, 0);
        DBE_CodigoFrota = edit(p, "DBE_CodigoFrota", "Codigo Frota", 6, 80);
        SB_TipoFrota = search(p, "SB_TipoFrota", DBE_CodigoFrota);
        DBE_DescricaoFrota = readOnly(edit(p, "DBE_DescricaoFrota", "Descrição Frota", 100, 200));
        g->addWidget(DBE_CodigoFrota, 2, 1);
        g->addWidget(SB_TipoFrota, 2, 2);
        g->addWidget(DBE_DescricaoFrota, 2, 3, 1, 3);
        g->addWidget(label(p, QT_TR_NOOP("Meio de Transporte")), 3, 0);
        DBE_MeioTransporte = edit(p, "DBE_MeioTransporte", "meio_transporte", 2, 40);
        g->addWidget(DBE_MeioTransporte, 3, 1);
        g->addWidget(label(p, QT_TR_NOOP("Distância Percorrida")), 3, 3, Qt::AlignRight);
        DBE_KmRecebimento = edit(p, "DBE_KmRecebimento", "KM Recebimento", 12, 80);
        g->addWidget(DBE_KmRecebimento, 3, 4);
        g->addWidget(label(p, QT_TR_NOOP("Embarque")), 4, 0);
        DBE_Embarque = date(p, "DBE_Embarque", "Data Embarque");
        g->addWidget(DBE_Embarque, 4, 1);
        g->addWidget(label(p, QT_TR_NOOP("Chegada")), 4, 3, Qt::AlignRight);
        DBE_Chegada = date(p, "DBE_Chegada", "Chegada");
        g->addWidget(DBE_Chegada, 4, 4, 1, 2, Qt::AlignLeft);
        g->addWidget(label(p, QT_TR_NOOP("Tempo de Viagem")), 5, 0);
        DBE_TempoViagem = edit(p, "DBE_TempoViagem", "tempo_viagem", 10, 60);
        g->addWidget(DBE_TempoViagem, 5, 1);
        g->addWidget(label(p, QT_TR_NOOP("Minuta")), 5, 3, Qt::AlignRight);
        DBE_Minuta = edit(p, "DBE_Minuta", "Minuta", 30, 120);
        g->addWidget(DBE_Minuta, 5, 4);
        g->setColumnStretch(5, 1);
        v->addWidget(P_TransporteCompleto);

        auto* linha = new QWidget(TS_Transporte);
        linha->setObjectName(QStringLiteral("P_Transportadora"));
        auto* t = new QGridLayout(linha);
        t->setContentsMargins(0, 0, 0, 0);
        t->addWidget(label(linha, QT_TR_NOOP("Transportadora")), 0, 0);
        DBE_Transportadora = edit(linha, "DBE_Transportadora", "Transportadora", 10, 80);
        SB_Transportadora = search(linha, "SB_Transportadora", DBE_Transportadora);
        DBE_RazaoSocial = readOnly(edit(linha, "DBE_RazaoSocial", "Razão Social", 150, 300));
        t->addWidget(DBE_Transportadora, 0, 1);
        t->addWidget(SB_Transportadora, 0, 2);
        t->addWidget(DBE_RazaoSocial, 0, 3);
        t->setColumnStretch(3, 1);
        m_colunasTransporte = {g, t};
        v->addWidget(linha);
        v->addStretch(1);
    }
    PageControl1->addTab(TS_Transporte, QString());

    // "Itens"
    TS_Itens = new QWidget(PageControl1);
    TS_Itens->setObjectName(QStringLiteral("TS_Itens"));
    {
        auto* v = new QVBoxLayout(TS_Itens);
        auto* buttons = new QHBoxLayout;
        auto button = [&](const char* name) {
            auto* b = new TSpeedButton(TS_Itens);
            b->setObjectName(QString::fromLatin1(name));
            buttons->addWidget(b);
            return b;
        };
        SB_IncluiItem = button("SB_IncluiItem");
        SB_AlteraItem = button("SB_AlteraItem");
        SB_ExcluiItem = button("SB_ExcluiItem");
        buttons->addStretch(1);
        v->addLayout(buttons);
        DBG_Itens = new DBGrid(TS_Itens);
        DBG_Itens->setObjectName(QStringLiteral("DBG_Itens"));
        DBG_Itens->setEditTriggers(QAbstractItemView::NoEditTriggers);
        DBG_Itens->setMinimumSize(560, 200);
        v->addWidget(DBG_Itens, 1);
        for (QAction* a : {Adiciona1, Modifica1, Exclui1}) {
            a->setShortcutContext(Qt::WidgetShortcut);
            DBG_Itens->addAction(a);
        }
        DBG_Itens->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(DBG_Itens, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { PopupMenu2->popup(DBG_Itens->mapToGlobal(at)); });
    }
    PageControl1->addTab(TS_Itens, QString());
    contentLayout()->addWidget(PageControl1, 1);

    contentLayout()->addWidget(StatusLine);
    L_AvisoOutraEstacao = new AvisoOutraEstacao(this);
    contentLayout()->insertWidget(0, L_AvisoOutraEstacao);

    Q_Item = new Query(this);
    Q_Item->setObjectName(QStringLiteral("Q_Item"));
    Q_Item->setSql(itemSql());
    Upd_Item = new UpdateSql(this);
    Upd_Item->setObjectName(QStringLiteral("Upd_Item"));
    Upd_Item->insertSql = itemInsertSql();
    Upd_Item->modifySql = itemModifySql();
    Upd_Item->deleteSql = itemDeleteSql();
    Q_Item->setCachedUpdates(true);
    Q_Item->setUpdateObject(Upd_Item);
    Q_Item->afterOpen = [this](Dataset&) {
        Q_Item->fieldByName(QStringLiteral("Quantidade"))->setDisplayFormat(QStringLiteral("###,##0"));
    };
    Q_Item->afterInsert = [this](Dataset&) {
        Q_ItemAfterInsert();
    };
    Q_Item->beforePost = [this](Dataset&) {
        Q_ItemBeforePost();
    };
    DBG_Itens->setDataset(Q_Item);
    Q_Funcionario = new Query(this);
    Q_Funcionario->setObjectName(QStringLiteral("Q_Funcionario"));
    Q_Funcionario->setSql(funcionarioSql());

    FirstTabField = DBE_DataEmissao;

    // Exit checks.
    auto onExit = [this](QWidget* box, void (TF_RecebimentoGadoDetalheRecebimento::*handler)()) {
        ExitControl::of(box)->OnExit = [this, handler](QWidget*) {
            (this->*handler)();
        };
    };
    onExit(DBE_CodigoPecuarista, &TF_RecebimentoGadoDetalheRecebimento::CodigoPecuaristaExit);
    onExit(DBE_CodigoPropriedade, &TF_RecebimentoGadoDetalheRecebimento::CodigoPropriedadeExit);
    onExit(DBE_CodigoPesagem, &TF_RecebimentoGadoDetalheRecebimento::CodigoPesagemExit);
    onExit(DBE_CodigoMotorista, &TF_RecebimentoGadoDetalheRecebimento::CodigoMotoristaExit);
    onExit(DBE_Placa, &TF_RecebimentoGadoDetalheRecebimento::VerificaVeiculo);
    onExit(DBE_UFPlaca, &TF_RecebimentoGadoDetalheRecebimento::VerificaVeiculo);
    onExit(DBE_Transportadora, &TF_RecebimentoGadoDetalheRecebimento::TransportadoraExit);
    onExit(DBE_CodigoFrota, &TF_RecebimentoGadoDetalheRecebimento::CodigoFrotaExit);
    for (TDBDateTimeEdit* d : {DBE_Embarque, DBE_Chegada})
        d->OnExit = [this](QWidget* sender) {
            DataViagemExit(sender);
        };

    // Searches.
    connectGuarded(SB_Pecuarista, &QToolButton::clicked, this, [this](bool) {
        pesquisa(DBE_CodigoPecuarista, "Código Pecuarista", pesquisaPecuaristaSql(),
                 tr("Pesquisa Proprietários"), 3, 2);
    });
    connectGuarded(SB_Propriedade, &QToolButton::clicked, this, [this](bool) {
        pesquisa(DBE_CodigoPropriedade, "Código Propriedade Rural",
                 pesquisaPropriedadeSql(
                     Q_Recebimento()->fieldByName(QStringLiteral("id_entidade_proprietario"))->asFloat()),
                 tr("Pesquisa Propriedades Rurais"), 3, 2);
    });
    connectGuarded(SB_Pesagem, &QToolButton::clicked, this, [this](bool) {
        pesquisa(DBE_CodigoPesagem, "Código Pesagem Gado", pesquisaPesagemSql(m_contexto.ordem.id),
                 tr("Pesquisa Pesagens"), 2, 1);
    });
    connectGuarded(SB_Motorista, &QToolButton::clicked, this, [this](bool) {
        pesquisa(DBE_CodigoMotorista, "codigo_motorista", pesquisaMotoristaSql(), tr("Pesquisa Motoristas"),
                 3, 2);
    });
    connectGuarded(SB_Transportadora, &QToolButton::clicked, this, [this](bool) {
        pesquisa(DBE_Transportadora, "Transportadora", pesquisaTransportadoraSql(),
                 tr("Pesquisa Transportadora"), 3, 2);
    });
    connectGuarded(SB_TipoFrota, &QToolButton::clicked, this, [this](bool) {
        pesquisa(DBE_CodigoFrota, "Codigo Frota", pesquisaTipoFrotaSql(), tr("Pesquisa Tipo Frota"), 2, 1);
    });

    connectGuarded(DBCB_FornecedorDiferente, &QCheckBox::clicked, this,
                   [this](bool) { DBCB_FornecedorDiferenteClick(); });
    connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this](int i) { PageControl1Change(i); });
    connectGuarded(SB_IncluiItem, &QToolButton::clicked, this, [this](bool) { IncluiItemClick(); });
    connectGuarded(SB_AlteraItem, &QToolButton::clicked, this, [this](bool) { AlteraItemClick(); });
    connectGuarded(SB_ExcluiItem, &QToolButton::clicked, this, [this](bool) { ExcluiItemClick(); });
    connectGuarded(DBG_Itens, &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex&) { AlteraItemClick(); });
    // The popup items act only while their button is on show.
    connectGuarded(Adiciona1, &QAction::triggered, this, [this](bool) {
        if (SB_IncluiItem->isVisible() && SB_IncluiItem->isEnabled())
            IncluiItemClick();
    });
    connectGuarded(Modifica1, &QAction::triggered, this, [this](bool) {
        if (SB_AlteraItem->isVisible() && SB_AlteraItem->isEnabled())
            AlteraItemClick();
    });
    connectGuarded(Exclui1, &QAction::triggered, this, [this](bool) {
        if (SB_ExcluiItem->isVisible() && SB_ExcluiItem->isEnabled())
            ExcluiItemClick();
    });

    // The receipt, its pending items and its truck weighing are written by one transaction.
    OnCommit = [this](bool deleting) {
        if (deleting)
            return;
        if (Q_Item->isActive() && Q_Item->updatesPending())
            Q_Item->applyUpdates();
        Database& db = Database::byName(Q_Recebimento()->databaseName());
        if (db.inTransaction()) {
            if (pg_conn* c = db.connection(); c && PQtransactionStatus(c) == PQTRANS_INERROR)
                throw DbError(QStringLiteral("current transaction is aborted; nothing was saved"),
                              QStringLiteral("25P02"));
            db.commit();
        }
        Q_Item->commitUpdates();
        if (m_detalhe && m_detalhe->Q_Pesagem->isActive())
            m_detalhe->Q_Pesagem->commitUpdates();
    };
}

void TF_RecebimentoGadoDetalheRecebimento::retranslate()
{
    TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Controle Recebimento Gado"));
    if (!PageControl1)
        return;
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
    DBG_Itens->datasetModel()->setColumns({
        {QStringLiteral("Código Espécie"), tr("Código Espécie")},
        {QStringLiteral("Espécie"), tr("Espécie")},
        {QStringLiteral("Quantidade"), tr("Quantidade")},
    });
}

// ---- the receipt rules in the receipt list's events -----------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::instalaRegras()
{
    Query* r = Q_Recebimento();
    m_afterInsertAnterior = r->afterInsert;
    m_beforePostAnterior = r->beforePost;
    r->afterInsert = [this](Dataset& d) {
        if (m_afterInsertAnterior)
            m_afterInsertAnterior(d);
        // The receipt saved before may have fixed a different supplier on the order.
        if (m_detalhe)
            m_contexto.ordem = carregaOrdem(m_detalhe->idOrdemCompra(), m_detalhe->codigoEmpresa());
        valoresIniciais(d, m_contexto);
        // The check confirmed for this truck is its receipt's; "Novo" starts another truck's.
        m_contexto.conferencia = QVariant();
    };
    r->beforePost = [this](Dataset& d) {
        if (m_beforePostAnterior)
            m_beforePostAnterior(d);
        m_contexto.pesagem = m_detalhe ? m_detalhe->Q_Pesagem : nullptr;
        m_contexto.tempoCabecalhoVisivel = !DBE_TempoViagemCabecalho->isHidden();
        const std::optional<Recusa> recusa = regrasGravacao(d, m_contexto);
        if (!recusa)
            return;
        MessageService::instance().show(recusa->tipo, recusa->texto, recusa->titulo, MessageButtons::Ok);
        if (QWidget* w = controleDe(recusa->foco)) {
            // The box's tab comes forward. The save's own focus handling runs after this
            // refusal; the box gets the focus after that.
            focaControle(w);
            QTimer::singleShot(0, w, [w] { focaControle(w); });
        }
        throw Abort();
    };
}

QWidget* TF_RecebimentoGadoDetalheRecebimento::controleDe(Foco foco) const
{
    switch (foco) {
    case Foco::Pecuarista:
        return DBE_CodigoPecuarista;
    case Foco::Propriedade:
        return DBE_CodigoPropriedade;
    case Foco::KmRecebimento:
        return DBE_KmRecebimento;
    case Foco::Transportadora:
        return DBE_Transportadora;
    case Foco::Motorista:
        return DBE_CodigoMotorista;
    case Foco::Placa:
        return DBE_Placa;
    case Foco::DataEmissao:
        return DBE_DataEmissao;
    case Foco::Embarque:
        return DBE_Embarque;
    case Foco::Chegada:
        return DBE_Chegada;
    case Foco::DataPesoBruto:
        return abaPesagem->AdrockDBDateTimeEdit1;
    case Foco::DataTara:
        return abaPesagem->AdrockDBDateTimeEdit2;
    case Foco::Nenhum:
        break;
    }
    return nullptr;
}

// ---- opening ---------------------------------------------------------------------------------

bool TF_RecebimentoGadoDetalheRecebimento::escalaFechada()
{
    return m_detalhe && m_detalhe->VerificaExisteEscalaAbate();
}

bool TF_RecebimentoGadoDetalheRecebimento::recebimentoFechado() const
{
    Query* r = Q_Recebimento();
    return r && r->isActive() && r->currentRow() >= 0 &&
           !r->fieldByName(QStringLiteral("data_fechamento"))->isNull();
}

void TF_RecebimentoGadoDetalheRecebimento::FormShow(QObject* sender)
{
    TF_DetailGrid5::FormShow(sender);
    SomenteLeitura(false);
    StatusLine->clear();
    Q_Funcionario->close();
    Q_Funcionario->open();
    Query* r = Q_Recebimento();
    const Parametros& p = m_contexto.parametros;
    const bool aParte = p.pesagemRecebimento != 0;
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
    PageControl1->setTabVisible(PageControl1->indexOf(TS_Pesagem),
                                !aParte && m_contexto.ordem.pesarBalanca == 1);
    P_Pesagem->setVisible(aParte);
    // With the truck weighed apart its transport data comes from that weighing, but where the
    // vehicle must be identified the save asks for the plate, its state and the driver, which
    // the weighing does not all carry: the clerk needs their boxes.
    P_TransporteCompleto->setVisible(!aParte || p.informarVeiculoPonto1 != 0);
    L_TempoViagemCabecalho->setVisible(aParte);
    DBE_TempoViagemCabecalho->setVisible(aParte);
    m_abaAnterior = PageControl1->currentIndex();
    abrePesagemPropria();
    abreItens();
    // Followed from here, whatever the checks below refuse: the window is open all the same.
    if (m_detalhe)
        L_AvisoOutraEstacao->vigia(Database::byName(r->databaseName()), m_detalhe->codigoEmpresa(),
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
    abaPesagem->abre(PageControl1->isTabVisible(PageControl1->indexOf(TS_Pesagem)));
    Numero = 0;
    Data = DataHoraServidor();
    const bool brasil = ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 55;
    r->fieldByName(QStringLiteral("Placa"))
        ->setEditMask(brasil ? QStringLiteral("LLL 0A00;0;_") : QStringLiteral("LLL 000;0;_"));
    // The ERP's leading "!" (blanks kept at the left) is not understood by the mask
    // conversion, which would store it as a literal character; the rest of the mask is kept.
    r->fieldByName(QStringLiteral("tempo_viagem"))->setEditMask(QStringLiteral("90:00;1;_"));
    nomeEditavel(DBE_Motorista, vazioOuZero(r->fieldByName(QStringLiteral("codigo_motorista"))->value()));
    HabilitaFornecedorDiferente(r->fieldByName(QStringLiteral("pecuarista_principal"))->asFloat() == 1);
    VerificaVeiculo();
    HabilitaEdicao(!recebimentoFechado());
    B_Novo->setEnabled(!fechada);
    Novo1->setEnabled(!fechada);
    if (fechada) {
        DBE_DataEmissao->setReadOnly(true);
        nomeEditavel(DBE_DataEmissao, false);
    }
    // A closed receipt is shown, never stored: its truck weighing neither.
    if (recebimentoFechado()) {
        SomenteLeitura(true);
        if (m_detalhe && m_detalhe->Q_Pesagem->isEditing())
            m_detalhe->Q_Pesagem->cancel();
    }
}

void TF_RecebimentoGadoDetalheRecebimento::abrePesagemPropria()
{
    if (m_contexto.parametros.pesagemRecebimento != 0 || !m_detalhe)
        return;
    Query* r = Q_Recebimento();
    Query* pesagem = m_detalhe->Q_Pesagem;
    pesagem->cancelUpdates();
    pesagem->close();
    pesagem->paramByName(QStringLiteral("Id_Ordem_Compra_Gado")).setValue(m_contexto.ordem.id);
    // A receipt kept without its weighing gets one now, or the weighing row would have no key.
    if (r->isEditing() && vazioOuZero(r->fieldByName(QStringLiteral("Código Pesagem Gado"))->value()))
        r->fieldByName(QStringLiteral("Código Pesagem Gado"))
            ->setValue(ProximoSequencial(QStringLiteral("TULKA_PEC.SQ_PESAGEM_GADO")));
    const QVariant codigo = r->fieldByName(QStringLiteral("Código Pesagem Gado"))->value();
    pesagem->paramByName(QStringLiteral("Id_Pesagem_Gado"))
        .setValue(vazio(codigo) ? -1.0 : codigo.toDouble());
    pesagem->open();
    if (recebimentoFechado())
        return;
    if (r->state() == DatasetState::Insert || pesagem->isEmpty())
        pesagem->insert();
    else
        pesagem->edit();
}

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

void TF_RecebimentoGadoDetalheRecebimento::abreItens()
{
    Q_Item->close();
    Q_Item->paramByName(QStringLiteral("ID_RECEBIMENTO_GADO"))
        .setValue(Q_Recebimento()->fieldByName(QStringLiteral("Número Recebimento"))->value());
    Q_Item->open();
}

void TF_RecebimentoGadoDetalheRecebimento::FormClose(CloseAction& action)
{
    TF_DetailGrid5::FormClose(action);
    if (action == CloseAction::None)
        return;
    L_AvisoOutraEstacao->para();
    abaPesagem->fecha();
    if (m_detalhe && m_detalhe->Q_Pesagem->isEditing())
        m_detalhe->Q_Pesagem->cancel();
    Query* r = Q_Recebimento();
    if (r->isEditing())
        r->cancel();
    const QVariant atual =
        r->isEmpty() ? QVariant() : r->fieldByName(QStringLiteral("Número Recebimento"))->value();
    r->close();
    r->open();
    if (!atual.isNull())
        r->locate(QStringLiteral("Número Recebimento"), atual);
}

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
        CodigoPecuaristaExit();
        CodigoPropriedadeExit();
    }
    DBCB_FornecedorDiferente->setEnabled(!escalaFechada() && !o.temFornecedorFixo());
}

// ---- exit checks -------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::CodigoPecuaristaExit()
{
    Query* r = Q_Recebimento();
    if (!r->isActive() || r->currentRow() < 0)
        return;
    Field* nome = r->fieldByName(QStringLiteral("Pecuarista"));
    const QVariant codigo = r->fieldByName(QStringLiteral("Código Pecuarista"))->value();
    if (vazioOuZero(codigo)) {
        if (r->isEditing())
            nome->setValue(QVariant());
        return;
    }
    Query q;
    q.setSql(pecuaristaSql());
    q.paramByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(codigo);
    q.open();
    if (q.isEmpty()) {
        if (r->isEditing())
            nome->setValue(QVariant());
        showInformation(tr("O Código selecionado não é um pecuarista válido! "));
        throw Abort();
    }
    if (r->isEditing()) {
        nome->setValue(q.fieldByName(QStringLiteral("nome"))->value());
        r->fieldByName(QStringLiteral("id_entidade_proprietario"))
            ->setValue(q.fieldByName(QStringLiteral("id_entidade"))->value());
    }
    if (q.fieldByName(QStringLiteral("ativa"))->asFloat() == 0) {
        showError(tr("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
                     "Entidades! "));
        throw Abort();
    }
}

void TF_RecebimentoGadoDetalheRecebimento::CodigoPropriedadeExit()
{
    Query* r = Q_Recebimento();
    if (!r->isActive() || r->currentRow() < 0 || !r->isEditing())
        return;
    Field* descricao = r->fieldByName(QStringLiteral("Propriedade Rural"));
    const QVariant codigo = r->fieldByName(QStringLiteral("Código Propriedade Rural"))->value();
    if (vazioOuZero(codigo)) {
        descricao->setValue(QVariant());
        return;
    }
    if (DBCB_FornecedorDiferente->isChecked()) {
        if (const auto bloqueio = propriedadeBloqueada(codigo)) {
            showWarning(bloqueio->texto, bloqueio->titulo);
            descricao->setValue(QVariant());
            throw Abort();
        }
    }
    const QVariant d = BuscaValor(QStringLiteral("tulka_pec.propriedade_rural"), QStringLiteral("descricao"),
                                  QStringLiteral("id_propriedade_rural"), codigo);
    descricao->setValue(d);
    if (d.isNull()) {
        showInformation(
            tr("Propriedade Rural não cadastrada: %1").arg(QString::number(codigo.toDouble(), 'f', 0)));
        throw Abort();
    }
}

void TF_RecebimentoGadoDetalheRecebimento::CodigoPesagemExit()
{
    Query* r = Q_Recebimento();
    if (!r->isEditing())
        return;
    const QVariant codigo = r->fieldByName(QStringLiteral("Código Pesagem Gado"))->value();
    if (vazio(codigo))
        return;
    Query q;
    q.setSql(QStringList{
        QStringLiteral("SELECT km_rodado, data_embarque, data_chegada, motorista, placa_caminhao, uf_placa"),
        QStringLiteral(
            "  FROM tulka_pec.pesagem_gado WHERE id_pesagem_gado = :ID AND id_ordem_compra_gado = :ORDEM")});
    q.paramByName(QStringLiteral("ID")).setValue(codigo);
    q.paramByName(QStringLiteral("ORDEM")).setValue(m_contexto.ordem.id);
    q.open();
    if (q.isEmpty()) {
        showInformation(tr("Pesagem %1 não encontrada nesta Ordem de Compra!")
                            .arg(QString::number(codigo.toDouble(), 'f', 0)));
        throw Abort();
    }
    auto copia = [&](const char* de, const char* para) {
        r->fieldByName(QString::fromUtf8(para))->setValue(q.fieldByName(QString::fromLatin1(de))->value());
    };
    copia("km_rodado", "KM Recebimento");
    copia("data_embarque", "Data Embarque");
    copia("data_chegada", "Chegada");
    copia("motorista", "Motorista");
    // The weighing keeps its mask's space in the plate ("ABC 1D23"); the receipt and the fleet
    // register keep the plate without it, and the vehicle is looked up by that form.
    r->fieldByName(QStringLiteral("Placa"))
        ->setValue(q.fieldByName(QStringLiteral("placa_caminhao"))->asString().remove(u' '));
    copia("uf_placa", "UF Placa");
    if (!DBE_TempoViagemCabecalho->isHidden()) {
        const QString tempo = tempoViagem(q.fieldByName(QStringLiteral("data_embarque"))->asDateTime(),
                                          q.fieldByName(QStringLiteral("data_chegada"))->asDateTime());
        r->fieldByName(QStringLiteral("tempo_viagem"))
            ->setValue(tempo.isEmpty() ? QVariant() : QVariant(tempo));
        r->fieldByName(QStringLiteral("tempo"))->setValue(tempo.isEmpty() ? QVariant() : QVariant(tempo));
    }
}

void TF_RecebimentoGadoDetalheRecebimento::CodigoMotoristaExit()
{
    Query* r = Q_Recebimento();
    if (!r->isEditing())
        return;
    const QVariant codigo = r->fieldByName(QStringLiteral("codigo_motorista"))->value();
    if (vazioOuZero(codigo)) {
        nomeEditavel(DBE_Motorista, true);
        return;
    }
    Query q;
    q.setSql(QStringList{QStringLiteral("SELECT nome, id_entidade FROM tulka_rh.funcionario"),
                         QStringLiteral(" WHERE codigo_funcionario = :CODIGO")});
    q.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    q.open();
    Field* nome = r->fieldByName(QStringLiteral("Motorista"));
    if (q.isEmpty()) {
        nome->setValue(QVariant());
        nomeEditavel(DBE_Motorista, true);
        showWarning(tr("Motorista não cadastrado no Sistema, verifique o cadastro de Funcionário!"));
        throw Abort();
    }
    nome->setValue(q.fieldByName(QStringLiteral("nome"))->value());
    if (EntidadeAtiva(q.fieldByName(QStringLiteral("id_entidade"))->asFloat()) == 0) {
        showError(tr(
            "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        throw Abort();
    }
    nomeEditavel(DBE_Motorista, false);
}

void TF_RecebimentoGadoDetalheRecebimento::VerificaVeiculo()
{
    Query* r = Q_Recebimento();
    P_Carimbo->hide();
    if (!r->isActive() || r->currentRow() < 0)
        return;
    const QString placa = r->fieldByName(QStringLiteral("Placa"))->asString().trimmed();
    const QString uf = r->fieldByName(QStringLiteral("UF Placa"))->asString().trimmed();
    if (placa.isEmpty() && uf.isEmpty())
        return;
    if (!r->isEditing())
        return;
    P_Carimbo->setVisible(m_contexto.parametros.informarVeiculoPonto1 == 1);
    const Veiculo v = buscaVeiculo(placa, uf);
    Field* carimbo = r->fieldByName(QStringLiteral("carimbo_recepcao"));
    Field* codigo = r->fieldByName(QStringLiteral("equipamento_codigo"));
    const QColor verde(0, 0xB9, 0), vermelho(Qt::red);
    if (!v.encontrado) {
        codigo->setValue(QVariant());
        carimbo->setValue(QVariant());
        pinta(P_Carimbo, vermelho);
        P_Carimbo->setText(QString());
        return;
    }
    carimbo->setValue(v.carimbo);
    codigo->setValue(v.codigo);
    if (vazio(r->fieldByName(QStringLiteral("Codigo Frota"))->value()) && v.tipoVisivel) {
        r->fieldByName(QStringLiteral("Codigo Frota"))->setValue(v.codigoTipo);
        r->fieldByName(QStringLiteral("Descrição Frota"))->setValue(v.descricaoTipo);
    }
    if (vazio(v.carimbo)) {
        carimbo->setValue(QVariant());
        pinta(P_Carimbo, vermelho);
        P_Carimbo->setText(QString());
    } else {
        pinta(P_Carimbo, verde);
        P_Carimbo->setText(v.carimbo.toString());
    }
}

void TF_RecebimentoGadoDetalheRecebimento::TransportadoraExit()
{
    Query* r = Q_Recebimento();
    if (!r->isEditing())
        return;
    const QVariant codigo = r->fieldByName(QStringLiteral("Transportadora"))->value();
    Field* razao = r->fieldByName(QStringLiteral("Razão Social"));
    if (vazioOuZero(codigo)) {
        razao->setValue(QVariant());
        return;
    }
    const QVariant nome =
        BuscaValor(QStringLiteral("tulka_ven.transportadora"), QStringLiteral("razao_social"),
                   QStringLiteral("sequencial_transportadora"), codigo);
    razao->setValue(nome);
    if (nome.isNull()) {
        showInformation(
            tr("Transportadora não cadastrada: %1").arg(QString::number(codigo.toDouble(), 'f', 0)));
        throw Abort();
    }
    const QVariant entidade =
        BuscaValor(QStringLiteral("tulka_ven.transportadora"), QStringLiteral("id_entidade"),
                   QStringLiteral("sequencial_transportadora"), codigo);
    if (entidade.isNull()) {
        showWarning(tr("Atenção! Transportadora não localizada com o código informado!"));
        return;
    }
    if (EntidadeAtiva(entidade.toDouble()) == 0) {
        showError(tr("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
                     "Entidades! "));
        throw Abort();
    }
}

void TF_RecebimentoGadoDetalheRecebimento::CodigoFrotaExit()
{
    Query* r = Q_Recebimento();
    if (!r->isEditing())
        return;
    const QVariant codigo = r->fieldByName(QStringLiteral("Codigo Frota"))->value();
    Field* descricao = r->fieldByName(QStringLiteral("Descrição Frota"));
    if (vazioOuZero(codigo)) {
        descricao->setValue(QVariant());
        return;
    }
    const QVariant d =
        BuscaValor(QStringLiteral("tulka_fro.tipo_frota"), QStringLiteral("descricao"),
                   QStringLiteral("codigo_tipo"), codigo, QStringLiteral("visibilidade_compras = 1"));
    descricao->setValue(d);
    if (d.isNull()) {
        showInformation(
            tr("Tipo de Frota não cadastrado: %1").arg(QString::number(codigo.toDouble(), 'f', 0)));
        throw Abort();
    }
}

void TF_RecebimentoGadoDetalheRecebimento::DataViagemExit(QWidget* sender)
{
    Query* r = Q_Recebimento();
    if (!r->isEditing())
        return;
    auto pede = [&](TDBDateTimeEdit* box, const QString& texto) {
        showInformation(texto);
        if (box == sender)
            throw Abort();
        QTimer::singleShot(0, box, [box] { focaControle(box); });
    };
    if (DBE_Embarque->text() == mascaraVazia || DBE_Embarque->text().trimmed().isEmpty() ||
        r->fieldByName(QStringLiteral("Data Embarque"))->isNull())
        return pede(DBE_Embarque, tr("O Campo Embarque deve ser preenchido! "));
    if (DBE_Chegada->text() == mascaraVazia || DBE_Chegada->text().trimmed().isEmpty() ||
        r->fieldByName(QStringLiteral("Chegada"))->isNull())
        return pede(DBE_Chegada, tr("O Campo Chegada deve ser preenchido! "));
    const QDateTime embarque = r->fieldByName(QStringLiteral("Data Embarque"))->asDateTime();
    const QDateTime chegada = r->fieldByName(QStringLiteral("Chegada"))->asDateTime();
    // A negative span has no "hh:mm" the travel time box could hold.
    if (chegada < embarque) {
        showInformation(tr("A Chegada não pode ser anterior ao Embarque!"));
        throw Abort();
    }
    const QString tempo = tempoViagem(embarque, chegada);
    r->fieldByName(QStringLiteral("tempo_viagem"))->setValue(tempo.isEmpty() ? QVariant() : QVariant(tempo));
}

// ---- editing lock --------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::HabilitaEdicao(bool aberto)
{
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
    if (!aberto) {
        DBCB_FornecedorDiferente->setEnabled(false);
        HabilitaControles(P_Fornecedor, false);
    } else {
        DBCB_FornecedorDiferente->setEnabled(!fechada && !m_contexto.ordem.temFornecedorFixo());
    }
    SB_IncluiItem->setEnabled(aberto && !fechada);
    SB_ExcluiItem->setEnabled(aberto && !fechada);
}

// ---- items ---------------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::gravaEContinua()
{
    ExecutaOnExit();
    Grava();
    Altera();
}

void TF_RecebimentoGadoDetalheRecebimento::PageControl1Change(int index)
{
    if (m_mudandoAba)
        return;
    const int anterior = std::exchange(m_abaAnterior, index);
    if (PageControl1->widget(index) != TS_Itens || !isVisible())
        return;
    try {
        if (Q_Recebimento()->isEditing())
            gravaEContinua();
        if (m_contexto.parametros.itensCompraAutomatico == 1 && Q_Item->isEmpty() &&
            !Q_Item->updatesPending() && !somenteLeitura()) {
            Query q;
            q.setSql(itensAutomaticosSql());
            q.paramByName(QStringLiteral("P_ID_ORDEM_COMPRA_GADO")).setValue(m_contexto.ordem.id);
            q.paramByName(QStringLiteral("P_ID_RECEBIMENTO_GADO"))
                .setValue(Q_Recebimento()->fieldByName(QStringLiteral("Número Recebimento"))->value());
            Database& db = Database::byName(Q_Recebimento()->databaseName());
            const bool propria = !db.inTransaction();
            q.execSql();
            if (propria && db.inTransaction())
                db.commit();
        }
        abreItens();
    } catch (...) {
        // The receipt could not be saved: the user stays where the record is.
        if (anterior >= 0) {
            m_mudandoAba = true;
            PageControl1->setCurrentIndex(anterior);
            m_abaAnterior = anterior;
            m_mudandoAba = false;
        }
        throw;
    }
}

void TF_RecebimentoGadoDetalheRecebimento::pesaItem(bool incluir)
{
    // One weighing window per item operation, with its own scale connection. Both read the
    // same serial device: the "Pesagem" tab lets it go (its settings stored) while the
    // item is weighed, and takes it back afterwards.
    PesagemAoVivo* balancaAba = abaPesagem->balanca();
    const bool devolvePorta = balancaAba->serial();
    if (devolvePorta)
        abaPesagem->fecha();
    const auto retoma = qScopeGuard([&] {
        if (devolvePorta)
            balancaAba->abre(abaPesagem->parametroPeriferico);
    });
    TF_RecebimentoGadoDetalheRecebimentoPesagem janela(this);
    const QScopedValueRollback<QPointer<TF_RecebimentoGadoDetalheRecebimentoPesagem>> aberta(
        F_RecebimentoGadoDetalheRecebimentoPesagem, &janela);
    if (incluir)
        janela.NovoRegistro(Q_Item);
    else
        janela.AlteraRegistro(Q_Item);
}

void TF_RecebimentoGadoDetalheRecebimento::IncluiItemClick()
{
    if (!SB_IncluiItem->isEnabled())
        return;
    if (m_contexto.parametros.pesagemRecebimento == 0 && m_detalhe && m_detalhe->Q_Pesagem->isEditing()) {
        Query* pesagem = m_detalhe->Q_Pesagem;
        Database& db = Database::byName(pesagem->databaseName());
        Transaction t(db);
        pesagem->post();
        pesagem->applyUpdates();
        t.commit();
        pesagem->commitUpdates();
        pesagem->edit();
    }
    if (Q_Recebimento()->isEditing())
        gravaEContinua();
    if (m_contexto.ordem.pesagemItemRecebimento != 1)
        F_DetalheItem->NovoRegistro(Q_Item);
    else
        pesaItem(true);
}

void TF_RecebimentoGadoDetalheRecebimento::AlteraItemClick()
{
    if (Q_Item->isEmpty())
        return;
    if (m_contexto.ordem.pesagemItemRecebimento != 1)
        F_DetalheItem->AlteraRegistro(Q_Item);
    else
        pesaItem(false);
}

void TF_RecebimentoGadoDetalheRecebimento::ExcluiItemClick()
{
    if (!SB_ExcluiItem->isEnabled() || Q_Item->isEmpty())
        return;
    // An item whose animals are already in pens or weighed keeps them: they are taken back
    // first (pens deleted, weighings reversed), so nothing is left pointing at no item.
    Query dependentes;
    dependentes.setSql(pesagemitem::dependentesItemSql());
    dependentes.paramByName(QStringLiteral("id_item_recebimento_gado"))
        .setValue(Q_Item->fieldByName(QStringLiteral("id_item_recebimento_gado"))->value());
    dependentes.open();
    if (dependentes.fieldByName(QStringLiteral("currais"))->asFloat() +
            dependentes.fieldByName(QStringLiteral("pesagens"))->asFloat() +
            dependentes.fieldByName(QStringLiteral("matancas"))->asFloat() >
        0) {
        showWarning(
            tr("Este item não pode ser excluído: seus animais já foram alocados em currais ou pesados. "
               "Exclua as alocações ou estorne as pesagens do item antes de excluí-lo."),
            tr("Atenção"));
        return;
    }
    if (askQuestion(IDS_0(), MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    Database& db = Database::byName(Q_Item->databaseName());
    Transaction t(db);
    const Dataset::Bookmark item = Q_Item->bookmark();
    try {
        Q_Item->deleteRecord();
        Q_Item->applyUpdates();
        t.commit();
    } catch (const RecordConflict&) {
        t.rollback();
        Q_Item->cancelUpdates();
        // The list shows the item as the other user left it, or no longer shows it.
        if (Q_Item->gotoBookmark(item))
            Q_Item->refreshRecord();
        throw;
    } catch (...) {
        t.rollback();
        Q_Item->cancelUpdates();
        throw;
    }
    Q_Item->commitUpdates();
}

void TF_RecebimentoGadoDetalheRecebimento::Q_ItemAfterInsert()
{
    Q_Item->fieldByName(QStringLiteral("id_item_recebimento_gado"))
        ->setValue(ProximoSequencial(QStringLiteral("tulka_pec.sq_item_recebimento_gado")));
    Q_Item->fieldByName(QStringLiteral("id_recebimento_gado"))
        ->setValue(Q_Recebimento()->fieldByName(QStringLiteral("Número Recebimento"))->value());
    Q_Item->fieldByName(QStringLiteral("id_ordem_compra_gado"))->setValue(m_contexto.ordem.id);
}

void TF_RecebimentoGadoDetalheRecebimento::Q_ItemBeforePost()
{
    const QVariant especie = Q_Item->fieldByName(QStringLiteral("Código Espécie"))->value();
    if (vazioOuZero(especie) ||
        BuscaValor(QStringLiteral("tulka_pec.especie_gado"), QStringLiteral("descricao"),
                   QStringLiteral("id_especie_gado"), especie)
            .isNull()) {
        showInformation(tr("Espécie não cadastrada!"));
        throw Abort();
    }
    if (Q_Item->state() == DatasetState::Insert) {
        Query q;
        q.setSql(especieNegociadaSql());
        q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(m_contexto.ordem.id);
        q.paramByName(QStringLiteral("ID_ESPECIE_GADO")).setValue(especie);
        q.open();
        if (q.isEmpty()) {
            const QString inicio =
                tr("A espécie informada no recebimento não foi negociada na Ordem de Compra.") +
                QLatin1Char('\n') + tr("Ordem de Compra: ") + QString::number(m_contexto.ordem.id, 'f', 0);
            if (!Q_Funcionario->isActive()) {
                Q_Funcionario->open();
            }
            const bool permite =
                !Q_Funcionario->isEmpty() &&
                Q_Funcionario->fieldByName(QStringLiteral("permite_recepcionar_especie"))->asFloat() != 0;
            if (!permite) {
                showWarning(
                    inicio + QLatin1Char('\n') +
                    tr("Será necessário incluir esta espécie na Ordem de Compra para que o Recebimento seja "
                       "efetuado!"));
                throw Abort();
            }
            if (askQuestion(inicio + QLatin1Char('\n') + tr("Deseja continuar ?"), MessageButtons::YesNo) !=
                MessageAnswer::Yes)
                throw Abort();
        }
    }
    const QVariant codigoRaca = Q_Item->fieldByName(QStringLiteral("codigo_raca"))->value();
    QVariant raca;
    if (!vazio(codigoRaca)) {
        raca = BuscaValor(QStringLiteral("tulka_pec.raca"), QStringLiteral("id_raca"),
                          QStringLiteral("codigo_raca"), codigoRaca);
        if (raca.isNull()) {
            showInformation(tr("Raça não cadastrada!"));
            throw Abort();
        }
    }
    Q_Item->fieldByName(QStringLiteral("id_raca"))->setValue(raca);
}

// ---- searches ------------------------------------------------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::pesquisa(TDBEdit* box, const char* field, const QString& sql,
                                                    const QString& title, int defaultOperator,
                                                    int defaultColumn)
{
    Query* r = Q_Recebimento();
    if (!r->isEditing() || box->isReadOnly())
        return;
    QPointer<TF_PesquisaGlobal5> dialog = F_PesquisaGlobal5;
    std::unique_ptr<TF_PesquisaGlobal5> own;
    if (!dialog) {
        own = std::make_unique<TF_PesquisaGlobal5>(this);
        dialog = own.get();
    }
    dialog->setWindowTitle(title);
    QVariant result;
    dialog->Open(sql, 1, result, QString(), pgWordSearch, defaultOperator, defaultColumn);
    if (result.isNull())
        return;
    r->fieldByName(QString::fromUtf8(field))->setValue(result);
    box->setFocus(Qt::OtherFocusReason);
    if (ExitControl::of(box)->OnExit)
        ExitControl::of(box)->OnExit(box);
}

} // namespace tulka
