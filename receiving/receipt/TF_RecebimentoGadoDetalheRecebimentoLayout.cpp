// The receipt editor's form: the header, the three tabs and the handlers they are wired to.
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

namespace {

using namespace recebimento;

} // namespace

// Makes the editor's boxes over the receipt list, each with its object name and field, and
// keeps each caption's source text for retranslate().
class TF_RecebimentoGadoDetalheRecebimento::Formulario
{
public:
    // Both arguments are only borrowed: the query and the list belong to the caller and must
    // outlive this object. Each box made through edit() or date() is bound to this one query.
    Formulario(Query* recebimento, QList<QPair<QObject*, const char*>>& textos)
        : m_recebimento(recebimento), m_textos(textos)
    {
    }
    // Stores the raw widget pointer with its source literal and sets no text, so a caption stays
    // blank until the list is worked through. QT_TR_NOOP at the calls only marks the literal for
    // translation and hands it back unchanged. The literal is not copied, so pass string
    // constants, not temporary buffers.
    void texto(QObject* o, const char* source) { m_textos.append({o, source}); }
    QLabel* label(QWidget* parent, const char* source)
    {
        auto* l = new QLabel(parent);
        texto(l, source);
        return l;
    }
    TDBEdit* edit(QWidget* parent, const char* name, const char* field, int maxLength, int width)
    {
        auto* e = new TDBEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        // Field names go through UTF-8 because some carry accents, such as "Código Pecuarista";
        // read as Latin-1 the ó would become two characters and the name would no longer match.
        // Object names are plain ASCII, so Latin-1 is enough for them.
        e->setDataField(m_recebimento, QString::fromUtf8(field));
        e->setMaxLength(maxLength);
        // A width of zero or less keeps the widget's own minimum.
        if (width > 0)
            e->setMinimumWidth(width);
        return e;
    }
    TDBDateTimeEdit* date(QWidget* parent, const char* name, const char* field)
    {
        auto* e = new TDBDateTimeEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataField(m_recebimento, QString::fromUtf8(field));
        return e;
    }
    // A "..." search button beside a code box; F3 in the box presses it.
    static TSpeedButton* search(QWidget* parent, const char* name, TDBEdit* box)
    {
        auto* b = new TSpeedButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("..."));
        // click() emits the same signal as the mouse, so the key runs whatever search
        // ligaHandlers() connects to the button. The QPointer turns null if the button is
        // destroyed before the box, and the key then does nothing.
        new TeclaPesquisa(box, [b = QPointer<TSpeedButton>(b)] {
            if (b && b->isEnabled())
                b->click();
        });
        return b;
    }
    // A name that follows its code: grey and passed over by Tab.
    static TDBEdit* readOnly(TDBEdit* e)
    {
        // NoFocus refuses the mouse click as well as Tab, so the cursor cannot land here. The text
        // still changes, because the exit checks write the bound field.
        e->setFocusPolicy(Qt::NoFocus);
        nomeEditavel(e, false);
        return e;
    }

private:
    Query* m_recebimento;
    // A reference to the list passed in, so the captions collected here remain after this object
    // is gone.
    QList<QPair<QObject*, const char*>>& m_textos;
};

// Builds the form in an order the steps depend on: the status line before the weighing tab that
// receives it, the tab control before its pages, the item grid before criaItens() links it to a
// dataset. ligaHandlers() follows them because it dereferences the boxes and buttons they make.
void TF_RecebimentoGadoDetalheRecebimento::buildForm()
{
    // The weighing tab reports the scale on it; it goes below the tabs.
    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    // Lives only for this call; what has to last are the widgets and the caption pairs left in
    // m_textos.
    Formulario f(Q_Recebimento(), m_textos);
    contentLayout()->addLayout(montaCabecalho(f));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // This one adds its page itself, while the next two return theirs to be added here. The calls
    // fix the tab indexes: weighing 0, transport 1, items 2. Qt reports a tab change when the
    // first page goes in, but currentChanged is connected only later, in ligaHandlers(), so
    // PageControl1Change() does not run on a half-built form.
    montaAbaPesagem();
    PageControl1->addTab(montaAbaTransporte(f), QString());
    PageControl1->addTab(montaAbaItens(), QString());
    contentLayout()->addWidget(PageControl1, 1);
    contentLayout()->addWidget(StatusLine);
    L_AvisoOutraEstacao = new AvisoOutraEstacao(this);
    // Inserted at position 0, so the notice sits above the header although it is made after it.
    contentLayout()->insertWidget(0, L_AvisoOutraEstacao);
    criaItens();
    FirstTabField = DBE_DataEmissao;
    ligaHandlers();
    instalaGravacao();
}

