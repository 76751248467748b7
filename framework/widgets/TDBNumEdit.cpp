/*
 * Binds the numeric edit to a field, comparing numbers rather than text to decide whether to
 * write. The link fills the box under a flag that silences the change handler. Any other text
 * change, by the user or by code, reaches the field if its number differs.
 */
#include "TDBNumEdit.h"

#include "Beep.h"
#include "DataLink.h"
#include "Dataset.h"
#include "Field.h"
#include "Guarded.h"

namespace tulka {

TDBNumEdit::TDBNumEdit(QWidget* parent) : TNumEdit(parent)
{
    m_link = new DataLink(this, [this] { showField(); });
    connect(this, &QLineEdit::textChanged, this, [this] { guarded(this, [this] { userChanged(); }); });
}

void TDBNumEdit::setDataField(Dataset* dataset, const QString& fieldName)
{
    m_link->setDataSource(dataset, fieldName);
}

QVariant TDBNumEdit::typedValue() const
{
    // Rounded once, here, to the box's decimals: what the box shows is what is stored.
    return text().isEmpty() ? QVariant() : QVariant(committedValue());
}

void TDBNumEdit::showField()
{
    m_showing = true;
    const QVariant v = m_link->value();
    setText(v.isNull() ? QString() : fixedText(v.toDouble()));
    m_showing = false;
    if (hasFocus())
        selectAll();
    update();
}

void TDBNumEdit::userChanged()
{
    if (m_showing)
        return;
    const QVariant now = typedValue();
    const QVariant stored = m_link->value();
    // With 12.5 stored, both "12,5" and "12,50" end here. An empty box matches Null but not 0, so
    // emptying a box that holds 0 does write.
    if (now.isNull() == stored.isNull() && (now.isNull() || now.toDouble() == stored.toDouble()))
        return; // the same number in another form (focus, decimals)
    if (!m_link->canModify()) {
        beep();
        showField();
        return;
    }
    m_link->write(now);
}

void TDBNumEdit::commitPending()
{
    // Changes are written as they happen, so this finds a difference when an earlier write failed,
    // and tries it again.
    userChanged();
}

} // namespace tulka
