#include "TDBEdit.h"

#include "MaskedWidth.h"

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
    if (mask != m_mask) {
        m_mask = mask;
        setInputMask(convertEditMask(mask).inputMask);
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
    const QString typed = maskedValue(m_mask.section(u';', 0, 0) + QStringLiteral(";0"), shown);
    return typed.isEmpty() ? QString() : maskedValue(m_mask, shown);
}

void TDBEdit::userEdited()
{
    if (!m_link->canModify()) {
        beep();
        showField();
        return;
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
    m_link->writeText(valueText());
    m_pending = false;
}

void TDBEdit::focusInEvent(QFocusEvent* event)
{
    if (!m_pending && m_mask.isEmpty()) {
        if (Field* f = m_link->field(); f && m_link->dataset()->currentRow() >= 0)
            setText(f->asString());
    }
    QLineEdit::focusInEvent(event);
    focusEntered(event);
}

void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    focusLeft(event);
    if (!m_pending && !hasFocus())
        showField();
}

} // namespace tulka
