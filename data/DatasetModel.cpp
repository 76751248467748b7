/*
 * Presents a Dataset to Qt views as an editable table. The dataset's announcements of changes are
 * turned into the begin and end calls an item model owes its views, and a reset also rebuilds the
 * lists that map a view column to a field, a title and a declared column. Reading, flags and
 * editing all go through that mapping. An edit travels from setData through text conversion to the
 * field, after the dataset's current row has been moved to the edited one.
 */
#include "DatasetModel.h"

#include "Dataset.h"
#include "DbError.h"
#include "Field.h"
#include "Formats.h"

#include <QCoreApplication>

#include <QBrush>
#include <QFont>
#include <optional>
#include <utility>

namespace tulka {

namespace {
// The brush or font one of a cell's style roles gives.
QVariant styleRole(const DatasetModel::CellStyle& s, int role)
{
    if (role == Qt::BackgroundRole)
        return s.background.isValid() ? QVariant(QBrush(s.background)) : QVariant();
    if (role == Qt::ForegroundRole)
        return s.foreground.isValid() ? QVariant(QBrush(s.foreground)) : QVariant();
    // The callers pass only the background, foreground and font roles, so this point means the
    // font. A cell that isn't bold gets an empty value, which leaves the view its own font.
    if (s.bold) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}
} // namespace

DatasetModel::DatasetModel(Dataset* dataset, QObject* parent)
    : QAbstractTableModel(parent), m_dataset(dataset)
{
    // Views and proxies learn of a change before it happens, as item models must tell them.
    connect(dataset, &Dataset::rowsAboutToBeReset, this, [this] {
        // Begin and end of a reset must pair up, so a second announcement before rowsReset doesn't
        // begin another one.
        if (!m_resetting) {
            m_resetting = true;
            beginResetModel();
        }
    });
    connect(dataset, &Dataset::rowsReset, this, &DatasetModel::resetColumns);
    connect(dataset, &Dataset::rowAboutToBeInserted, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(dataset, &Dataset::rowInserted, this, [this] { endInsertRows(); });
    connect(dataset, &Dataset::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(dataset, &Dataset::rowRemoved, this, [this] { endRemoveRows(); });
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        // Without columns there is no valid first or last index to report.
        if (!m_columns.isEmpty())
            Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    // Picks up the fields the dataset already has, without waiting for its next reset signal.
    resetColumns();
}

void DatasetModel::setColumns(const QList<Column>& columns)
{
    m_declared = columns;
    resetColumns();
}

void DatasetModel::resetColumns()
{
    // Reads and clears the mark in one step. After rowsAboutToBeReset the reset has already begun;
    // when called from setColumns or the constructor it usually hasn't, and is begun here. Either
    // way the endResetModel below has its partner.
    if (!std::exchange(m_resetting, false))
        beginResetModel();
    m_columns.clear();
    m_titles.clear();
    m_declaredOf.clear();
    if (m_dataset) {
        // The three lists grow together, so one view column indexes them all. With fields 0, 1 and
        // 2 and field 1 hidden, m_columns is {0, 2}: view column 1 shows field 2. The -1 marks a
        // column without a declaration.
        if (m_declared.isEmpty()) {
            for (int i = 0; i < m_dataset->fieldCount(); ++i)
                if (m_dataset->field(i)->isVisible()) {
                    m_columns << i;
                    m_titles << QString();
                    m_declaredOf << -1;
                }
        } else {
            // Declared columns whose field the open statement lacks are left out.
            for (int d = 0; d < m_declared.size(); ++d)
                if (Field* f = m_dataset->findField(m_declared[d].field)) {
                    m_columns << f->index();
                    m_titles << m_declared[d].title;
                    // Left-out columns shift the later ones, so the position in m_declared is
                    // kept. If the second of three declared columns has no field, the list is {0,
                    // 2}.
                    m_declaredOf << d;
                }
        }
    }
    endResetModel();
}

Field* DatasetModel::fieldAt(int column) const
{
    // An invalid index has column -1 and so gives null here, which lets callers ask before they
    // test the index.
    if (!m_dataset || column < 0 || column >= m_columns.size())
        return nullptr;
    return m_dataset->field(m_columns[column]);
}

// The result points into m_declared and must not be kept across setColumns. Null means the column
// comes straight from a visible field.
const DatasetModel::Column* DatasetModel::declared(int column) const
{
    const int d = column >= 0 && column < m_declaredOf.size() ? m_declaredOf[column] : -1;
    return d >= 0 ? &m_declared[d] : nullptr;
}

const DatasetModel::Column* DatasetModel::checkColumn(int column) const
{
    const Column* c = declared(column);
    // A declared column is shown as a check box when it has a valid value for the checked state.
    return c && c->checked.isValid() ? c : nullptr;
}

int DatasetModel::columnOf(const Field* field) const
{
    return field ? int(m_columns.indexOf(field->index())) : -1;
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, hence 0 for a valid parent. A closed dataset shows no
    // rows, though its columns may remain.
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
    if (const Column* c = checkColumn(index.column())) {
        if (role == Qt::CheckStateRole) {
            const QVariant v = m_dataset->valueAt(index.row(), f->index());
            // Compared as text, so a stored number 1 matches a checked value of "1". Null and
            // every value other than the checked one show as unchecked.
            return !v.isNull() && v.toString() == c->checked.toString() ? Qt::Checked : Qt::Unchecked;
        }
        // Keeps the raw value from being drawn beside the check box.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return f->displayTextOf(m_dataset->valueAt(index.row(), f->index()));
    case Qt::EditRole:
        return editTextOf(*f, m_dataset->valueAt(index.row(), f->index()));
    case Qt::TextAlignmentRole:
        return f->isNumeric() ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                              : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return m_style ? styleRole(m_style(index.row(), *f), role) : QVariant();
    default:
        return {};
    }
}

void DatasetModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const
{
    // Kept for the whole span, so the style callback runs at most once per call even when both
    // brushes and the font are asked for.
    std::optional<CellStyle> style;
    const Field* f = fieldAt(index.column());
    for (QModelRoleData& d : roleDataSpan) {
        const int role = d.role();
        if (f && index.isValid() && m_style &&
            (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole)) {
            if (!style)
                style = m_style(index.row(), *f);
            d.setData(styleRole(*style, role));
        } else {
            d.setData(data(index, role));
        }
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

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const Field* field = fieldAt(index.column());
    const Column* c = declared(index.column());
    // Columns without a declaration are editable unless the field itself forbids it. A check
    // column gets the checkable flag instead of the editable one, so no text editor opens on it.
    if (m_editable && field && m_dataset && m_dataset->isActive() && !field->isReadOnly() &&
        !field->isBlob() && (!c || c->editable))
        f |= checkColumn(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Field* f = fieldAt(index.column());
    const Column* check = checkColumn(index.column());
    // Each kind of column accepts just its own role, and the flags are tested again because
    // setData can be called without a view having looked at them.
    if (check ? role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable)
              : role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        const QVariant typed = check ? (value.toInt() == Qt::Checked ? check->checked : check->unchecked)
                               : value.typeId() == QMetaType::QString
                                   ? valueFromEditText(*f, value.toString())
                                   : value;
        // Field values are written to the dataset's current row, so that must be the edited row
        // first. If the move ends elsewhere, writing would change the wrong record, so the edit is
        // given up.
        if (m_dataset->currentRow() != index.row())
            m_dataset->setCurrentRow(index.row());
        if (m_dataset->currentRow() != index.row())
            return false;
        // Nullness is compared as well because a null number can equal 0; without it, typing 0
        // over a null would be dropped.
        if (typed == m_dataset->valueAt(index.row(), f->index()) &&
            typed.isNull() == m_dataset->valueAt(index.row(), f->index()).isNull())
            return true; // nothing changed: the row stays as it was
        // A row already being inserted or edited stays in its state and just takes the new value.
        if (!m_dataset->isEditing())
            m_dataset->edit();
        f->setValue(typed);
        return true;
    } catch (...) {
        // Refused text and errors thrown by the dataset both end here, so none of them passes into
        // the view that called; the handler, if set, gets the exception and the view gets false.
        if (m_onError)
            m_onError(std::current_exception());
        return false;
    }
}

QString DatasetModel::editTextOf(const Field& field, const QVariant& value)
{
    if (value.isNull())
        return {};
    if (field.isNumeric())
        return plainNumberText(value.toDouble());
    if (field.dataType() == FieldType::DateTime || field.dataType() == FieldType::Date)
        return plainDateTimeText(value.toDateTime());
    return value.toString();
}

// Counterpart of editTextOf. Empty input for a number or date gives null, and text that can't be
// read throws a Refusal, which setData hands to the error handler.
QVariant DatasetModel::valueFromEditText(const Field& field, const QString& text)
{
    const QString typed = text.trimmed();
    if (field.isNumeric()) {
        if (typed.isEmpty())
            return {};
        bool ok = false;
        const double d = parsePlantNumber(typed, &ok);
        if (!ok)
            throw Refusal(QCoreApplication::translate("tulka::DatasetModel", "\"%1\" não é um número válido.")
                              .arg(typed));
        return d;
    }
    if (field.dataType() == FieldType::DateTime || field.dataType() == FieldType::Date) {
        // A masked date with nothing typed is no date at all.
        QString digits = typed;
        // The removals change digits itself, so the parsing below starts again from text. An
        // untouched "__/__/____" shrinks to nothing and gives null.
        if (digits.remove(u'/').remove(u':').remove(u'_').trimmed().isEmpty())
            return {};
        const QDateTime d = parsePlantDateTime(text.trimmed());
        if (!d.isValid())
            throw Refusal(QCoreApplication::translate("tulka::DatasetModel", "\"%1\" não é uma data válida.")
                              .arg(text.trimmed()));
        return d;
    }
    // From here on the untrimmed text is used, so blanks at either end of plain text are kept, and
    // empty plain text stays an empty string instead of becoming null.
    if (!field.editMask().isEmpty())
        return maskedValue(field.editMask(), text);
    return text;
}

} // namespace tulka
