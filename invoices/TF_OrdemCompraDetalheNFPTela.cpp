// The controls of the producer invoice editor and their places.
#include "DBGrid.h"
#include "DatasetModel.h"
#include "TDBChaveAcessoEdit.h"
#include "TDBComboBox.h"
#include "TF_OrdemCompraDetalheNFP.h"
#include "widgets/Componentes.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBLookupComboBox.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tulka {

namespace {

// The frame is only created here, as a child of the parent. Each caller adds it to contentLayout()
// once it is filled, so the order of those calls decides the order of the panels from top to
// bottom.
QFrame* painel(QWidget* parent, const char* name)
{
    auto* f = cria<QFrame>(parent, name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// A caption above its control, as the ERP's forms place them.
QLabel* rotulo(QGridLayout* grid, int row, int column, QWidget* buddy, const char* name)
{
    // The caption takes its parent from the control, so the control must already exist inside its
    // panel. The label is born without text: retranslate() fills it by object name, so the name
    // passed here and the one used there must stay the same.
    auto* l = cria<QLabel>(buddy->parentWidget(), name);
    l->setBuddy(buddy);
    grid->addWidget(l, row, column);
    return l;
}

} // namespace

// The header goes first because both methods append to contentLayout(): swapping the calls would
// put the tabs above the invoice's panels.
void TF_OrdemCompraDetalheNFP::montaTela()
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalheNFP"));
    montaCabecalho();
    montaAbas();
}

void TF_OrdemCompraDetalheNFP::montaCabecalho()
{
    // Number, model, species and access key.
    PanelNumero = painel(this, "PanelNumero");
    auto* g = new QGridLayout(PanelNumero);
    // Number and series are numbers: typed and pasted as numbers, refused as numbers.
    auto inteiro = [](QWidget* parent, const char* name, double maximo) {
        // Whole numbers without a thousands separator, so that 4321 reads 4321 and not 4.321, and
        // set to the left like a code rather than an amount. The box accepts 0 up to the given
        // maximum.
        auto* e = cria<TDBNumEdit>(parent, name);
        e->setDecimals(0);
        e->setShowSeparator(false);
        e->setMinValue(0);
        e->setMaxValue(maximo);
        e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return e;
    };
    // The two limits go together: 999999999 is the largest number that fits in nine characters.
    // Change one and the other has to follow, as with 99999 and five characters for the series
    // below.
    DBE_Numero = inteiro(PanelNumero, "DBE_Numero", 999999999);
    DBE_Numero->setMaxLength(9);
    DBLC_ModeloDocumento = cria<TDBLookupComboBox>(PanelNumero, "DBLC_ModeloDocumento");
    DBCB_Especie = cria<TDBComboBox>(PanelNumero, "DBCB_Especie");
    DBCB_Especie->addItems({QStringLiteral("NF"), QStringLiteral("NFe"), QStringLiteral("NFP")});
    // The species is never picked by hand on this screen. It follows the document model: the tests
    // expect NFP with model 04 and NFe once model 55 is chosen.
    DBCB_Especie->setEnabled(false);
    DBCB_Especie->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    DBE_ChaveAcesso = cria<TDBChaveAcessoEdit>(PanelNumero, "DBE_ChaveAcesso");
    // Captions stand in row 0 and their controls in row 1 of the same column. A control moved to
    // another column needs its caption moved with it.
    rotulo(g, 0, 0, DBE_Numero, "LB_Numero");
    rotulo(g, 0, 1, DBLC_ModeloDocumento, "LB_ModeloDocumento");
    rotulo(g, 0, 2, DBCB_Especie, "LB_Especie");
    rotulo(g, 0, 3, DBE_ChaveAcesso, "LB_ChaveAcesso");
    g->addWidget(DBE_Numero, 1, 0);
    g->addWidget(DBLC_ModeloDocumento, 1, 1);
    g->addWidget(DBCB_Especie, 1, 2);
    g->addWidget(DBE_ChaveAcesso, 1, 3);
    contentLayout()->addWidget(PanelNumero);

    // The fiscal stamp, only where the company's country asks for it.
    PanelTimbrado = painel(this, "PanelTimbrado");
    // The variable now points to a second grid. The first one stays alive, since its panel took
    // ownership of it, so g can be used again for each panel in turn.
    g = new QGridLayout(PanelTimbrado);
    DBE_NumeroTimbrado = cria<TDBEdit>(PanelTimbrado, "DBE_NumeroTimbrado");
    DBE_DataValidade = new TDBDateTimeEdit(PanelTimbrado, TDateTimeEdit::Kind::Date);
    DBE_DataValidade->setObjectName(QStringLiteral("DBE_DataValidade"));
    // The validity is not typed: it appears when a known stamp number is entered, as the
    // stampValidity test checks, and is then compared with the issue date on saving.
    DBE_DataValidade->setReadOnly(true);
    DBCB_FormaPagamento = cria<TDBComboBox>(PanelTimbrado, "DBCB_FormaPagamento");
    DBCB_FormaPagamento->addItems({QStringLiteral("CONTADO"), QStringLiteral("CREDITO")});
    rotulo(g, 0, 0, DBE_NumeroTimbrado, "LB_NumeroTimbrado");
    rotulo(g, 0, 1, DBE_DataValidade, "LB_DataValidade");
    rotulo(g, 0, 2, DBCB_FormaPagamento, "LB_FormaPagamento");
    g->addWidget(DBE_NumeroTimbrado, 1, 0);
    g->addWidget(DBE_DataValidade, 1, 1);
    g->addWidget(DBCB_FormaPagamento, 1, 2);
    contentLayout()->addWidget(PanelTimbrado);

    // Producer, property, nature, series, dates and values.
    PanelCabecalho = painel(this, "PanelCabecalho");
    g = new QGridLayout(PanelCabecalho);
    // Builds one code box, its search button and the name beside it, and stores the three in the
    // members passed by reference. It uses two grid rows, the given one for the caption and the
    // next for the controls, so successive calls must step by two: 0, 2 and 4 here, which leaves
    // row 6 free for the dates.
    auto codigo = [&](int row, const char* label, TDBEdit*& code, TSpeedButton*& search, TDBEdit*& name,
                      const char* codeName, const char* searchName, const char* nameName) {
        code = cria<TDBEdit>(PanelCabecalho, codeName);
        code->setMaximumWidth(90);
        search = cria<TSpeedButton>(PanelCabecalho, searchName);
        search->setText(QStringLiteral("..."));
        name = cria<TDBEdit>(PanelCabecalho, nameName);
        name->setReadOnly(true);
        // The name is looked up from the code, so Tab passes over it and goes on to the next box
        // that can be filled in.
        name->setFocusPolicy(Qt::NoFocus);
        rotulo(g, row, 0, code, label);
        auto* line = new QHBoxLayout;
        line->addWidget(code);
        line->addWidget(search);
        // Only the name has a stretch factor, so it takes the width left over by the code and the
        // button.
        line->addWidget(name, 1);
        g->addLayout(line, row + 1, 0, 1, 4);
    };
    codigo(0, "LB_Pecuarista", DBE_CodigoPecuarista, B_PesquisaPecuarista, DBE_NomePecuarista,
           "DBE_CodigoPecuarista", "B_PesquisaPecuarista", "DBE_NomePecuarista");
    codigo(2, "LB_PropriedadeRural", DBE_PropriedadeRural, B_PesquisaPropriedade, DBE_NomePropriedade,
           "DBE_PropriedadeRural", "B_PesquisaPropriedade", "DBE_NomePropriedade");
    codigo(4, "LB_NaturezaOperacao", DBE_NaturezaOperacao, B_PesquisaNatureza, DBE_DescricaoNatureza,
           "DBE_NaturezaOperacao", "B_PesquisaNatureza", "DBE_DescricaoNatureza");

    DBE_Serie = inteiro(PanelCabecalho, "DBE_Serie", 99999);
    DBE_Serie->setMaxLength(5);
    DBE_DataEmissao = new TDBDateTimeEdit(PanelCabecalho);
    DBE_DataEmissao->setObjectName(QStringLiteral("DBE_DataEmissao"));
    DBE_DataEntrada = new TDBDateTimeEdit(PanelCabecalho);
    DBE_DataEntrada->setObjectName(QStringLiteral("DBE_DataEntrada"));
    rotulo(g, 6, 0, DBE_Serie, "LB_Serie");
    rotulo(g, 6, 1, DBE_DataEmissao, "LB_DataEmissao");
    rotulo(g, 6, 2, DBE_DataEntrada, "LB_DataEntrada");
    g->addWidget(DBE_Serie, 7, 0);
    g->addWidget(DBE_DataEmissao, 7, 1);
    g->addWidget(DBE_DataEntrada, 7, 2);

    // Makes an amount box inside the header panel. The maximum has thirteen digits before the
    // decimal point and two after it; those fifteen significant digits are as many as a double is
    // sure to keep, so cents survive up to the limit.
    auto dinheiro = [&](const char* name, int decimals) {
        auto* e = cria<TDBNumEdit>(PanelCabecalho, name);
        e->setDecimals(decimals);
        e->setMaxValue(9999999999999.99);
        return e;
    };
    DBE_ValorTotal = dinheiro("DBE_ValorTotal", 2);
    DBE_BaseCalculoIcms = dinheiro("DBE_BaseCalculoIcms", 2);
    DBE_AliquotaIcms = dinheiro("DBE_AliquotaIcms", 2);
    DBE_ValorIcms = dinheiro("DBE_ValorIcms", 2);
    DBE_ValorIcmsFrete = dinheiro("DBE_ValorIcmsFrete", 2);
    // Base, rate and tax come from the items, which re-total the header on each save, so they
    // cannot be typed or reached with Tab. The total stays open to typing, because it is the
    // figure the sum of the items is checked against.
    for (TDBNumEdit* e : {DBE_BaseCalculoIcms, DBE_AliquotaIcms, DBE_ValorIcms}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    B_GerarItens = cria<TSpeedButton>(PanelCabecalho, "B_GerarItens");
    rotulo(g, 8, 0, DBE_ValorTotal, "LB_ValorTotal");
    rotulo(g, 8, 1, DBE_BaseCalculoIcms, "LB_BaseCalculoIcms");
    rotulo(g, 8, 2, DBE_AliquotaIcms, "LB_AliquotaIcms");
    rotulo(g, 8, 3, DBE_ValorIcms, "LB_ValorIcms");
    rotulo(g, 8, 4, DBE_ValorIcmsFrete, "LB_ValorIcmsFrete");
    g->addWidget(DBE_ValorTotal, 9, 0);
    g->addWidget(DBE_BaseCalculoIcms, 9, 1);
    g->addWidget(DBE_AliquotaIcms, 9, 2);
    g->addWidget(DBE_ValorIcms, 9, 3);
    g->addWidget(DBE_ValorIcmsFrete, 9, 4);
    g->addWidget(B_GerarItens, 9, 5);
    contentLayout()->addWidget(PanelCabecalho);
}

void TF_OrdemCompraDetalheNFP::montaAbas()
{
    PageControl1 = cria<QTabWidget>(this, "PageControl1");
    TS_Itens = cria<QWidget>(PageControl1, "TS_Itens");
    auto* itens = new QVBoxLayout(TS_Itens);
    auto* botoes = new QHBoxLayout;
    B_IncluiItem = cria<TSpeedButton>(TS_Itens, "B_IncluiItem");
    B_AlteraItem = cria<TSpeedButton>(TS_Itens, "B_AlteraItem");
    B_ExcluiItem = cria<TSpeedButton>(TS_Itens, "B_ExcluiItem");
    for (TSpeedButton* b : {B_IncluiItem, B_AlteraItem, B_ExcluiItem})
        botoes->addWidget(b);
    // The stretch at the end keeps the buttons together on the left when the window grows.
    botoes->addStretch(1);
    itens->addLayout(botoes);
    DBGrid_Itens = cria<DBGrid>(TS_Itens, "DBGrid_Itens");
    // Cells are not edited in place. An item changes only through its own editor window, which
    // recalculates the tax and the header totals.
    DBGrid_Itens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid_Itens->setMinimumSize(640, 150);
    // With this policy the grid only emits customContextMenuRequested on a right click;
    // PopupMenuItens appears when a slot connected to that signal opens it.
    DBGrid_Itens->setContextMenuPolicy(Qt::CustomContextMenu);
    itens->addWidget(DBGrid_Itens);
    PopupMenuItens = new QMenu(this);
    PopupMenuItens->setObjectName(QStringLiteral("PopupMenuItens"));
    // Puts an action in the menu and also on the grid. The second step is what makes the key work:
    // a widget shortcut fires only while a widget carrying the action has the focus. Return,
    // Insert and Ctrl+Delete therefore act on the items only from the grid and keep their usual
    // meaning in the other boxes.
    auto item = [this](QMenu* menu, QWidget* owner, const char* name, const QKeySequence& key) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetShortcut);
        owner->addAction(a);
        return a;
    };
    AdicionaItem1 = item(PopupMenuItens, DBGrid_Itens, "AdicionaItem1", QKeySequence(Qt::Key_Insert));
    ModificaItem1 = item(PopupMenuItens, DBGrid_Itens, "ModificaItem1", QKeySequence(Qt::Key_Return));
    ExcluiItem1 = item(PopupMenuItens, DBGrid_Itens, "ExcluiItem1", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The tab gets its text later, by position: retranslate() calls 0 the items and 1 the
    // certificates. The two addTab() calls must keep this order.
    PageControl1->addTab(TS_Itens, QString());

    TS_Atestados = cria<QWidget>(PageControl1, "TS_Atestados");
    auto* atestados = new QVBoxLayout(TS_Atestados);
    // A new row of buttons under the same variable; the first row already belongs to the layout of
    // the items tab.
    botoes = new QHBoxLayout;
    B_AdicionaAtestado = cria<TSpeedButton>(TS_Atestados, "B_AdicionaAtestado");
    B_ModificaAtestado = cria<TSpeedButton>(TS_Atestados, "B_ModificaAtestado");
    B_GravaAtestado = cria<TSpeedButton>(TS_Atestados, "B_GravaAtestado");
    B_ExcluiAtestado = cria<TSpeedButton>(TS_Atestados, "B_ExcluiAtestado");
    for (TSpeedButton* b : {B_AdicionaAtestado, B_ModificaAtestado, B_GravaAtestado, B_ExcluiAtestado})
        botoes->addWidget(b);
    botoes->addStretch(1);
    atestados->addLayout(botoes);
    DBGrid_Atestados = cria<DBGrid>(TS_Atestados, "DBGrid_Atestados");
    DBGrid_Atestados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid_Atestados->setContextMenuPolicy(Qt::CustomContextMenu);
    atestados->addWidget(DBGrid_Atestados);
    DBE_NumeroAtestado = cria<TDBEdit>(TS_Atestados, "DBE_NumeroAtestado");
    DBE_NumeroAtestado->setMaxLength(30);
    // Certificates have no window of their own. The number is typed in this box under the grid,
    // which the tests expect to be enabled only while a certificate is being added or changed.
    atestados->addWidget(DBE_NumeroAtestado);
    // The sub-grid menu of the base form serves the certificates.
    DBGrid_Atestados->addAction(Adiciona1);
    DBGrid_Atestados->addAction(Modifica1);
    DBGrid_Atestados->addAction(Exclui1);
    // The context is a property of the action, not of the grid, so this also holds for any other
    // widget that carries these actions. It keeps their keys from firing while the focus is in the
    // items grid or a header box.
    for (QAction* a : {Adiciona1, Modifica1, Exclui1})
        a->setShortcutContext(Qt::WidgetShortcut);
    GravaAtestado1 = new QAction(this);
    GravaAtestado1->setObjectName(QStringLiteral("GravaAtestado1"));
    // Inserted just before the delete action, which gives the menu the same order of save and
    // delete as the row of buttons.
    PopupMenu2->insertAction(Exclui1, GravaAtestado1);
    PageControl1->addTab(TS_Atestados, QString());
    contentLayout()->addWidget(PageControl1);
}

void TF_OrdemCompraDetalheNFP::retranslate()
{
    // The base form sets its texts first, so what follows has the last word. The buttons, actions
    // and tabs are used below without a null check, so montaTela() must have run before.
    TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Notas Fiscais dos Produtores"));
    rotula(this, "LB_Numero", tr(" Número"));
    rotula(this, "LB_ModeloDocumento", tr("Modelo Documento Fiscal"));
    rotula(this, "LB_Especie", tr("Espécie"));
    rotula(this, "LB_ChaveAcesso", tr("Chave de Acesso"));
    rotula(this, "LB_NumeroTimbrado", tr("Nº Timbrado"));
    rotula(this, "LB_DataValidade", tr("Validade"));
    rotula(this, "LB_FormaPagamento", tr("Forma Pagamento"));
    rotula(this, "LB_Pecuarista", tr("Pecuarista"));
    rotula(this, "LB_PropriedadeRural", tr("Propriedade Rural"));
    rotula(this, "LB_NaturezaOperacao", tr("Natureza Operação"));
    rotula(this, "LB_Serie", tr("Série / Sub-Série"));
    rotula(this, "LB_DataEmissao", tr("Data Emissão"));
    rotula(this, "LB_DataEntrada", tr("Data Entrada"));
    rotula(this, "LB_ValorTotal", tr("Valor Total"));
    rotula(this, "LB_BaseCalculoIcms", tr("Base Cálculo ICMS"));
    rotula(this, "LB_AliquotaIcms", tr("ICMS %"));
    rotula(this, "LB_ValorIcms", tr("Valor ICMS"));
    rotula(this, "LB_ValorIcmsFrete", tr("Valor ICMS Frete"));
    B_PesquisaPecuarista->setToolTip(tr("Pesquisa Proprietários"));
    B_PesquisaPropriedade->setToolTip(tr("Pesquisa Propriedades Rurais"));
    B_PesquisaNatureza->setToolTip(tr("Pesquisa Natureza Operação"));
    B_GerarItens->setText(tr("&Gerar Itens "));
    PageControl1->setTabText(0, tr("Itens"));
    PageControl1->setTabText(1, tr("Atestados Sanitários"));
    B_IncluiItem->setText(tr("Inclui"));
    B_IncluiItem->setToolTip(tr("Inclui Itens na NFP"));
    B_AlteraItem->setText(tr("Altera"));
    B_AlteraItem->setToolTip(tr("Altera Itens na NFP"));
    B_ExcluiItem->setText(tr("Exclui"));
    B_ExcluiItem->setToolTip(tr("Exclui Itens na NFP"));
    AdicionaItem1->setText(tr("&Adiciona"));
    ModificaItem1->setText(tr("&Modifica"));
    ExcluiItem1->setText(tr("&Exclui"));
    B_AdicionaAtestado->setText(tr("&Adiciona"));
    B_ModificaAtestado->setText(tr("&Modifica"));
    B_GravaAtestado->setText(tr("Grava"));
    B_ExcluiAtestado->setText(tr("&Exclui"));
    GravaAtestado1->setText(tr("Grava"));
    // Without a dataset model there are no columns to title, and the block is skipped. The first
    // string of each pair is the field's name in the dataset, accents included, and must not be
    // translated; only the second is shown. The order is the order on screen, and the tests
    // address cells by it: column 3 is the unit price and column 4 the total.
    if (auto* m = DBGrid_Itens->datasetModel()) {
        m->setColumns({{QStringLiteral("Código"), tr("Código")},
                       {QStringLiteral("Espécie"), tr("Espécie")},
                       {QStringLiteral("Quantidade"), tr("Quantidade")},
                       {QStringLiteral("Unitário"), tr("Unitário")},
                       {QStringLiteral("Valor Total"), tr("Valor Total")},
                       {QStringLiteral("BASE_CALCULO_ICMS"), tr("Base Cálculo")},
                       {QStringLiteral("ALIQUOTA_ICMS"), tr("ICMS")},
                       {QStringLiteral("VALOR_ICMS"), tr("Valor ICMS")}});
    }
    if (auto* m = DBGrid_Atestados->datasetModel()) {
        m->setColumns({{QStringLiteral("ID_ATESTADO_SANITARIO"), tr("Código")},
                       {QStringLiteral("NUMERO_ATESTADO"), tr("Atestados Sanitários")}});
    }
}

} // namespace tulka
