/*
 * Connects a control's refresh callback to the signals of a dataset and carries values back the
 * other way. Changes arrive through the connections made in setDataSource() and end in refresh().
 * Writes go through quietly(), whose counter makes refresh() do nothing meanwhile. The field is
 * looked up by name on each use, so no Field pointer is kept across a reopen.
 */
#include "DataLink.h"

#include "Dataset.h"
#include "Field.h"

namespace tulka {

DataLink::DataLink(QObject* parent, std::function<void()> refresh)
    : QObject(parent), m_refresh(std::move(refresh))
{
}

void DataLink::setDataSource(Dataset* dataset, const QString& fieldName)
{
    // The old connections go first, or the previous dataset would keep refreshing this control.
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_dataset = dataset;
    m_fieldName = fieldName;
    if (dataset) {
        auto again = [this] {
            refresh();
        };
        // When `destroyed` arrives the QPointer is already null, so the control refreshes to an
        // empty value.
        m_connections << connect(dataset, &Dataset::rowsReset, this, again)
                      << connect(dataset, &Dataset::currentRowChanged, this, again)
                      << connect(dataset, &Dataset::stateChanged, this, again)
                      << connect(dataset, &Dataset::rowChanged, this,
                                 [this](int row) {
                                     if (m_dataset && row == m_dataset->currentRow())
                                         refresh();
                                 })
                      << connect(dataset, &Dataset::fieldChanged, this,
                                 [this](Field* f) {
                                     if (f && f->fieldName().compare(m_fieldName, Qt::CaseInsensitive) == 0)
                                         refresh();
                                 })
                      << connect(dataset, &QObject::destroyed, this, again);
    }
    refresh();
}

Field* DataLink::field() const
{
    if (!m_dataset || !m_dataset->isActive() || m_fieldName.isEmpty())
        return nullptr;
    return m_dataset->findField(m_fieldName);
}

QVariant DataLink::value() const
{
    Field* f = field();
    // A field can exist with no current row, as in an empty dataset, and then the value is null.
    return f && m_dataset->currentRow() >= 0 ? f->value() : QVariant();
}

bool DataLink::canModify() const
{
    Field* f = field();
    return f && !f->isReadOnly();
}

template <typename F> void DataLink::quietly(F&& f)
{
    // A counter lets writes nest. It must come down on an exception too, or the control would
    // never refresh again.
    ++m_writing;
    try {
        f();
    } catch (...) {
        --m_writing;
        throw;
    }
    --m_writing;
}

void DataLink::write(const QVariant& value)
{
    Field* f = field();
    if (!f)
        return;
    quietly([&] {
        if (!m_dataset->isEditing())
            m_dataset->edit();
        // edit() of an empty dataset inserts a row: look the field up again.
        m_dataset->fieldByName(m_fieldName)->setValue(value);
    });
}

void DataLink::writeText(const QString& text)
{
    Field* f = field();
    if (!f)
        return;
    quietly([&] {
        if (!m_dataset->isEditing())
            m_dataset->edit();
        Field* current = m_dataset->fieldByName(m_fieldName);
        // Empty text clears the field instead of being converted, which a numeric type could
        // refuse.
        if (text.isEmpty())
            current->clear();
        else
            current->setAsString(text);
    });
}

void DataLink::refresh()
{
    if (m_writing == 0 && m_refresh)
        m_refresh();
}

} // namespace tulka
