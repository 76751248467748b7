/*
 * Binds a multi-line text to a field, writing each change by the user as it happens. The link
 * refreshes the text, and the shared showing flag keeps that refresh from being taken for typing.
 * Null and empty text count as equal in both directions.
 */
#include "TDBMemo.h"

#include "Beep.h"
#include "DataLink.h"
#include "Field.h"
#include "Guarded.h"
#include "SomenteLeitura.h"

namespace tulka {

TDBMemo::TDBMemo(QWidget* parent) : QPlainTextEdit(parent), ExitControl(this)
{
    m_link = new DataLink(this, [this] { showField(); });
    connect(this, &QPlainTextEdit::textChanged, this, [this] { guarded(this, [this] { userChanged(); }); });
}

void TDBMemo::setDataField(Dataset* dataset, const QString& fieldName)
{
    m_link->setDataSource(dataset, fieldName);
}

void TDBMemo::showField()
{
    const Field* f = m_link->field();
    const QString text = f && !m_link->value().isNull() ? f->asString() : QString();
    // Setting the same text again would lose the caret and the undo history, so an unchanged text
    // is left alone.
    if (text == toPlainText())
        return;
    // Unlike a line edit's textEdited, textChanged is also emitted when code sets the text; the
    // flag stops userChanged from writing it back.
    m_showing = true;
    setPlainText(text);
    m_showing = false;
}

void TDBMemo::userChanged()
{
    if (m_showing)
        return;
    const QString text = toPlainText();
    const QVariant stored = m_link->value();
    if (text == (stored.isNull() ? QString() : stored.toString()))
        return;
    // When the dataset takes no change, the refresh undoes the typing by putting the field's text
    // back.
    if (!m_link->canModify()) {
        beep();
        showField();
        return;
    }
    m_link->write(text.isEmpty() ? QVariant() : QVariant(text));
}

void TDBMemo::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    segueSomenteLeitura(this, event);
}

void TDBMemo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    focusEntered(event);
}

void TDBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    focusLeft(event);
}

} // namespace tulka
