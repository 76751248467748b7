/*
 * Binds a line edit to a field, with the field's edit mask applied when it has one. The link
 * refreshes the mask and the text, and each edit by the user is tried as a write. If that write
 * throws, the edit stays pending and is written again by commitPending, which lets the error out.
 * While an edit is pending, the focus handlers leave the typed text in place.
 */
#include "TDBEdit.h"

#include "MaskedFocus.h"
#include "MaskedWidth.h"
#include "SomenteLeitura.h"

#include "Beep.h"
#include "DataLink.h"
#include "Dataset.h"
#include "Field.h"
#include "Formats.h"

#include <QFocusEvent>

namespace tulka {

QSize TDBEdit::sizeHint() const
{
    return fitMaskedText(this, QLineEdit::sizeHint());
}

QSize TDBEdit::minimumSizeHint() const
{
    return fitMaskedText(this, QLineEdit::minimumSizeHint());
}

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent), ExitControl(this)
{
    m_link = new DataLink(this, [this] { showField(); });
    connect(this, &QLineEdit::textEdited, this, [this] { userEdited(); });
}

void TDBEdit::setDataField(Dataset* dataset, const QString& fieldName)
{
    m_link->setDataSource(dataset, fieldName);
}

void TDBEdit::showField()
{
    m_pending = false;
    Field* f = m_link->field();
    const QString mask = f ? f->editMask() : QString();
    // The mask has to be in place before the text is set, because the line edit fits its text to
    // the mask it has at that moment.
    if (mask != m_mask) {
        m_mask = mask;
        applyMask();
    }
    const bool current = f && m_link->dataset()->currentRow() >= 0;
    if (!current)
        setText(QString());
    else if (hasFocus() || !m_mask.isEmpty())
        setText(f->asString());
    else
        setText(f->displayText());
    if (hasFocus())
        selectAll();
}

// What to store: the text, or what the mask says of it; empty when nothing was typed.
QString TDBEdit::valueText() const
{
    if (m_mask.isEmpty())
        return text();
    const QString shown = displayText();
    // The first part of the mask with ";0" after it serves to test whether anything was typed; the
    // value itself follows the field's full mask.
    const QString typed = maskedValue(m_mask.section(u';', 0, 0) + QStringLiteral(";0"), shown);
    return typed.isEmpty() ? QString() : maskedValue(m_mask, shown);
}

void TDBEdit::setUpperCase(bool on)
{
    m_upperCase = on;
    applyMask();
}

void TDBEdit::applyMask()
{
    const QString qtMask = convertEditMask(m_mask).inputMask;
    // A mask turns letters into capitals itself: ">" in front of it.
    setInputMask(qtMask.isEmpty() || !m_upperCase ? qtMask : u'>' + qtMask);
}

void TDBEdit::userEdited()
{
    if (!m_link->canModify()) {
        beep();
        showField();
        return;
    }
    // Setting the text sends the caret to the end, so its place is kept. It does not emit
    // textEdited, so this method is not entered again. Masked boxes get their capitals from the
    // mask.
    if (m_upperCase && m_mask.isEmpty() && text() != text().toUpper()) {
        const int at = cursorPosition();
        setText(text().toUpper());
        setCursorPosition(at);
    }
    m_pending = true;
    try {
        m_link->writeText(valueText());
        m_pending = false;
    } catch (...) {
        // Not a value yet ("12," or half a date): stored or refused when the focus leaves.
    }
}

void TDBEdit::commitPending()
{
    if (!m_pending)
        return;
    // If this throws, the flag stays set and the next commit tries the same text again.
    m_link->writeText(valueText());
    m_pending = false;
}

void TDBEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    segueSomenteLeitura(this, event);
}

void TDBEdit::focusInEvent(QFocusEvent* event)
{
    // The edit text goes in before the base class handles the focus, so that the selection it
    // makes on tabbing in covers the new text. Masked boxes already show their edit text.
    if (!m_pending && m_mask.isEmpty()) {
        if (Field* f = m_link->field(); f && m_link->dataset()->currentRow() >= 0)
            setText(f->asString());
    }
    QLineEdit::focusInEvent(event);
    placeMaskedCaret(this, event);
    focusEntered(event);
}

void TDBEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    pullCaretToFirstBlank(this);
}

void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    focusLeft(event);
    // The display text comes back once nothing is pending. If the focus has returned to the box,
    // or the value was not stored, the user's text stays.
    if (!m_pending && !hasFocus())
        showField();
}

} // namespace tulka
