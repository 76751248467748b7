/*
 * Keeps a check box and a flag field in step through a data link. The link calls back to refresh
 * the tick from the field, and a click by the user writes one of the two configured values. A
 * refused or failed click ends with the tick read from the field again.
 */
#include "TDBCheckBox.h"

#include "Beep.h"
#include "DataLink.h"
#include "Guarded.h"

namespace tulka {

namespace {
bool sameValue(const QVariant& a, const QVariant& b)
{
    // Null equals nothing but Null. Otherwise two values that both read as numbers compare as
    // numbers, so 1, 1.0 and "1" are the same flag, and the rest compare as text.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool x = false, y = false;
    const double da = a.toDouble(&x), db = b.toDouble(&y);
    if (x && y)
        return da == db;
    return a.toString() == b.toString();
}
} // namespace

TDBCheckBox::TDBCheckBox(QWidget* parent) : QCheckBox(parent), ExitControl(this)
{
    m_link = new DataLink(this, [this] { showField(); });
    // The clicked signal comes from the user and not from setChecked, so refreshing the tick does
    // not write back to the field.
    connect(this, &QCheckBox::clicked, this, [this](bool on) { guarded(this, [&] { userClicked(on); }); });
}

void TDBCheckBox::setDataField(Dataset* dataset, const QString& fieldName)
{
    m_link->setDataSource(dataset, fieldName);
}

void TDBCheckBox::showField()
{
    setChecked(sameValue(m_link->value(), ValueChecked));
}

void TDBCheckBox::userClicked(bool checked)
{
    if (!m_link->canModify()) {
        beep();
        showField();
        return;
    }
    // Qt has already flipped the tick by now, so a failed write must restore it before the
    // exception goes on to the guard.
    try {
        m_link->write(checked ? ValueChecked : ValueUnchecked);
    } catch (...) {
        showField();
        throw;
    }
}

void TDBCheckBox::focusInEvent(QFocusEvent* event)
{
    QCheckBox::focusInEvent(event);
    focusEntered(event);
}

void TDBCheckBox::focusOutEvent(QFocusEvent* event)
{
    QCheckBox::focusOutEvent(event);
    focusLeft(event);
}

} // namespace tulka
