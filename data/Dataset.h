#pragma once

#include "Field.h"

#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tulka {

enum class DatasetState
{
    Inactive,
    Browse,
    Insert,
    Edit
};
enum class UpdateStatus
{
    Unmodified,
    Modified,
    Inserted,
    Deleted
};

class UpdateSql;
class Database;

// Where a row's loaded values come from; lets a query keep the server's result and
// convert a row only when someone reads it (opening a large list costs no more than
// fetching it).
class RowSource
{
public:
    virtual ~RowSource() = default;
    virtual QVariant value(int sourceRow, int column) const = 0;
};

// A set of rows with a current record, the usual dataset states (browse, insert, edit),
// its events, and cached updates applied through an update object.
class Dataset : public QObject
{
    Q_OBJECT
public:
    using Event = std::function<void(Dataset&)>;

    explicit Dataset(QObject* parent = nullptr);
    ~Dataset() override;

    // Events. Throwing (tulka::Abort or any error) from a before-event stops the action.
    Event beforeOpen, afterOpen, beforeClose, afterClose, beforeInsert, afterInsert, beforeEdit, afterEdit,
        beforePost, afterPost, beforeCancel, afterCancel, beforeDelete, afterDelete, beforeScroll,
        afterScroll, onNewRecord;

    DatasetState state() const { return m_state; }
    bool isActive() const { return m_state != DatasetState::Inactive; }
    bool isEditing() const { return m_state == DatasetState::Edit || m_state == DatasetState::Insert; }

    void open();
    void close();
    void setActive(bool on) { on ? open() : close(); }
    // Close and open again, keeping the current row when its key can be found.
    void refresh();

    // Navigation.
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_rows.empty(); }
    int recordCount() const { return int(m_rows.size()); }
    int currentRow() const { return m_current; } // 0-based, -1 when empty
    void setCurrentRow(int row);

    // Fields, by position or by caption (case-insensitive).
    int fieldCount() const { return int(m_fields.size()); }
    Field* field(int i) const { return m_fields.at(size_t(i)).get(); }
    Field* findField(const QString& name) const;
    Field* fieldByName(const QString& name) const; // throws when missing
    QVariant fieldValue(const QString& name) const { return fieldByName(name)->value(); }
    // Any row's value, for grids.
    QVariant valueAt(int row, int column) const;

    // Editing.
    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    void checkBrowseMode(); // posts a pending edit

    // Bookmarks: a row's identity for as long as the dataset stays open.
    using Bookmark = quint64;
    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark b);
    bool bookmarkValid(Bookmark b) const;
    // Finds the first row whose fields (names separated by ';') equal the values.
    enum LocateOption
    {
        CaseInsensitive = 1,
        PartialKey = 2
    };
    bool locate(const QString& fieldNames, const QVariantList& values, int options = 0);
    bool locate(const QString& fieldName, const QVariant& value, int options = 0)
    {
        return locate(fieldName, QVariantList{value}, options);
    }

    // Cached updates.
    bool cachedUpdates() const { return m_cachedUpdates; }
    void setCachedUpdates(bool on) { m_cachedUpdates = on; }
    UpdateSql* updateObject() const { return m_updateObject; }
    void setUpdateObject(UpdateSql* u) { m_updateObject = u; }
    bool updatesPending() const;
    UpdateStatus updateStatus() const;
    // Runs the update object's statements for every changed row (in row order, deletions last).
    void applyUpdates();
    // Accepts the applied changes as the new loaded state (with the row versions they stored,
    // see UpdateSql).
    void commitUpdates();
    // Throws away every change since the last commit.
    void cancelUpdates();

    // While controls are disabled no change reaches bound widgets or grids.
    void disableControls() { ++m_disabled; }
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    // Set by Field::setValue.
    void setFieldValue(int column, const QVariant& v);
    QVariant currentValue(int column) const;
    QVariant currentOldValue(int column) const;
    bool fieldModified(int column) const;

Q_SIGNALS:
    void stateChanged();
    // Row changes are announced before they happen and told once done (an item model's
    // begin and end), except while controls are disabled: enabling them resets.
    void rowsAboutToBeReset();
    void rowsReset();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentRowChanged(int row);
    void fieldChanged(tulka::Field* field);

protected:
    // Subclasses fill the fields and rows; they are called with the dataset closed.
    virtual void openData() = 0;
    virtual void closeData() {}

    // For subclasses: define the columns (keeps settings of fields of the same name).
    void setFieldLayout(const QStringList& names, const QList<FieldType>& types);
    void setRows(std::shared_ptr<RowSource> source, int count);
    void runEvent(const Event& e);
    // Takes `stored` (a value for every field) as what the server now holds for the current
    // row: it becomes the row's loaded state, and the row shows it except in the fields the
    // user changed since the row was loaded. Null: the row is no longer stored, and it goes.
    void takeStoredRow(const std::optional<std::vector<QVariant>>& stored);

private:
    struct Row
    {
        int source = -1; // row of the loaded result, -1 for a new row
        Bookmark id = 0;
        UpdateStatus status = UpdateStatus::Unmodified;
        std::vector<QVariant> values; // empty until the row is first read or written
        std::vector<QVariant> old;    // loaded values, kept once the row is changed
        Bookmark followedBy = 0;      // a deleted row: the row after it when it went
        int deletedAt = -1;           // a deleted row: its position when it went
        QVariant storedVersion;       // the version an applied change stored, until committed
    };

    Row& materialize(int row) const;
    // insert() puts the new row at the current one, append() after the last.
    void insertRow(bool atEnd);
    // Takes the current row out of the rows (announced); the next one, or the last, is current.
    void removeCurrentRow();
    void emitIfEnabled(const std::function<void()>& f);
    void setState(DatasetState s);
    void scrolled(int previous);
    void applyRow(Row& row, UpdateStatus status);
    void takeStoredVersion(Row& row);
    void resetModifiedMarks();

    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<std::unique_ptr<Field>> m_retiredFields; // columns a later statement lacks
    QHash<QString, int> m_fieldIndex;
    mutable std::vector<Row> m_rows;
    std::vector<Row> m_deleted;
    std::shared_ptr<RowSource> m_source;
    DatasetState m_state = DatasetState::Inactive;
    int m_current = -1;
    bool m_eof = true, m_bof = true;
    Bookmark m_nextId = 1;
    bool m_cachedUpdates = false;
    UpdateSql* m_updateObject = nullptr;
    int m_disabled = 0;
    std::vector<QVariant> m_editBackup;
    std::vector<bool> m_modifiedMarks;
    // The row last deleted into the cache and the row the delete left current.
    struct LastDelete
    {
        Bookmark row = 0, landedOn = 0;
    } m_lastDelete;
};

} // namespace tulka
