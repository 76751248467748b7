/*
 * Builds the widgets of a receipt item editor in code and ties its pen half to a query of its own.
 * The constructor lays out the top panel, the pen grid and the row editor under it, then creates
 * Q_Curral with its update statements and binds grid and boxes to it. The top panel stays unbound
 * until a derived class passes its item dataset to bindItem. No query is opened and no button is
 * connected here, so the derived window supplies the behaviour. Captions are collected while the
 * widgets are made and written by retranslate, which the constructor calls last.
 */
#include "TCF_OrdemCompraRecebimentoItem.h"

#include "DBGrid.h"
#include "DatasetModel.h"
#include "ItemCurralStatements.h"
#include "Query.h"
#include "UpdateSql.h"
#include "widgets/TDBCheckBox.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TDBText.h"
#include "widgets/TNumEdit.h"
#include "widgets/TSpeedButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <tuple>

namespace tulka {

TCF_OrdemCompraRecebimentoItem::TCF_OrdemCompraRecebimentoItem(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("CF_OrdemCompraRecebimentoItem"));
    // The label is created blank and its source text is queued in m_textos for retranslate.
    // QT_TR_NOOP only marks a string for translation and yields the literal itself, so keeping the
    // bare pointer is sound for the life of the program.
    auto label = [this](QWidget* parent, const char* source) {
        auto* l = new QLabel(parent);
        m_textos.append({l, source});
        return l;
    };
    // Returns a plain QWidget*, which is why each caller casts back; the cast holds because the
    // argument was created as that very type in the same expression.
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };

    P_Topo = named(new QWidget(this), "P_Topo");
    auto* top = new QGridLayout(P_Topo);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(label(P_Topo, QT_TR_NOOP("Espécie")), 0, 0);
    DBE_CodigoEspecie = static_cast<TDBEdit*>(named(new TDBEdit(P_Topo), "DBE_CodigoEspecie"));
    DBE_CodigoEspecie->setMaximumWidth(80);
    SB_Especie = static_cast<TSpeedButton*>(named(new TSpeedButton(P_Topo), "SB_Especie"));
    SB_Especie->setText(QStringLiteral("..."));
    DBT_Especie = static_cast<TDBText*>(named(new TDBText(P_Topo), "DBT_Especie"));
    DBT_Especie->setMinimumWidth(250);
    DBT_Especie->setFrameShape(QFrame::StyledPanel);
    top->addWidget(DBE_CodigoEspecie, 0, 1);
    top->addWidget(SB_Especie, 0, 2);
    top->addWidget(DBT_Especie, 0, 3);
    top->addWidget(label(P_Topo, QT_TR_NOOP("Quantidade")), 1, 0);
    DBE_Quantidade = static_cast<TDBNumEdit*>(named(new TDBNumEdit(P_Topo), "DBE_Quantidade"));
    DBE_Quantidade->setDecimals(0);
    DBE_Quantidade->setMaxValue(9999999999.0);
    DBE_Quantidade->setMaximumWidth(100);
    top->addWidget(DBE_Quantidade, 1, 1);
    top->addWidget(label(P_Topo, QT_TR_NOOP("Raça")), 2, 0);
    DBE_CodigoRaca = static_cast<TDBEdit*>(named(new TDBEdit(P_Topo), "DBE_CodigoRaca"));
    DBE_CodigoRaca->setMaximumWidth(80);
    SB_Raca = static_cast<TSpeedButton*>(named(new TSpeedButton(P_Topo), "SB_Raca"));
    SB_Raca->setText(QStringLiteral("..."));
    DBT_Raca = static_cast<TDBText*>(named(new TDBText(P_Topo), "DBT_Raca"));
    DBT_Raca->setFrameShape(QFrame::StyledPanel);
    top->addWidget(DBE_CodigoRaca, 2, 1);
    top->addWidget(SB_Raca, 2, 2);
    top->addWidget(DBT_Raca, 2, 3);
    top->addWidget(label(P_Topo, QT_TR_NOOP("Lote")), 3, 0);
    // Unlike the other boxes of this panel, the lot number has no data field: the derived window
    // must load it and store it itself.
    NumEditLote = static_cast<TNumEdit*>(named(new TNumEdit(P_Topo), "NumEditLote"));
    NumEditLote->setDecimals(0);
    NumEditLote->setShowSeparator(true);
    NumEditLote->setMaxValue(9999999999.0);
    NumEditLote->setMaximumWidth(100);
    top->addWidget(NumEditLote, 3, 1);
    contentLayout()->addWidget(P_Topo);

    GB_Alocacao = static_cast<QGroupBox*>(named(new QGroupBox(this), "GB_Alocacao"));
    m_textos.append({GB_Alocacao, QT_TR_NOOP("Alocação")});
    auto* v = new QVBoxLayout(GB_Alocacao);
    auto* buttons = new QHBoxLayout;
    // Buttons join the row in the order of the calls below, so that order is their order on
    // screen. Their texts come from retranslate.
    auto button = [&](const char* name) {
        auto* b = new TSpeedButton(GB_Alocacao);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    SB_IncluiCurral = button("SB_IncluiCurral");
    SB_AlteraCurral = button("SB_AlteraCurral");
    SB_ExcluiCurral = button("SB_ExcluiCurral");
    SB_ConfirmaCurral = button("SB_ConfirmaCurral");
    buttons->addStretch(1);
    v->addLayout(buttons);
    DBG_Curral = static_cast<DBGrid*>(named(new DBGrid(GB_Alocacao), "DBG_Curral"));
    DBG_Curral->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Curral->setMinimumSize(640, 160);
    v->addWidget(DBG_Curral, 1);
    // With Qt::WidgetShortcut the shortcuts of these actions work only while the grid itself has
    // the focus, so a key typed in a box of the row editor cannot add or delete a pen.
    for (QAction* a : {Adiciona1, Exclui1}) {
        a->setShortcutContext(Qt::WidgetShortcut);
        DBG_Curral->addAction(a);
    }
    PopupMenu2->removeAction(Modifica1);
    DBG_Curral->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBG_Curral, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(DBG_Curral->mapToGlobal(at)); });

    // The current pen's row editor.
    P_EdicaoCurral = named(new QWidget(GB_Alocacao), "P_EdicaoCurral");
    auto* g = new QGridLayout(P_EdicaoCurral);
    g->setContentsMargins(0, 0, 0, 0);
    // Puts a caption over a number box in the given column and returns both. Only the "Local"
    // caption is kept by the caller, since it is the one that can change later.
    auto numero = [&](const char* name, const char* caption, int column) {
        auto* e = new TDBNumEdit(P_EdicaoCurral);
        e->setObjectName(QLatin1String(name));
        e->setDecimals(0);
        e->setMaxValue(9999999999.0);
        e->setMaximumWidth(90);
        QLabel* l = label(P_EdicaoCurral, caption);
        g->addWidget(l, 0, column);
        g->addWidget(e, 1, column);
        return std::pair{e, l};
    };
    std::tie(DBE_Local, L_Local) = numero("DBE_Local", QT_TR_NOOP("Local"), 0);
    // Replaces the ten-digit limit that numero has just set, so it must come after that call.
    DBE_Local->setMaxValue(999999);
    DBE_Vivos = numero("DBE_Vivos", QT_TR_NOOP("Vivos"), 1).first;
    DBE_Mortos = numero("DBE_Mortos", QT_TR_NOOP("Mortos"), 2).first;
    DBE_Rejeitados = numero("DBE_Rejeitados", QT_TR_NOOP("Rejeitados"), 3).first;
    DBE_Emergencia = numero("DBE_Emergencia", QT_TR_NOOP("Emergência"), 4).first;
    g->addWidget(label(P_EdicaoCurral, QT_TR_NOOP("Observação")), 0, 5);
    DBE_Observacao = static_cast<TDBEdit*>(named(new TDBEdit(P_EdicaoCurral), "DBE_Observacao"));
    DBE_Observacao->setMaxLength(500);
    g->addWidget(DBE_Observacao, 1, 5);
    DBCB_Rastreado = static_cast<TDBCheckBox*>(named(new TDBCheckBox(P_EdicaoCurral), "DBCB_Rastreado"));
    m_textos.append({DBCB_Rastreado, QT_TR_NOOP("Rastreado")});
    g->addWidget(DBCB_Rastreado, 1, 6);
    v->addWidget(P_EdicaoCurral);
    contentLayout()->addWidget(GB_Alocacao, 1);

    // With cached updates a posted pen row stays in memory until the updates are applied, and
    // Upd_Curral holds the statements for that. A derived class that wants a row stored on posting
    // has to apply it itself.
    Q_Curral = new Query(this);
    Q_Curral->setObjectName(QStringLiteral("Q_Curral"));
    Q_Curral->setSql(itemcurral::curralSql());
    Upd_Curral = new UpdateSql(this);
    Upd_Curral->setObjectName(QStringLiteral("Upd_Curral"));
    Upd_Curral->insertSql = itemcurral::curralInsertSql();
    Upd_Curral->modifySql = itemcurral::curralModifySql();
    Upd_Curral->deleteSql = itemcurral::curralDeleteSql();
    Q_Curral->setCachedUpdates(true);
    Q_Curral->setUpdateObject(Upd_Curral);
    DBG_Curral->setDataset(Q_Curral);
    DBE_Local->setDataField(Q_Curral, QStringLiteral("Número Curral"));
    // The pen's "Quantidade" is its live heads alone; dead, rejected and emergency heads have
    // columns of their own, so a pen's total is the sum of the four.
    DBE_Vivos->setDataField(Q_Curral, QStringLiteral("Quantidade"));
    DBE_Mortos->setDataField(Q_Curral, QStringLiteral("quantidade_morto"));
    DBE_Rejeitados->setDataField(Q_Curral, QStringLiteral("quantidade_rejeitado"));
    DBE_Emergencia->setDataField(Q_Curral, QStringLiteral("quantidade_emergencia"));
    DBE_Observacao->setDataField(Q_Curral, QStringLiteral("Observação"));
    DBCB_Rastreado->setDataField(Q_Curral, QStringLiteral("rastreado"));

    FirstTabField = DBE_CodigoEspecie;
    m_captionLocal = QString();
    // Has to come last: it writes to L_Local, the buttons and the grid's columns, all of which
    // must exist by then.
    retranslate();
}

