/*
 * Column definitions outlive closing, and each opening hands them to the base with zero rows.
 */
#include "MemoryDataset.h"

namespace tulka {

void MemoryDataset::addField(const QString& name, FieldType type)
{
    close();
    m_names << name;
    m_types << type;
}

void MemoryDataset::clearFields()
{
    close();
    m_names.clear();
    m_types.clear();
}

void MemoryDataset::openData()
{
    setFieldLayout(m_names, m_types);
    setRows(nullptr, 0);
}

void MemoryDataset::emptyDataset()
{
    if (!isActive())
        return;
    // The columns stay, so reopening gives the same layout.
    close();
    open();
}

} // namespace tulka
