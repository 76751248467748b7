/*
 * Builds the result grid and the context menu of a lookup dialog, both parented to the dialog so
 * that Qt deletes them with it. The actions come back without texts or handlers, which the caller
 * has to supply.
 */
#include "LookupParts.h"

#include "DBGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

namespace tulka {

DBGrid* makeLookupGrid(QWidget* dialog, Dataset* query)
{
    auto* grid = new DBGrid(dialog);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setDataset(query);
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    grid->horizontalHeader()->setFont(bold);
    return grid;
}

LookupMenu makeLookupMenu(QWidget* dialog)
{
    LookupMenu m;
    m.PopupMenu1 = new QMenu(dialog);
    m.PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m.Pesquisar1 = m.PopupMenu1->addAction(QString());
    m.Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    m.Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    m.Pesquisar1->setShortcutContext(Qt::WindowShortcut);
    // A closed popup menu does not fire its shortcuts; F3 works because the dialog holds the
    // action too. OK1 is deliberately not added.
    dialog->addAction(m.Pesquisar1);
    m.PopupMenu1->addSeparator();
    m.OK1 = m.PopupMenu1->addAction(QString());
    m.OK1->setObjectName(QStringLiteral("OK1"));
    m.OK1->setShortcut(QKeySequence(Qt::Key_Return)); // Enter is dispatched by the dialog's key handling
    m.Cancela1 = m.PopupMenu1->addAction(QString());
    m.Cancela1->setObjectName(QStringLiteral("Cancela1"));
    m.Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    m.Cancela1->setShortcutContext(Qt::WindowShortcut);
    dialog->addAction(m.Cancela1);
    dialog->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lambda outlives this function's local struct, so it captures the menu pointer itself.
    QMenu* menu = m.PopupMenu1;
    QObject::connect(dialog, &QWidget::customContextMenuRequested, dialog,
                     [dialog, menu](const QPoint& at) { menu->popup(dialog->mapToGlobal(at)); });
    return m;
}

} // namespace tulka
