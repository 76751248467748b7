/*
 * Builds the window that shows one purchase order's receiving detail: a header with the order's
 * data and three tabs for truck weighings, receipts and producer invoices. The constructor runs
 * the builders, which create widgets without visible text and record each caption, hint and tab
 * title in lists that retranslate() later turns into text. criaListas() creates the queries, and
 * the grids are attached to theirs afterwards. The header values stay unbound until bindHeader()
 * is given the order query.
 */
#include "TCF_RecebimentoGadoDetalhe.h"

#include "DBGrid.h"
#include "DetalheStatements.h"
#include "Query.h"
#include "RecebimentoStatements.h"
#include "UpdateSql.h"
#include "widgets/TDBText.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace tulka {

// The order of the steps matters: the tabs need PageControl1 as parent, the grids need both
// themselves and the queries to exist before setDataset, and retranslate() comes last because it
// writes to buttons and menu actions without checking them.
TCF_RecebimentoGadoDetalhe::TCF_RecebimentoGadoDetalhe(QWidget* parent) : TF_DetailGrid5(parent)
{
    montaBarra();
    contentLayout()->addLayout(montaCabecalho());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    montaAbaPesagem();
    montaAbaRecebimento();
    montaAbaNotaFiscal();
    contentLayout()->addWidget(PageControl1, 1);
    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    contentLayout()->addWidget(StatusLine);
    criaListas();
    DBGrid1->setDataset(Q_Pesagem);
    DBGrid3->setDataset(Q_Recebimento);
    DBGrid2->setDataset(Q_NotaFiscal);
    retranslate();
}

// ---- the toolbar: "Novo" and "Grava" give way to "Fechar" ---------------------------------------

void TCF_RecebimentoGadoDetalhe::montaBarra()
{
    // Hiding a button does not switch off a shortcut held by a separate action, so the buttons are
    // hidden here and the actions disabled below.
    B_Novo->hide();
    B_Grava->hide();
    // Their window-wide keys would save the order list the header shows.
    Novo1->setEnabled(false);
    Grava1->setEnabled(false);

    // "Fechar" | "Sair": the base's divider went with "Novo" and "Grava".
    toolbarDivider()->hide();
    auto* divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("DivisorFechar"));
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    B_FecharRecebimento = new TSpeedButton(this);
    B_FecharRecebimento->setObjectName(QStringLiteral("B_FecharRecebimento"));
    // Both widgets go in at the index of "Sair", so the one inserted last ends up first. If "Sair"
    // is at 4, the divider takes 4, then the button takes 4 and pushes the divider to 5 and "Sair"
    // to 6. Swapping the two calls would put the divider before "Fechar".
    const int sair = toolbarLayout()->indexOf(B_Sair);
    toolbarLayout()->insertWidget(sair, divider);
    toolbarLayout()->insertWidget(sair, B_FecharRecebimento);
}

// ---- builders: each caption, hint and tab title is kept for retranslate() --------------------

QLabel* TCF_RecebimentoGadoDetalhe::caption(QWidget* parent, const char* source)
{
    auto* l = new QLabel(parent);
    // The untranslated source is kept because tr() looks texts up by it; a label's current text
    // could not serve as the key for another language. Callers wrap the literal in QT_TR_NOOP so
    // that the translation tools find it.
    m_captions.append({l, source});
    return l;
}

