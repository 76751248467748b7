#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <exception>
#include <functional>

namespace tulka {

class Dataset;
class Field;

// Shows a dataset in a QTableView: one column per visible field, captions from the
// fields' display labels, texts with their display formats, numbers aligned right.
// Colours come from an optional callback per cell (the board colours received orders).
// When editable, a cell is edited through the dataset: the row becomes current, the
// dataset goes to edit (its events run) and the typed text becomes the field's value;
// moving to another row posts it. Read-only fields are never editable.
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
        // A check-box column: the value stored when ticked and when not (a Null or any other
        // value shows unticked). Invalid values: a text column.
        QVariant checked = {}, unchecked = {};
        // False: shown only, whatever its field allows (the field stays writable from code).
        bool editable = true;
    };

    explicit DatasetModel(Dataset* dataset, QObject* parent = nullptr);

    Dataset* dataset() const { return m_dataset; }
    void setStyleFunction(StyleFunction f) { m_style = std::move(f); }
    // Shows these columns, in this order, instead of every visible field.
    void setColumns(const QList<Column>& columns);
    // The field behind a model column.
    Field* fieldAt(int column) const;
    int columnOf(const Field* field) const;

    void setEditable(bool on) { m_editable = on; }
    bool isEditable() const { return m_editable; }
    // Called with what a refused edit raised (the grid hands it to the error dialog); without
    // one the refusal is dropped and the cell keeps its value.
    void setErrorHandler(std::function<void(std::exception_ptr)> handler) { m_onError = std::move(handler); }

    // The text a cell edit starts from: plain numbers ("1234,5"), dates as "dd/mm/yyyy".
    static QString editTextOf(const Field& field, const QVariant& value);
    // The value a typed text stands for; throws a Refusal when it is not one of the field's kind.
    static QVariant valueFromEditText(const Field& field, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // A painted cell asks for all its roles at once: the cell's style is worked out once
    // for its colours and font, not once per role.
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

public Q_SLOTS:
    // Re-reads the visible columns (after a field's caption or visibility changed).
    void resetColumns();

private:
    QPointer<Dataset> m_dataset;
    // The declared column behind a model column, or nothing when none was declared.
    const Column* declared(int column) const;
    // The declared check values of a model column, or nothing for a text column.
    const Column* checkColumn(int column) const;

    QList<int> m_columns;    // field index of each model column
    QList<int> m_declaredOf; // the declared column behind each model column (-1: none)
    QList<Column> m_declared;
    QStringList m_titles;
    StyleFunction m_style;
    bool m_editable = false;
    bool m_resetting = false; // the dataset announced a reset that has not ended yet
    std::function<void(std::exception_ptr)> m_onError;
};

} // namespace tulka
