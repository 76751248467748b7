#pragma once

#include "Dataset.h"

namespace tulka {

// A dataset that lives only in memory (kept filter criteria, lists built by code).
class MemoryDataset : public Dataset
{
    Q_OBJECT
public:
    explicit MemoryDataset(QObject* parent = nullptr) : Dataset(parent) {}

    // Define the columns before opening.
    void addField(const QString& name, FieldType type);
    void clearFields();
    // Removes every row (the dataset stays open).
    void emptyDataset();

protected:
    void openData() override;

private:
    QStringList m_names;
    QList<FieldType> m_types;
};

} // namespace tulka
