#pragma once

#include "Dataset.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

namespace tulka {

class Dataset;
class Field;

// Ties a control to one field of a dataset: it calls the control back whenever what
// it shows may have changed (another row, a reopen, a cancel, a value set by code),
// and writes the user's values into the current row, putting the dataset into edit
// first as the ERP's data-aware controls do. Refreshes caused by its own writes
// are held back, so the control keeps its caret and what the user is typing.
class DataLink : public QObject
{
    Q_OBJECT
public:
    DataLink(QObject* parent, std::function<void()> refresh);

    void setDataSource(Dataset* dataset, const QString& fieldName);
    Dataset* dataset() const { return m_dataset; }
    const QString& fieldName() const { return m_fieldName; }
    // The field of the open dataset, or nullptr (closed, no such column, no current row).
    Field* field() const;
    // The current row's value (Null when there is no field).
    QVariant value() const;

    // Whether the user may change the value: an open dataset with this column, not read-only.
    bool canModify() const;
    // Stores a value into the current row (edit state first); throws what the dataset throws.
    void write(const QVariant& value);
    // The same for text, converted by the field's type (Null for empty text); throws on bad text.
    void writeText(const QString& text);

    void refresh();

private:
    template <typename F> void quietly(F&& f);

    std::function<void()> m_refresh;
    QPointer<Dataset> m_dataset;
    QString m_fieldName;
    QList<QMetaObject::Connection> m_connections;
    int m_writing = 0;
};

} // namespace tulka