// ---- the header: date, the order's supplier, a different one, the weighing, the checker --------

QGridLayout* TF_RecebimentoGadoDetalheRecebimento::montaCabecalho(Formulario& f)
{
    // The grid is four columns wide. Rows 1 to 4 each hold one block across all four columns,
    // while rows 0 and 5 place labels and boxes in single cells.
    Query* r = Q_Recebimento();
    auto* header = new QGridLayout;
    header->addWidget(f.label(this, QT_TR_NOOP("Data")), 0, 0);
    DBE_DataEmissao = f.date(this, "DBE_DataEmissao", "Data Emissão");
    header->addWidget(DBE_DataEmissao, 0, 1);

    GB_FornecedorOC = new QGroupBox(this);
    GB_FornecedorOC->setObjectName(QStringLiteral("GB_FornecedorOC"));
    f.texto(GB_FornecedorOC, QT_TR_NOOP("Fornecedor Ordem de Compra (Faturamento)"));
    {
        auto* g = new QGridLayout(GB_FornecedorOC);
        // One entry for each value shown: object name, field, and its cell in the group's grid.
        // Column 1 holds codes and column 2 the names that go with them; column 0 is kept for the
        // two labels.
        const struct
        {
            const char *name, *field;
            int row, column;
        } values[] = {{"DBT_CodigoPecuaristaOC", "codigo_pecuarista_oc", 0, 1},
                      {"DBT_PecuaristaOC", "nome_pecuraista_oc", 0, 2},
                      {"DBT_PropriedadeOC", "id_propriedade_rural_oc", 1, 1},
                      {"DBT_DescricaoPropriedadeOC", "descricao_propriedade_oc", 1, 2}};
        g->addWidget(f.label(GB_FornecedorOC, QT_TR_NOOP("Pecuarista")), 0, 0);
        g->addWidget(f.label(GB_FornecedorOC, QT_TR_NOOP("Propriedade Rural")), 1, 0);
        for (const auto& v : values) {
            auto* t = new TDBText(GB_FornecedorOC);
            t->setObjectName(QString::fromLatin1(v.name));
            t->setFrameShape(QFrame::StyledPanel);
            // Codes get 70 pixels and names 300; DBT_DescricaoPropriedadeOC, in column 2, gets
            // 300.
            t->setMinimumWidth(v.column == 1 ? 70 : 300);
            t->setDataField(r, QString::fromUtf8(v.field));
            g->addWidget(t, v.row, v.column);
        }
    }
    header->addWidget(GB_FornecedorOC, 1, 0, 1, 4);

    DBCB_FornecedorDiferente = new TDBCheckBox(this);
    DBCB_FornecedorDiferente->setObjectName(QStringLiteral("DBCB_FornecedorDiferente"));
    // CodigoPropriedadeExit() reads this box: only while it is ticked does it refuse a blocked
    // property.
    DBCB_FornecedorDiferente->setDataField(r, QStringLiteral("pecuarista_principal"));
    f.texto(DBCB_FornecedorDiferente, QT_TR_NOOP("Fornecedor Diferente da Ordem de Compra"));
    header->addWidget(DBCB_FornecedorDiferente, 2, 0, 1, 4);

    // The supplier's rows sit in a widget of their own, so they can be hidden or disabled as one
    // block. The weighing line below is built the same way.
    P_Fornecedor = new QWidget(this);
    P_Fornecedor->setObjectName(QStringLiteral("P_Fornecedor"));
    {
        auto* g = new QGridLayout(P_Fornecedor);
        // Without this the nested grid would add its own margins and its boxes would stand further
        // in than the rest of the header.
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(f.label(P_Fornecedor, QT_TR_NOOP("Pecuarista")), 0, 0);
        // Leaving this box runs CodigoPecuaristaExit(), which writes the name into the
        // "Pecuarista" field that DBE_Pecuarista shows.
        DBE_CodigoPecuarista = f.edit(P_Fornecedor, "DBE_CodigoPecuarista", "Código Pecuarista", 12, 80);
        SB_Pecuarista = f.search(P_Fornecedor, "SB_Pecuarista", DBE_CodigoPecuarista);
        DBE_Pecuarista = f.readOnly(f.edit(P_Fornecedor, "DBE_Pecuarista", "Pecuarista", 150, 300));
        g->addWidget(DBE_CodigoPecuarista, 0, 1);
        g->addWidget(SB_Pecuarista, 0, 2);
        g->addWidget(DBE_Pecuarista, 0, 3);
        g->addWidget(f.label(P_Fornecedor, QT_TR_NOOP("Propriedade Rural")), 1, 0);
        DBE_CodigoPropriedade =
            f.edit(P_Fornecedor, "DBE_CodigoPropriedade", "Código Propriedade Rural", 12, 80);
        SB_Propriedade = f.search(P_Fornecedor, "SB_Propriedade", DBE_CodigoPropriedade);
        DBE_Propriedade = f.readOnly(f.edit(P_Fornecedor, "DBE_Propriedade", "Propriedade Rural", 150, 300));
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
        h->addWidget(f.label(P_Pesagem, QT_TR_NOOP("Pesagem")));
        // Leaving this box runs CodigoPesagemExit(), which copies the journey's distance, dates,
        // driver and plate from the weighing into the receipt.
        DBE_CodigoPesagem = f.edit(P_Pesagem, "DBE_CodigoPesagem", "Código Pesagem Gado", 12, 80);
        SB_Pesagem = f.search(P_Pesagem, "SB_Pesagem", DBE_CodigoPesagem);
        DBT_PlacaPesagem = new TDBText(P_Pesagem);
        DBT_PlacaPesagem->setObjectName(QStringLiteral("DBT_PlacaPesagem"));
        // The same field as DBE_Placa on the transport tab, so a plate copied from the weighing or
        // typed there shows here too.
        DBT_PlacaPesagem->setDataField(r, QStringLiteral("Placa"));
        h->addWidget(DBE_CodigoPesagem);
        h->addWidget(SB_Pesagem);
        h->addWidget(DBT_PlacaPesagem, 1);
    }
    header->addWidget(P_Pesagem, 4, 0, 1, 4);

    header->addWidget(f.label(this, QT_TR_NOOP("Conferente")), 5, 0);
    DBE_Conferente = f.readOnly(f.edit(this, "DBE_Conferente", "Conferente", 63, 150));
    header->addWidget(DBE_Conferente, 5, 1);
    // Kept as a member, unlike the other header labels, so that it can be handled together with
    // its box.
    L_TempoViagemCabecalho = f.label(this, QT_TR_NOOP("Tempo Viagem"));
    header->addWidget(L_TempoViagemCabecalho, 5, 2);
    // Shares the "tempo_viagem" field with DBE_TempoViagem on the transport tab, so a value
    // written by either exit check appears in both. CodigoPesagemExit() also looks at whether this
    // box is hidden before it works out the travel time.
    DBE_TempoViagemCabecalho = f.edit(this, "DBE_TempoViagemCabecalho", "tempo_viagem", 10, 60);
    header->addWidget(DBE_TempoViagemCabecalho, 5, 3);
    return header;
}