// A value of the order's row on the board, bound when the order is shown.
TDBText* TCF_RecebimentoGadoDetalhe::value(QWidget* parent, const char* name, const char* field)
{
    auto* t = new TDBText(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setFrameShape(QFrame::StyledPanel);
    t->setMinimumWidth(60);
    // Only the field name is noted here, since the order query is not known while the window is
    // being built.
    m_header.append({t, field});
    return t;
}

// The button gets a name, a hint and a place in the row, but no caption: retranslate() sets that
// by member name, so a new button needs a line there too.
TSpeedButton* TCF_RecebimentoGadoDetalhe::button(QWidget* parent, QBoxLayout* layout, const char* name,
                                                 const char* hint)
{
    auto* b = new TSpeedButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    m_hints.append({b, hint});
    layout->addWidget(b);
    return b;
}

DBGrid* TCF_RecebimentoGadoDetalhe::grid(QWidget* parent, const char* name)
{
    auto* g = new DBGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    // Cells cannot be edited in place; the buttons and menu entries are the way to change a row.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setMinimumSize(880, 260);
    return g;
}

// The grid's context menu: Adiciona (Insert), Modifica (Enter), Exclui (Ctrl+Delete).
QMenu* TCF_RecebimentoGadoDetalhe::menu(QWidget* grid, const char* name, std::array<QAction**, 3> items,
                                        const char* suffix)
{
    auto* m = new QMenu(this);
    m->setObjectName(QString::fromLatin1(name));
    // Keys, names and the items array run in parallel: index 0 adds, 1 modifies, 2 deletes. The
    // caller must pass its action pointers in that order, or a key would trigger the wrong action.
    const QKeySequence keys[] = {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_Return),
                                 QKeySequence(Qt::CTRL | Qt::Key_Delete)};
    const char* names[] = {"Adiciona", "Modifica", "Exclui"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = m->addAction(QString());
        // The suffix tells the menus apart: "Adiciona" with "3" becomes Adiciona3, the same as the
        // member that receives the action.
        a->setObjectName(QString::fromLatin1(names[i]) + QString::fromLatin1(suffix));
        a->setShortcut(keys[i]);
        // Two grids use the same three keys. With WidgetShortcut a key fires only for the grid
        // that has the focus; a window-wide context would make Insert ambiguous between them.
        a->setShortcutContext(Qt::WidgetShortcut);
        // The grid must own the action in its list as well as the menu, because a WidgetShortcut
        // is matched against the focused widget's own actions.
        grid->addAction(a);
        *items[size_t(i)] = a;
    }
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, m,
            [m, grid](const QPoint& at) { m->popup(grid->mapToGlobal(at)); });
    return m;
}

// A total under a list: its caption above, the figure right-aligned below.
QLabel* TCF_RecebimentoGadoDetalhe::total(QWidget* parent, QGridLayout* layout, const char* name,
                                          const char* label, int column)
{
    // Caption and figure share a column in rows 0 and 1. Callers number their columns from 1,
    // because listTab() uses column 0 as the stretch that pushes the totals to the right.
    layout->addWidget(caption(parent, label), 0, column, Qt::AlignRight);
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(90);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(l, 1, column);
    return l;
}

// A tab of one list: its three buttons, the grid, the totals row below.
TCF_RecebimentoGadoDetalhe::ListTab
TCF_RecebimentoGadoDetalhe::listTab(const char* name, const char* title,
                                    std::array<std::pair<const char*, const char*>, 3> spec,
                                    const char* gridName)
{
    // The totals grid starts without a parent and is owned by the tab's layout once addLayout
    // takes it. The caller fills it after this method returns, which works because the returned
    // struct holds pointers to the same live objects.
    ListTab t{new QWidget(PageControl1), {}, nullptr, new QGridLayout};
    t.tab->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(t.tab);
    auto* buttons = new QHBoxLayout;
    for (size_t i = 0; i < spec.size(); ++i)
        t.buttons[i] = button(t.tab, buttons, spec[i].first, spec[i].second);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    t.grid = grid(t.tab, gridName);
    layout->addWidget(t.grid, 1);
    // Column 0 stays empty and takes up the spare width, so the totals sit at the right edge.
    t.totals->setColumnStretch(0, 1);
    layout->addLayout(t.totals);
    // The title is stored with the tab page rather than with an index, so retranslate() finds the
    // right tab even if the order changes.
    m_tabs.append({t.tab, title});
    PageControl1->addTab(t.tab, QString());
    return t;
}

// ---- the header: the order, its producer and property, and the purchase box --------------------

