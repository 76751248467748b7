/*
 * Binds the masked date box to a field. Each edit by the user is written at once if the box is
 * empty or holds a whole date; otherwise it stays pending until it is committed. A refresh from
 * the link replaces the text and drops the pending state.
 */
#include "TDBDateTimeEdit.h"

#include "Beep.h"
#include "DataLink.h"
#include "DbError.h"
#include "Guarded.h"

namespace tulka {

TDBDateTimeEdit::TDBDateTimeEdit(QWidget* parent, Kind kind) : TDateTimeEdit(parent, kind)
{
    m_link = new DataLink(this, [this] { showField(); });
    connect(this, &QLineEdit::textEdited, this, [this] { guarded(this, [this] { userEdited(); }); });
}

void TDBDateTimeEdit::setDataField(Dataset* dataset, const QString& fieldName)
{
    m_link->setDataSource(dataset, fieldName);
}

void TDBDateTimeEdit::showField()
{
    m_pending = false;
    setDateTime(m_link->value().toDateTime());
}

void TDBDateTimeEdit::userEdited()
{
    if (!m_link->canModify()) {
        beep();
        showField();
        return;
    }
    // Set before the write, so that a write that throws leaves the edit pending and commitPending
    // tries it again.
    m_pending = true;
    if (isBlank())
        m_link->write(QVariant());
    else if (const QDateTime d = dateTime(); d.isValid())
        m_link->write(d);
    else
        return; // still being typed
    m_pending = false;
}

void TDBDateTimeEdit::commitPending()
{
    if (!m_pending)
        return;
    // "12/05/    " is neither blank nor a date and is refused here; the edit stays pending, so a
    // later commit refuses it too.
    if (!isBlank() && !dateTime().isValid())
        throw Refusal(tr("\"%1\" não é uma data válida.").arg(maskText().trimmed()));
    userEdited();
}

} // namespace tulka