// ---- "Pesagem": the truck weighing inside the receipt ------------------------------------------

void TF_RecebimentoGadoDetalheRecebimento::montaAbaPesagem()
{
    // Takes StatusLine and PageControl1 as they are at this moment, so both must already have been
    // made.
    abaPesagem = new AbaPesagemRecebimento(PageControl1, Q_Recebimento(), ordem()->pesagens(),
                                           toolbarLayout(), StatusLine);
    TS_Pesagem = abaPesagem;
    // A second pointer to the memo the tab made, so the editor can reach it directly; it is not
    // another widget.
    DBM_Observacao = abaPesagem->DBM_Observacao;
    // Only stable readings reach Numero; an unstable one leaves the last stable weight in place.
    // After a stable 12340 and an unstable 12355, Numero is still 12340.
    connect(abaPesagem->balanca(), &PesagemAoVivo::leitura, this, [this](const LeituraPeso& l) {
        if (l.estavel)
            Numero = l.peso;
    });
    PageControl1->addTab(TS_Pesagem, QString());
}

// ---- "Transporte": the vehicle and the journey, then the transporter --------------------------

// The transporter's line is all there is when the truck was weighed apart; its columns line up
// with the rows above.
QWidget* TF_RecebimentoGadoDetalheRecebimento::montaAbaTransporte(Formulario& f)
{
    TS_Transporte = new QWidget(PageControl1);
    TS_Transporte->setObjectName(QStringLiteral("TS_Transporte"));
    {
        auto* v = new QVBoxLayout(TS_Transporte);
        // The vehicle and journey rows get a widget of their own, apart from the transporter's
        // line, so that they can disappear without taking that line along.
        P_TransporteCompleto = new QWidget(TS_Transporte);
        P_TransporteCompleto->setObjectName(QStringLiteral("P_TransporteCompleto"));
        auto* g = new QGridLayout(P_TransporteCompleto);
        g->setContentsMargins(0, 0, 0, 0);
        QWidget* p = P_TransporteCompleto;
        g->addWidget(f.label(p, QT_TR_NOOP("Motorista")), 0, 0);
        DBE_CodigoMotorista = f.edit(p, "DBE_CodigoMotorista", "codigo_motorista", 10, 80);
        SB_Motorista = f.search(p, "SB_Motorista", DBE_CodigoMotorista);
        // Not made with readOnly(), unlike the other names: a driver without a code can be typed
        // by hand. CodigoMotoristaExit() locks this box when the code gives an active employee and
        // opens it when there is no code or no match.
        DBE_Motorista = f.edit(p, "DBE_Motorista", "Motorista", 150, 300);
        g->addWidget(DBE_CodigoMotorista, 0, 1);
        g->addWidget(SB_Motorista, 0, 2);
        g->addWidget(DBE_Motorista, 0, 3, 1, 3);
        g->addWidget(f.label(p, QT_TR_NOOP("Placa / UF")), 1, 0);
        DBE_Placa = f.edit(p, "DBE_Placa", "Placa", 10, 100);
        DBE_UFPlaca = f.edit(p, "DBE_UFPlaca", "UF Placa", 2, 40);
        // Plates and states in capitals, as they are printed and looked up in the fleet register.
        DBE_Placa->setUpperCase(true);
        DBE_UFPlaca->setUpperCase(true);
        // A plain label with no field behind it. VerificaVeiculo() hides or shows it, sets its
        // text and paints it green or red.
        P_Carimbo = new QLabel(p);
        P_Carimbo->setObjectName(QStringLiteral("P_Carimbo"));
        P_Carimbo->setFrameShape(QFrame::StyledPanel);
        P_Carimbo->setMinimumWidth(160);
        g->addWidget(DBE_Placa, 1, 1);
        g->addWidget(DBE_UFPlaca, 1, 2);
        g->addWidget(P_Carimbo, 1, 3);
        g->addWidget(f.label(p, QT_TR_NOOP("Tipo Frota")), 2, 0);
        // Usually filled in two ways: typed or searched here, with CodigoFrotaExit() finding the
        // description, or taken from the vehicle by VerificaVeiculo() when it is still empty.
        DBE_CodigoFrota = f.edit(p, "DBE_CodigoFrota", "Codigo Frota", 6, 80);
        SB_TipoFrota = f.search(p, "SB_TipoFrota", DBE_CodigoFrota);
        DBE_DescricaoFrota = f.readOnly(f.edit(p, "DBE_DescricaoFrota", "Descrição Frota", 100, 200));
        g->addWidget(DBE_CodigoFrota, 2, 1);
        g->addWidget(SB_TipoFrota, 2, 2);
        g->addWidget(DBE_DescricaoFrota, 2, 3, 1, 3);
        g->addWidget(f.label(p, QT_TR_NOOP("Meio de Transporte")), 3, 0);
        DBE_MeioTransporte = f.edit(p, "DBE_MeioTransporte", "meio_transporte", 2, 40);
        g->addWidget(DBE_MeioTransporte, 3, 1);
        g->addWidget(f.label(p, QT_TR_NOOP("Distância Percorrida")), 3, 3, Qt::AlignRight);
        DBE_KmRecebimento = f.edit(p, "DBE_KmRecebimento", "KM Recebimento", 12, 80);
        g->addWidget(DBE_KmRecebimento, 3, 4);
        g->addWidget(f.label(p, QT_TR_NOOP("Embarque")), 4, 0);
        // Embarque and Chegada share DataViagemExit(), which needs both dates before it can work
        // out the travel time below.
        DBE_Embarque = f.date(p, "DBE_Embarque", "Data Embarque");
        g->addWidget(DBE_Embarque, 4, 1);
        g->addWidget(f.label(p, QT_TR_NOOP("Chegada")), 4, 3, Qt::AlignRight);
        DBE_Chegada = f.date(p, "DBE_Chegada", "Chegada");
        g->addWidget(DBE_Chegada, 4, 4, 1, 2, Qt::AlignLeft);
        g->addWidget(f.label(p, QT_TR_NOOP("Tempo de Viagem")), 5, 0);
        DBE_TempoViagem = f.edit(p, "DBE_TempoViagem", "tempo_viagem", 10, 60);
        g->addWidget(DBE_TempoViagem, 5, 1);
        g->addWidget(f.label(p, QT_TR_NOOP("Minuta")), 5, 3, Qt::AlignRight);
        DBE_Minuta = f.edit(p, "DBE_Minuta", "Minuta", 30, 120);
        g->addWidget(DBE_Minuta, 5, 4);
        // Spare width goes to column 5, so the boxes in the columns before it do not spread apart
        // when the window grows.
        g->setColumnStretch(5, 1);
        v->addWidget(P_TransporteCompleto);

        auto* linha = new QWidget(TS_Transporte);
        linha->setObjectName(QStringLiteral("P_Transportadora"));
        auto* t = new QGridLayout(linha);
        t->setContentsMargins(0, 0, 0, 0);
        t->addWidget(f.label(linha, QT_TR_NOOP("Transportadora")), 0, 0);
        // Despite its name this box holds the transporter's code; the company name is in
        // DBE_RazaoSocial.
        DBE_Transportadora = f.edit(linha, "DBE_Transportadora", "Transportadora", 10, 80);
        SB_Transportadora = f.search(linha, "SB_Transportadora", DBE_Transportadora);
        DBE_RazaoSocial = f.readOnly(f.edit(linha, "DBE_RazaoSocial", "Razão Social", 150, 300));
        t->addWidget(DBE_Transportadora, 0, 1);
        t->addWidget(SB_Transportadora, 0, 2);
        t->addWidget(DBE_RazaoSocial, 0, 3);
        t->setColumnStretch(3, 1);
        // Two separate grids size their columns independently of each other. Both are kept here so
        // that their columns can be evened out together.
        m_colunasTransporte = {g, t};
        v->addWidget(linha);
        // Takes the height left over and holds both blocks at the top of the page.
        v->addStretch(1);
    }
    return TS_Transporte;
}

