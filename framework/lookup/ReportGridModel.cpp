/*
 * Presents an open dataset as a table with an optional check column in front and an optional flag
 * column at the end. reset decides which dataset fields are shown and takes the initial choice;
 * fieldOf then maps each view column to a field for the data, header, flag and edit methods. Cell
 * values are read from the dataset on demand, while the choice lives here by row number, so reset
 * must run again whenever the dataset's rows change.
 */
#include "ReportGridModel.h"

#include "Field.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

namespace tulka {

// The dataset is not owned. The model has no columns until reset is called.
ReportGridModel::ReportGridModel(Dataset* dataset, QObject* parent)
    : QAbstractTableModel(parent), m_dataset(dataset)
{
}

void ReportGridModel::reset(bool multipleChoice, const QString& activeColumn)
{
    beginResetModel();
    m_multiple = multipleChoice;
    m_fields.clear();
    m_active = -1;
    m_chosen.clear();
    if (m_dataset && m_dataset->isActive()) {
        const Field* active = activeColumn.isEmpty() ? nullptr : m_dataset->findField(activeColumn);
        m_active = active ? active->index() : -1;
        const Field* sel = m_dataset->findField(QStringLiteral("SEL"));
        // The flag, SEL and ROWID fields are skipped without using up one of the ten places; the
        // flag gets its own column at the end.
        for (int i = 0; i < m_dataset->fieldCount() && m_fields.size() < 10; ++i) {
            const QString name = m_dataset->field(i)->fieldName().toUpper();
            if (i == m_active || (sel && i == sel->index()) || name == QLatin1String("ROWID"))
                continue;
            m_fields.push_back(i);
        }
        // One entry per row, all unchosen unless the SEL value of the row is 1.
        m_chosen.resize(size_t(m_dataset->recordCount()), false);
        if (sel)
            for (int row = 0; row < m_dataset->recordCount(); ++row)
                m_chosen[size_t(row)] = m_dataset->valueAt(row, sel->index()).toDouble() == 1;
    }
    endResetModel();
}

int ReportGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_dataset || !m_dataset->isActive() ? 0 : m_dataset->recordCount();
}

int ReportGridModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return (m_multiple ? 1 : 0) + int(m_fields.size()) + (m_active >= 0 ? 1 : 0);
}

// The field shown in a column; -2 for the check column.
int ReportGridModel::fieldOf(int column) const
{
    // With the check column, three data fields and a flag, column 0 gives -2, columns 1 to 3 give
    // m_fields[0] to m_fields[2], and column 4 gives m_active. Without a flag a column past the
    // end gives -1, which callers must reject.
    if (m_multiple) {
        if (column == 0)
            return -2;
        --column;
    }
    if (column < int(m_fields.size()))
        return m_fields[size_t(column)];
    return m_active;
}

QVariant ReportGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_dataset)
        return {};
    const int f = fieldOf(index.column());
    if (f == -2) {
        if (role == Qt::CheckStateRole)
            return isChosen(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (f < 0 || f >= m_dataset->fieldCount())
        return {};
    const Field* field = m_dataset->field(f);
    switch (role) {
    case Qt::DisplayRole:
        return field->displayTextOf(m_dataset->valueAt(index.row(), f));
    case Qt::TextAlignmentRole:
        return field->isNumeric() ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                  : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // The test uses the row's flag, not the cell's own value, so the whole row turns red apart
        // from the check column.
        if (m_active >= 0 && m_dataset->valueAt(index.row(), m_active).toDouble() != 1)
            return QBrush(Qt::red);
        return {};
    default:
        return {};
    }
}

bool ReportGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the check column can be edited; the choice is never written to the dataset.
    if (!index.isValid() || role != Qt::CheckStateRole || fieldOf(index.column()) != -2)
        return false;
    choose(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ReportGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && fieldOf(index.column()) == -2)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !m_dataset)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int f = fieldOf(section);
    if (f == -2)
        return QString();
    return f >= 0 && f < m_dataset->fieldCount() ? m_dataset->field(f)->displayLabel() : QVariant();
}

void ReportGridModel::choose(int row, bool on)
{
    if (row < 0 || size_t(row) >= m_chosen.size())
        return;
    m_chosen[size_t(row)] = on;
    // Without the check column, column 0 shows data and no cell depends on the choice.
    if (m_multiple)
        Q_EMIT dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
}

void ReportGridModel::chooseAll(bool on)
{
    std::fill(m_chosen.begin(), m_chosen.end(), on);
    // With no rows the last index would be row -1, so the signal is skipped.
    if (m_multiple && !m_chosen.empty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_chosen.size()) - 1, 0), {Qt::CheckStateRole});
}

void ReportGridModel::invertChoice()
{
    m_chosen.flip();
    if (m_multiple && !m_chosen.empty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_chosen.size()) - 1, 0), {Qt::CheckStateRole});
}

} // namespace tulka
