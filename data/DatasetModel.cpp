#include "DatasetModel.h"

#include "Dataset.h"

#include <QBrush>
#include <QFont>

namespace tulka {

DatasetModel::DatasetModel(Dataset* dataset, QObject* parent) : QAbstractTableModel(parent), m_dataset(dataset)
{
    connect(dataset, &Dataset::rowsReset, this, &DatasetModel::resetColumns);
    connect(dataset, &Dataset::rowInserted, this, [this](int row) {
        beginInsertRows({}, row, row);
        endInsertRows();
    });
    connect(dataset, &Dataset::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        endRemoveRows();
    });
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (!m_columns.isEmpty())
            Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    resetColumns();
}

void DatasetModel::setColumns(const QList<Column>& columns)
{
    m_declared = columns;
    resetColumns();
}

void DatasetModel::resetColumns()
{
    beginResetModel();
    m_columns.clear();
    m_titles.clear();
    if (m_dataset) {
        if (m_declared.isEmpty()) {
            for (int i = 0; i < m_dataset->fieldCount(); ++i)
                if (m_dataset->field(i)->isVisible()) {
                    m_columns << i;
                    m_titles << QString();
                }
        } else {
            // Declared columns whose field the open statement lacks are left out.
            for (const Column& c : std::as_const(m_declared))
                if (Field* f = m_dataset->findField(c.field)) {
                    m_columns << f->index();
                    m_titles << c.title;
                }
        }
    }
    endResetModel();
}

Field* DatasetModel::fieldAt(int column) const
{
    if (!m_dataset || column < 0 || column >= m_columns.size())
        return nullptr;
    return m_dataset->field(m_columns[column]);
}

int DatasetModel::columnOf(const Field* field) const
{
    return field ? int(m_columns.indexOf(field->index())) : -1;
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_dataset || !m_dataset->isActive() ? 0 : m_dataset->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    Field* f = fieldAt(index.column());
    if (!f || !index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return f->displayTextOf(m_dataset->valueAt(index.row(), f->index()));
    case Qt::EditRole:
        return m_dataset->valueAt(index.row(), f->index());
    case Qt::TextAlignmentRole:
        return f->isNumeric() ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        if (!m_style)
            return {};
        const CellStyle s = m_style(index.row(), *f);
        if (role == Qt::BackgroundRole)
            return s.background.isValid() ? QVariant(QBrush(s.background)) : QVariant();
        if (role == Qt::ForegroundRole)
            return s.foreground.isValid() ? QVariant(QBrush(s.foreground)) : QVariant();
        if (s.bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    }
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (Field* f = fieldAt(section)) {
            const QString title = m_titles.value(section);
            return title.isEmpty() ? f->displayLabel() : title;
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace tulka
