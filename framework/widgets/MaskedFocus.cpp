/*
 * Finds where the caret of a masked line edit belongs. The mask is turned into one flag per
 * displayed position, and the first input position that still shows the blank character is the
 * target. The focus path and the click path share that search and move the caret or the selection,
 * not the text.
 */
#include "MaskedFocus.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace tulka {

namespace {

// Which positions of a Qt input mask take a character (the rest are literals).
QList<bool> inputPositions(const QString& inputMask)
{
    static const QString inputs = QStringLiteral("AaNnXx90Dd#HhBb");
    QList<bool> positions;
    // What follows the last ; names the blank character and is no position: "00/00/0000; " gives
    // ten flags, false at 2 and 5.
    const qsizetype end = inputMask.lastIndexOf(u';') > 0 ? inputMask.lastIndexOf(u';') : inputMask.size();
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = inputMask[i];
        if (c == u'>' || c == u'<' || c == u'!' || c == u'[' || c == u']' || c == u'{' || c == u'}')
            continue;
        // The backslash and the character after it show as one literal, so the pair adds a single
        // flag and keeps later positions aligned.
        if (c == u'\\') {
            ++i;
            positions << false;
            continue;
        }
        positions << inputs.contains(c);
    }
    return positions;
}

QChar blankOf(const QString& inputMask)
{
    const qsizetype at = inputMask.lastIndexOf(u';');
    return at > 0 && at + 1 < inputMask.size() ? inputMask[at + 1] : QChar(u' ');
}

} // namespace

int firstBlankPosition(const QLineEdit* box)
{
    const QString mask = box->inputMask();
    if (mask.isEmpty())
        return -1;
    const QList<bool> inputs = inputPositions(mask);
    const QString shown = box->displayText();
    const QChar blank = blankOf(mask);
    // With the mask above, "12/  /2024" gives 3, the first day-month gap after the slash.
    for (qsizetype i = 0; i < inputs.size() && i < shown.size(); ++i)
        if (inputs[i] && shown[i] == blank)
            return int(i);
    return -1;
}

void placeMaskedCaret(QLineEdit* box, const QFocusEvent* event)
{
    if (box->inputMask().isEmpty() || box->isReadOnly())
        return;
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MouseFocusReason)
        return;
    const int blank = firstBlankPosition(box);
    if (blank < 0)
        box->selectAll();
    else
        box->setCursorPosition(blank);
}

void pullCaretToFirstBlank(QLineEdit* box)
{
    // Moving the caret would drop a selection, so a box with selected text is left as it is.
    if (box->inputMask().isEmpty() || box->isReadOnly() || box->hasSelectedText())
        return;
    const int blank = firstBlankPosition(box);
    if (blank >= 0 && box->cursorPosition() > blank)
        box->setCursorPosition(blank);
}

} // namespace tulka