// Codes and head count go to edit boxes, while the two descriptions are only displayed. Call it
// once the constructor of this class has run, since it uses the boxes without testing them.
void TCF_OrdemCompraRecebimentoItem::bindItem(Query* item)
{
    DBE_CodigoEspecie->setDataField(item, QStringLiteral("Código Espécie"));
    DBT_Especie->setDataField(item, QStringLiteral("Espécie"));
    DBE_Quantidade->setDataField(item, QStringLiteral("Quantidade"));
    DBE_CodigoRaca->setDataField(item, QStringLiteral("codigo_raca"));
    DBT_Raca->setDataField(item, QStringLiteral("descricao_raca"));
}

// Runs the whole of retranslate, so the row editor's label and the grid's heading change together.
// An empty caption brings back the translated "Local".
void TCF_OrdemCompraRecebimentoItem::setCaptionLocal(const QString& caption)
{
    m_captionLocal = caption;
    retranslate();
}

// Can be called again at any time: each run writes every caption anew from its source text, so
// nothing depends on the language shown before.
void TCF_OrdemCompraRecebimentoItem::retranslate()
{
    TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Itens do Recebimento de Gado"));
    // The widget pointers start as null; a call that comes before the grid is built sets the
    // window title and stops.
    if (!DBG_Curral)
        return;
    // Each kind of widget has its own setter: labels and buttons take a text, a group box a title,
    // and the check box passes as a button. An object of another kind is skipped silently, so a
    // new kind in m_textos needs a branch here.
    for (const auto& [object, source] : std::as_const(m_textos)) {
        if (auto* l = qobject_cast<QLabel*>(object))
            l->setText(tr(source));
        else if (auto* b = qobject_cast<QGroupBox*>(object))
            b->setTitle(tr(source));
        else if (auto* c = qobject_cast<QAbstractButton*>(object))
            c->setText(tr(source));
    }
    // L_Local is also in m_textos, so the loop above has just set it to the standard word. This
    // step must follow the loop, or the company's word would be overwritten.
    const QString local = m_captionLocal.isEmpty() ? tr("Local") : m_captionLocal;
    L_Local->setText(local);
    SB_Especie->setToolTip(tr("Pesquisa Espécie de Gado"));
    SB_IncluiCurral->setText(tr("Inclui"));
    SB_IncluiCurral->setToolTip(tr("Inclui Alocação Curral"));
    SB_ExcluiCurral->setText(tr("Exclui"));
    SB_ExcluiCurral->setToolTip(tr("Exclui Alocação Curral"));
    SB_AlteraCurral->setText(tr("Altera"));
    SB_AlteraCurral->setToolTip(tr("Altera Item no Controle de Recebimento do Gado"));
    SB_ConfirmaCurral->setText(tr("Confirma"));
    SB_ConfirmaCurral->setToolTip(tr("Grava a alocação do curral"));
    Adiciona1->setText(tr("Adiciona "));
    Exclui1->setText(tr("Exclui"));
    // Pairs each field with its heading, and the first heading uses the same word as L_Local. The
    // last three fields have no box in the row editor, so they can only be read here.
    DBG_Curral->datasetModel()->setColumns({
        {QStringLiteral("Número Curral"), local},
        {QStringLiteral("Quantidade"), tr("Vivos")},
        {QStringLiteral("quantidade_morto"), tr("Mortos")},
        {QStringLiteral("quantidade_rejeitado"), tr("Rejeitados")},
        {QStringLiteral("quantidade_emergencia"), tr("Emergência")},
        {QStringLiteral("Observação"), tr("Observação")},
        {QStringLiteral("rastreado"), tr("Rastreado")},
        {QStringLiteral("data"), tr("Data Abate")},
        {QStringLiteral("numero_lote"), tr("Lote")},
        {QStringLiteral("sequencia"), tr("Sequência")},
    });
}

} // namespace tulka