// ---- "Itens" -----------------------------------------------------------------------------------

QWidget* TF_RecebimentoGadoDetalheRecebimento::montaAbaItens()
{
    TS_Itens = new QWidget(PageControl1);
    TS_Itens->setObjectName(QStringLiteral("TS_Itens"));
    {
        auto* v = new QVBoxLayout(TS_Itens);
        auto* buttons = new QHBoxLayout;
        // Adds each button to the row as it is made, so the order of the calls is the order on
        // screen.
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
        // Cells are not edited in place. A double click goes to AlteraItemClick() instead, the
        // same handler as the change button.
        DBG_Itens->setEditTriggers(QAbstractItemView::NoEditTriggers);
        DBG_Itens->setMinimumSize(560, 200);
        v->addWidget(DBG_Itens, 1);
        // The three actions must exist before this runs. WidgetShortcut limits their keys to the
        // moments when the grid itself has the focus, so the same key pressed in a text box does
        // not touch the items.
        for (QAction* a : {Adiciona1, Modifica1, Exclui1}) {
            a->setShortcutContext(Qt::WidgetShortcut);
            DBG_Itens->addAction(a);
        }
        // With this policy Qt emits customContextMenuRequested on a right click, and the menu is
        // opened from that signal.
        DBG_Itens->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(DBG_Itens, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { PopupMenu2->popup(DBG_Itens->mapToGlobal(at)); });
    }
    return TS_Itens;
}