QHBoxLayout* TCF_RecebimentoGadoDetalhe::montaCabecalho()
{
    auto* header = new QHBoxLayout;
    auto* order = new QGridLayout;
    // Each entry places a caption at its column and the value one column further, across span
    // columns of a six-column grid. "Cidade" has its caption in 0 and its value in 1 to 3, which
    // leaves 4 and 5 for "UF". A new entry must not overlap such a span.
    const struct
    {
        const char *caption, *name, *field;
        int row, column, span;
    } orderValues[] = {
        {QT_TR_NOOP("Número"), "DBText_Numero", "Número Ordem Compra", 0, 0, 1},
        {QT_TR_NOOP("Assessor Pecuário"), "DBText_Assessor", "Assessor Pecuário", 0, 2, 3},
        {QT_TR_NOOP("Pecuarista"), "DBText_Pecuarista", "Pecuarista", 1, 0, 5},
        {QT_TR_NOOP("Propriedade Rural"), "DBText_Propriedade", "Propriedade Rural", 2, 0, 5},
        {QT_TR_NOOP("Cidade"), "DBText_Cidade", "Cidade", 3, 0, 3},
        {QT_TR_NOOP("UF"), "DBText_UF", "UF", 3, 4, 1},
        {QT_TR_NOOP("KM Asfalto"), "DBText_KmAsfalto", "Distância Asfalto", 4, 0, 1},
        {QT_TR_NOOP("KM Terra"), "DBText_KmTerra", "Distância Terra", 4, 2, 1},
        {QT_TR_NOOP("KM Total"), "DBText_KmTotal", "Distância Total", 4, 4, 1},
    };
    for (const auto& v : orderValues) {
        order->addWidget(caption(this, v.caption), v.row, v.column);
        order->addWidget(value(this, v.name, v.field), v.row, v.column + 1, 1, v.span);
    }
    // Stretch factors 3 here and 2 for the box share the width: of 1000 pixels, about 600 and 400,
    // as far as the minimum sizes allow.
    header->addLayout(order, 3);
    auto* box = new QGroupBox(this);
    auto* boxLayout = new QGridLayout(box);
    const struct
    {
        const char *caption, *name, *field;
    } boxValues[] = {
        {QT_TR_NOOP("Abertura"), "DBText_Abertura", "Data"},
        {QT_TR_NOOP("Fechamento"), "DBText_Fechamento", "Data Fechamento"},
        {QT_TR_NOOP("Situação"), "DBText_Situacao", "Descrição Situação"},
        {QT_TR_NOOP("Aprovação"), "DBText_Aprovacao", "Data Aprovação"},
        {QT_TR_NOOP("Comprador"), "DBText_Comprador", "Comprador"},
        {QT_TR_NOOP("Usuário Fechamento"), "DBText_UsuarioFechamento", "Usuário Fechamento"},
        {QT_TR_NOOP("Usuário Aprovação"), "DBText_UsuarioAprovacao", "Usuário Aprovação"},
    };
    int row = 0;
    // The rows follow the order of the array, so moving an entry moves its line in the box.
    for (const auto& v : boxValues) {
        boxLayout->addWidget(caption(box, v.caption), row, 0);
        boxLayout->addWidget(value(box, v.name, v.field), row, 1);
        ++row;
    }
    header->addWidget(box, 2);
    return header;
}

// ---- "Pesagem": the order's truck weighings --------------------------------------------------

void TCF_RecebimentoGadoDetalhe::montaAbaPesagem()
{
    // listTab() is fixed at three buttons and a totals row; this tab has four buttons and no
    // totals, so it is assembled by hand and must register its own title in m_tabs.
    TabPesagem = new QWidget(PageControl1);
    TabPesagem->setObjectName(QStringLiteral("TabPesagem"));
    {
        auto* layout = new QVBoxLayout(TabPesagem);
        auto* buttons = new QHBoxLayout;
        b_IncluiPesagem = button(TabPesagem, buttons, "b_IncluiPesagem", QT_TR_NOOP("Inclui Pesagem"));
        b_AlteraPesagem = button(TabPesagem, buttons, "b_AlteraPesagem", QT_TR_NOOP("Altera Pesagem"));
        b_ExcluiPesagem = button(TabPesagem, buttons, "b_ExcluiPesagem", QT_TR_NOOP("Exclui Pesagem"));
        b_ImprimeTicket =
            button(TabPesagem, buttons, "b_ImprimeTicket", QT_TR_NOOP("Imprimir Ticket da Pesagem"));
        buttons->addStretch(1);
        layout->addLayout(buttons);
        DBGrid1 = grid(TabPesagem, "DBGrid1");
        layout->addWidget(DBGrid1, 1);
    }
    m_tabs.append({TabPesagem, QT_TR_NOOP("Pesagem")});
    PageControl1->addTab(TabPesagem, QString());
}

// ---- "Recebimento": the order's receipts and their totals -------------------------------------

