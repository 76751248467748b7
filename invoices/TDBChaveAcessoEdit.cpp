/*
 * Turns what reaches the box by paste key, context menu or drop into bare digits: the three
 * handlers hand their text to colaChave, which replaces the content of the box. Other keys, and
 * drops without text, go on to TDBEdit.
 */
#include "TDBChaveAcessoEdit.h"

#include "RegrasNotaFiscal.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace tulka {

TDBChaveAcessoEdit::TDBChaveAcessoEdit(QWidget* parent) : TDBEdit(parent) {}

void TDBChaveAcessoEdit::colaChave(const QString& texto)
{
    // insert() works on a read-only box too, so the refusal has to be made here.
    if (isReadOnly())
        return;
    const QString digitos = nfp::digitosChave(texto);
    if (digitos.isEmpty())
        return;
    selectAll();
    insert(digitos); // the mask places them; textEdited stores the value
}

void TDBChaveAcessoEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        colaChave(QApplication::clipboard()->text());
        event->accept();
        return;
    }
    TDBEdit::keyPressEvent(event);
}

void TDBChaveAcessoEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* a : menu->actions()) {
        // Qt names its standard paste action edit-paste; its link to the box is cut first, or the
        // raw text would be pasted as well.
        if (a->objectName() == QLatin1String("edit-paste")) {
            disconnect(a, nullptr, this, nullptr);
            connect(a, &QAction::triggered, this, [this] { colaChave(QApplication::clipboard()->text()); });
        }
    }
    menu->popup(event->globalPos());
}

void TDBChaveAcessoEdit::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasText()) {
        colaChave(event->mimeData()->text());
        event->acceptProposedAction();
        return;
    }
    TDBEdit::dropEvent(event);
}

} // namespace tulka
