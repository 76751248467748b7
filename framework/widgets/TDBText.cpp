/*
 * Shows a field's display text in a label, refreshed by the data link, and nothing when there is
 * no field.
 */
#include "TDBText.h"

#include "DataLink.h"
#include "Field.h"

namespace tulka {

TDBText::TDBText(QWidget* parent) : QLabel(parent)
{
    // Keeps a value that contains markup from being rendered as rich text.
    setTextFormat(Qt::PlainText);
    m_link = new DataLink(this, [this] { showField(); });
}

void TDBText::setDataField(Dataset* dataset, const QString& fieldName)
{
    m_link->setDataSource(dataset, fieldName);
}

void TDBText::showField()
{
    const Field* f = m_link->field();
    setText(f ? f->displayTextOf(m_link->value()) : QString());
}

} // namespace tulka
