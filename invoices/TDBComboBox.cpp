/*
 * Ties a fixed drop-down to a dataset field through a DataLink: field changes reach the box by
 * showField, and a user's choice goes back through write. m_showing marks the first direction so
 * that it cannot set off the second.
 */
#include "TDBComboBox.h"

#include "Guarded.h"
#include "widgets/DataLink.h"

namespace tulka {

TDBComboBox::TDBComboBox(QWidget* parent) : QComboBox(parent), ExitControl(this)
{
    setEditable(false);
    m_link = new DataLink(this, [this] { showField(); });
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_showing)
            return;
        guarded(this, [&] {
            // A refused change puts the field's text back, or the box would show a choice that was
            // not stored.
            if (!m_link->canModify()) {
                showField();
                return;
            }
            m_link->write(itemText(index));
        });
    });
}

void TDBComboBox::setDataField(Dataset* dataset, const QString& fieldName)
{
    m_link->setDataSource(dataset, fieldName);
}

void TDBComboBox::showField()
{
    m_showing = true;
    setCurrentIndex(findText(m_link->value().toString()));
    m_showing = false;
}

void TDBComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    focusEntered(event);
}

void TDBComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    focusLeft(event);
}

} // namespace tulka