// The receipt's items, kept in the editor until the receipt is saved, and the employee's rights.
void TF_RecebimentoGadoDetalheRecebimento::criaItens()
{
    Q_Item = new Query(this);
    Q_Item->setObjectName(QStringLiteral("Q_Item"));
    Q_Item->setSql(itemSql());
    Upd_Item = new UpdateSql(this);
    Upd_Item->setObjectName(QStringLiteral("Upd_Item"));
    // One statement for each kind of change; the query takes them from Upd_Item when its cached
    // rows are written.
    Upd_Item->insertSql = itemInsertSql();
    Upd_Item->modifySql = itemModifySql();
    Upd_Item->deleteSql = itemDeleteSql();
    // Inserts, changes and deletions stay in memory until the updates are applied, which is what
    // lets the items wait for the receipt itself.
    Q_Item->setCachedUpdates(true);
    Q_Item->setUpdateObject(Upd_Item);
    // Set on opening because the field has to exist before it can be given a format. The format
    // groups thousands and still shows a zero as 0; the stored value is not changed.
    Q_Item->afterOpen = [this](Dataset&) {
        Q_Item->fieldByName(QStringLiteral("Quantidade"))->setDisplayFormat(QStringLiteral("###,##0"));
    };
    // The hooks only pass on to the editor's own methods. They capture this, which holds because
    // Q_Item is the editor's child and goes when the editor goes.
    Q_Item->afterInsert = [this](Dataset&) {
        Q_ItemAfterInsert();
    };
    Q_Item->beforePost = [this](Dataset&) {
        Q_ItemBeforePost();
    };
    // The grid is linked to a query that is still closed; nothing in this method opens Q_Item or
    // Q_Funcionario.
    DBG_Itens->setDataset(Q_Item);
    Q_Funcionario = new Query(this);
    Q_Funcionario->setObjectName(QStringLiteral("Q_Funcionario"));
    Q_Funcionario->setSql(funcionarioSql());
}