void TCF_RecebimentoGadoDetalhe::montaAbaRecebimento()
{
    // The braces list the buttons in the order include, change, delete. listTab() returns them in
    // that order and std::tie below assigns them by position, so both places must be kept in step.
    const ListTab receipts = listTab("TabRecebimento", QT_TR_NOOP("Recebimento"),
                                     {{{"SpeedButton5", QT_TR_NOOP("Inclui Recebimento do Gado")},
                                       {"SpeedButton6", QT_TR_NOOP("Altera Recebimento do Gado")},
                                       {"SpeedButton7", QT_TR_NOOP("Exclui Recebimento do Gado")}}},
                                     "DBGrid3");
    TabRecebimento = receipts.tab;
    std::tie(SpeedButton5, SpeedButton6, SpeedButton7) =
        std::tuple(receipts.buttons[0], receipts.buttons[1], receipts.buttons[2]);
    DBGrid3 = receipts.grid;
    // Fills the three action members through their addresses; retranslate() uses them unchecked,
    // so the menu must be built in the constructor.
    PopupMenu3 = menu(DBGrid3, "PopupMenu3", {&Adiciona3, &Modifica3, &Exclui3}, "3");
    // The labels follow the columns of totalRecebimentoSql: males, females, all heads, weight and
    // average. They are only created here and stay blank until a figure is set.
    LB_TotalBoi = total(TabRecebimento, receipts.totals, "LB_TotalBoi", QT_TR_NOOP("Machos"), 1);
    LB_TotalVaca = total(TabRecebimento, receipts.totals, "LB_TotalVaca", QT_TR_NOOP("Fêmeas"), 2);
    LB_TotalGeral = total(TabRecebimento, receipts.totals, "LB_TotalGeral", QT_TR_NOOP("Total do Gado"), 3);
    LB_PesoTotal = total(TabRecebimento, receipts.totals, "LB_PesoTotal", QT_TR_NOOP("Peso Total"), 4);
    LB_Media = total(TabRecebimento, receipts.totals, "LB_Media", QT_TR_NOOP("Média(Peso)"), 5);
}

// ---- "Notas Fiscais": the producer invoices and their totals ----------------------------------

void TCF_RecebimentoGadoDetalhe::montaAbaNotaFiscal()
{
    // The members are not numbered in sequence: SpeedButton1 is the change button between 11 and
    // 13. The position in this list decides the role, not the number.
    const ListTab invoices = listTab("TabNotaFiscal", QT_TR_NOOP("Notas Fiscais"),
                                     {{{"SpeedButton11", QT_TR_NOOP("Inclui Nota Fiscal ")},
                                       {"SpeedButton1", QT_TR_NOOP("Altera Nota Fiscal")},
                                       {"SpeedButton13", QT_TR_NOOP("Exclui Nota Fiscal")}}},
                                     "DBGrid2");
    TabNotaFiscal = invoices.tab;
    // Assigned by position from the list above, so the second target must remain the change
    // button.
    std::tie(SpeedButton11, SpeedButton1, SpeedButton13) =
        std::tuple(invoices.buttons[0], invoices.buttons[1], invoices.buttons[2]);
    DBGrid2 = invoices.grid;
    PopupMenu5 = menu(DBGrid2, "PopupMenu5", {&Adiciona5, &Modifica5, &Exclui5}, "5");
    LB_TotalNota = total(TabNotaFiscal, invoices.totals, "LB_TotalNota", QT_TR_NOOP("Notas Fiscais"), 1);
    LB_NotaBoi = total(TabNotaFiscal, invoices.totals, "LB_NotaBoi", QT_TR_NOOP("Machos"), 2);
    LB_NotaVaca = total(TabNotaFiscal, invoices.totals, "LB_NotaVaca", QT_TR_NOOP("Fêmeas"), 3);
    LB_ValorTotalGeral =
        total(TabNotaFiscal, invoices.totals, "LB_ValorTotalGeral", QT_TR_NOOP("Valor Total"), 4);
}

// ---- the window's queries ----------------------------------------------------------------------

