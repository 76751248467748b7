#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <functional>

namespace tulka {

class Dataset;
class Field;

// Shows a dataset in a QTableView: one column per visible field, captions from the
// fields' display labels, texts with their display formats, numbers aligned right.
// Colours come from an optional callback per cell (the board colours received orders).
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct CellStyle
    {
        QColor background, foreground;
        bool bold = false;
    };
    using StyleFunction = std::function<CellStyle(int row, const Field& field)>;
    // A grid column: the field it shows and its title (the field's caption when empty).
    struct Column
    {
        QString field;
        QString title;
    };

    explicit DatasetModel(Dataset* dataset, QObject* parent = nullptr);

    Dataset* dataset() const { return m_dataset; }
    void setStyleFunction(StyleFunction f) { m_style = std::move(f); }
    // Shows these columns, in this order, instead of every visible field.
    void setColumns(const QList<Column>& columns);
    // The field behind a model column.
    Field* fieldAt(int column) const;
    int columnOf(const Field* field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

public Q_SLOTS:
    // Re-reads the visible columns (after a field's caption or visibility changed).
    void resetColumns();

private:
    QPointer<Dataset> m_dataset;
    QList<int> m_columns; // field index of each model column
    QList<Column> m_declared;
    QStringList m_titles;
    StyleFunction m_style;
};

} // namespace tulka