// ---- handlers: every box, button and menu item of the form wired in one place ------------------

void TF_RecebimentoGadoDetalheRecebimento::ligaHandlers()
{
    // Exit checks.
    auto onExit = [this](QWidget* box, void (TF_RecebimentoGadoDetalheRecebimento::*handler)()) {
        // Assigned, not added: a second call for the same box would replace its handler. The
        // widget passed in is dropped, since these checks read their values from the record.
        ExitControl::of(box)->OnExit = [this, handler](QWidget*) {
            (this->*handler)();
        };
    };
    onExit(DBE_CodigoPecuarista, &TF_RecebimentoGadoDetalheRecebimento::CodigoPecuaristaExit);
    onExit(DBE_CodigoPropriedade, &TF_RecebimentoGadoDetalheRecebimento::CodigoPropriedadeExit);
    onExit(DBE_CodigoPesagem, &TF_RecebimentoGadoDetalheRecebimento::CodigoPesagemExit);
    onExit(DBE_CodigoMotorista, &TF_RecebimentoGadoDetalheRecebimento::CodigoMotoristaExit);
    // Plate and state share one check because the vehicle is looked up by the pair; leaving either
    // box repeats the lookup with both values.
    onExit(DBE_Placa, &TF_RecebimentoGadoDetalheRecebimento::VerificaVeiculo);
    onExit(DBE_UFPlaca, &TF_RecebimentoGadoDetalheRecebimento::VerificaVeiculo);
    onExit(DBE_Transportadora, &TF_RecebimentoGadoDetalheRecebimento::TransportadoraExit);
    onExit(DBE_CodigoFrota, &TF_RecebimentoGadoDetalheRecebimento::CodigoFrotaExit);
    // These two pass the sender on, because DataViagemExit() acts differently when the missing
    // date is in the box being left and when it is in the other one.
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
        // The statement is built at each click, so it uses the owner the record holds at that
        // moment. CodigoPecuaristaExit() writes that owner when it accepts a supplier code, and
        // this search therefore depends on that check having run.
        pesquisa(DBE_CodigoPropriedade, "Código Propriedade Rural",
                 pesquisaPropriedadeSql(
                     Q_Recebimento()->fieldByName(QStringLiteral("id_entidade_proprietario"))->asFloat()),
                 tr("Pesquisa Propriedades Rurais"), 3, 2);
    });
    connectGuarded(SB_Pesagem, &QToolButton::clicked, this, [this](bool) {
        // Offers weighings for the current order, the same limit CodigoPesagemExit() puts on a
        // typed code.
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

    // clicked comes only from the user, not from setChecked(), so a box ticked by the program does
    // not run the handler.
    connectGuarded(DBCB_FornecedorDiferente, &QCheckBox::clicked, this,
                   [this](bool) { DBCB_FornecedorDiferenteClick(); });
    // Unlike clicked, this signal also fires when the program changes the tab. The index is that
    // of the new page, with 0 for the weighing.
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
}

} // namespace tulka