void TCF_RecebimentoGadoDetalhe::criaListas()
{
    // Every query is a child of the window, which deletes it, and gets the member's name as its
    // object name. No parameters are bound here, so the order or company id must be set before a
    // query is opened.
    auto query = [this](const char* name, const QStringList& sql) {
        auto* q = new Query(this);
        q->setObjectName(QString::fromLatin1(name));
        q->setSql(sql);
        return q;
    };
    Q_Recebimento = query("Q_Recebimento", detalhe::recebimentoSql());
    // The receipt select joins several tables, so it does not say by itself how a row is stored.
    // The update object supplies the three statements that write recebimento_gado alone, and it
    // must be attached to Q_Recebimento for edits to have a target.
    Upd_Recebimento = new UpdateSql(this);
    Upd_Recebimento->setObjectName(QStringLiteral("Upd_Recebimento"));
    Upd_Recebimento->insertSql = detalhe::recebimentoInsertSql();
    Upd_Recebimento->modifySql = detalhe::recebimentoModifySql();
    Upd_Recebimento->deleteSql = detalhe::recebimentoDeleteSql();
    Q_Recebimento->setCachedUpdates(true);
    Q_Recebimento->setUpdateObject(Upd_Recebimento);
    Q_Total_Recebimento = query("Q_Total_Recebimento", detalhe::totalRecebimentoSql());
    Q_NotaFiscal = query("Q_NotaFiscal", detalhe::notaFiscalSql());
    Q_TotalNota = query("Q_TotalNota", detalhe::totalNotaSql());
    Q_Consulta_Acerto = query("Q_Consulta_Acerto", detalhe::consultaAcertoSql());
    Q_Parametro = query("Q_Parametro", detalhe::parametroSql());
    Q_NotaEntradaParametro = query("Q_NotaEntradaParametro", detalhe::notaEntradaParametroSql());
    // The one statement taken from the recebimento namespace; the other queries of this window use
    // detalhe.
    Q_VerificaSituacao = query("Q_VerificaSituacao", recebimento::verificaSituacaoSql());
    Q_Transacao = query("Q_Transacao", detalhe::transacaoSql());
    Q_Pesagem = query("Q_Pesagem", detalhe::pesagemSql());
    UpdPesagem = new UpdateSql(this);
    UpdPesagem->setObjectName(QStringLiteral("UpdPesagem"));
    UpdPesagem->insertSql = detalhe::pesagemInsertSql();
    UpdPesagem->modifySql = detalhe::pesagemModifySql();
    UpdPesagem->deleteSql = detalhe::pesagemDeleteSql();
    // Weighings are set up the same way as receipts: cached updates plus an update object with
    // statements for their own table.
    Q_Pesagem->setCachedUpdates(true);
    Q_Pesagem->setUpdateObject(UpdPesagem);
}

void TCF_RecebimentoGadoDetalhe::bindHeader(Query* orders)
{
    // Field names contain accents, so they are read as UTF-8: in "Número Ordem Compra" the ú is
    // two bytes, which fromLatin1 would turn into two characters and match no column. The object
    // names elsewhere are plain ASCII, so fromLatin1 is enough for them.
    for (const HeaderValue& v : std::as_const(m_header))
        v.text->setDataField(orders, QString::fromUtf8(v.field));
}

void TCF_RecebimentoGadoDetalhe::retranslate()
{
    TF_DetailGrid5::retranslate();
    // Covers a call that arrives before the tabs exist. PageControl1 stands in for the other
    // widgets here, so this method must not run between its creation and the end of the
    // constructor: the buttons and actions below are used unchecked.
    if (!PageControl1)
        return;
    for (const auto& [label, source] : std::as_const(m_captions))
        label->setText(tr(source));
    for (const auto& [widget, hint] : std::as_const(m_hints))
        widget->setToolTip(tr(hint));
    // indexOf turns the stored page back into its current position, as setTabText accepts only an
    // index.
    for (const auto& [tab, title] : std::as_const(m_tabs))
        PageControl1->setTabText(PageControl1->indexOf(tab), tr(title));
    b_IncluiPesagem->setText(tr("Inclui"));
    b_AlteraPesagem->setText(tr("Altera"));
    b_ExcluiPesagem->setText(tr("Exclui"));
    b_ImprimeTicket->setText(tr("Imprimir &Ticket"));
    // Captions are set by role across the receipt and invoice tabs. These buttons are not in
    // m_captions, which holds labels only, so a button missing from these lists would stay blank.
    for (TSpeedButton* b : {SpeedButton5, SpeedButton11})
        b->setText(tr("Inclui"));
    for (TSpeedButton* b : {SpeedButton6, SpeedButton1})
        b->setText(tr("Altera"));
    for (TSpeedButton* b : {SpeedButton7, SpeedButton13})
        b->setText(tr("Exclui"));
    // The same grouping for the menu actions, which menu() creates with empty text; their
    // shortcuts do not depend on the language and are left alone.
    for (QAction* a : {Adiciona3, Adiciona5})
        a->setText(tr("Adiciona"));
    for (QAction* a : {Modifica3, Modifica5})
        a->setText(tr("Modifica"));
    for (QAction* a : {Exclui3, Exclui5})
        a->setText(tr("Exclui"));
}

} // namespace tulka
