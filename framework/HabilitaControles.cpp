/*
 * Walks down a widget tree one level at a time and switches its controls between editable and
 * locked. A recognised control ends the descent on its branch, and only other widgets, such as
 * panels, are opened further.
 */
#include "HabilitaControles.h"

#include "widgets/SomenteLeitura.h"
#include "widgets/TDateTimeEdit.h"
#include "widgets/TNumEdit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace tulka {

namespace {

bool habilitaPorEstado(const QWidget* w)
{
    // Numeric and date edits are line edits underneath, but go by their kind.
    return qobject_cast<const TNumEdit*>(w) || qobject_cast<const TDateTimeEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

} // namespace

void HabilitaControles(QWidget* container, bool enable)
{
    if (!container)
        return;
    // A recursive search would also return the line edit inside a spin box, so deeper levels are
    // reached only through the call at the end.
    const auto filhos = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* filho : filhos) {
        if (filho->isWindow())
            continue;
        // Must come before the QLineEdit test, which numeric and date edits would pass too.
        if (habilitaPorEstado(filho)) {
            filho->setEnabled(enable);
        } else if (auto* edit = qobject_cast<QLineEdit*>(filho)) {
            edit->setReadOnly(!enable);
            pintaComoEditavel(edit, enable);
        } else {
            HabilitaControles(filho, enable);
        }
    }
}

} // namespace tulka
