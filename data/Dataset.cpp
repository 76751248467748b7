/*
 * Holds the rows of an open result in memory behind a cursor and carries edits to the server or
 * into a cache of pending changes. open() has openData() supply the rows, and values are read
 * through the RowSource until a row is materialized. insert() and edit() start a change,
 * setFieldValue() writes it, and post() either stores it at once through the update object or
 * leaves it marked in the row's status. Marked rows go out with applyUpdates(); then
 * commitUpdates() settles them or cancelUpdates() brings back the loaded values. Moving to another
 * row posts an open edit first, and while m_disabled is above zero the row signals are held back.
 */
#include "Dataset.h"

#include "DbError.h"
#include "UpdateSql.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <algorithm>

namespace tulka {

Dataset::Dataset(QObject* parent) : QObject(parent) {}

Dataset::~Dataset() = default;

void Dataset::runEvent(const Event& e)
{
    if (e)
        e(*this);
}

void Dataset::emitIfEnabled(const std::function<void()>& f)
{
    if (m_disabled == 0)
        f();
}

// Unlike the row signals, stateChanged goes out even while controls are disabled; setting the
// state it already has emits nothing.
void Dataset::setState(DatasetState s)
{
    if (m_state == s)
        return;
    m_state = s;
    Q_EMIT stateChanged();
}

void Dataset::enableControls()
{
    // Disabling nests: with m_disabled at 2 the first call only lowers it to 1, and the second
    // reaches 0 and announces the reset. Testing for > 0 before the decrement makes a surplus call
    // harmless to the count.
    if (m_disabled > 0 && --m_disabled == 0) {
        // The rows changed unannounced meanwhile: whoever shows them reads them all again.
        Q_EMIT rowsAboutToBeReset();
        Q_EMIT rowsReset();
        Q_EMIT currentRowChanged(m_current);
    }
}

// ---- opening and closing --------------------------------------------------

void Dataset::open()
{
    if (isActive())
        return;
    runEvent(beforeOpen);
    m_rows.clear();
    m_deleted.clear();
    m_lastDelete = {};
    // If this throws, setState() below is not reached and afterOpen does not run, so the dataset
    // does not enter Browse.
    openData();
    // The rows read show from here on: a closed dataset has none.
    const bool announce = m_disabled == 0;
    if (announce)
        Q_EMIT rowsAboutToBeReset();
    // An empty result has no current row (-1) and is at both ends at once; otherwise the cursor
    // starts on row 0 with only m_bof set.
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    setState(DatasetState::Browse);
    if (announce) {
        Q_EMIT rowsReset();
        Q_EMIT currentRowChanged(m_current);
    }
    runEvent(afterOpen);
    runEvent(afterScroll);
}

// Drops an open edit and cached changes together with the rows; nothing is posted here, so a
// caller that wants the edit kept must post before closing, as refresh() does.
void Dataset::close()
{
    if (!isActive())
        return;
    runEvent(beforeClose);
    // Read once, so that rowsAboutToBeReset and rowsReset stay paired even if controls are enabled
    // or disabled in between.
    const bool announce = m_disabled == 0;
    if (announce)
        Q_EMIT rowsAboutToBeReset();
    auto announced = [&] {
        if (announce) {
            Q_EMIT rowsReset();
            Q_EMIT currentRowChanged(-1);
        }
    };
    m_rows.clear();
    m_deleted.clear();
    m_lastDelete = {};
    m_source.reset();
    m_current = -1;
    m_eof = m_bof = true;
    m_editBackup.clear();
    try {
        closeData();
    } catch (...) {
        // A failing closeData() still leaves the dataset Inactive and completes the announced
        // reset before the error goes on to the caller; only afterClose is skipped.
        setState(DatasetState::Inactive);
        announced();
        throw;
    }
    setState(DatasetState::Inactive);
    announced();
    runEvent(afterClose);
}

// Reads everything again and returns to the first row whose first column holds the value the
// current row had. If that value was null or is no longer found, the cursor stays where open() put
// it. On a closed dataset this amounts to open(). Changes posted to the cache but not applied are
// lost with the rows.
void Dataset::refresh()
{
    checkBrowseMode();
    QVariant key;
    if (isActive() && m_current >= 0 && fieldCount() > 0)
        key = currentValue(0);
    close();
    open();
    if (!key.isNull())
        locate(field(0)->fieldName(), key);
}

void Dataset::setFieldLayout(const QStringList& names, const QList<FieldType>& types)
{
    // A window keeps Field pointers across a refresh: a column of the same name keeps its
    // object (and the captions and formats the window gave it), moved to its new position.
    // A column the new statement lacks stays alive, detached, so a kept pointer reads Null.
    std::vector<std::unique_ptr<Field>> fields;
    QHash<QString, int> index;
    for (int i = 0; i < names.size(); ++i) {
        const QString key = names[i].toLower();
        std::unique_ptr<Field> f;
        // Only the first of several columns with the same name, compared without case, takes over
        // the old Field and the index entry. With "id" and "ID" at positions 0 and 1, the second
        // gets a new Field, and findField("ID") returns the one at position 0.
        if (!index.contains(key)) {
            auto old = m_fieldIndex.find(key);
            if (old != m_fieldIndex.end() && m_fields[size_t(old.value())])
                f = std::move(m_fields[size_t(old.value())]);
            else if (auto r = std::find_if(m_retiredFields.begin(), m_retiredFields.end(),
                                           [&](const auto& p) { return p->fieldName().toLower() == key; });
                     r != m_retiredFields.end()) {
                f = std::move(*r);
                m_retiredFields.erase(r);
            }
            index.insert(key, i);
        }
        if (f) {
            f->m_index = i;
            f->m_name = names[i];
            f->m_type = types[i];
        } else {
            f = std::make_unique<Field>(this, i, names[i], types[i]);
        }
        fields.push_back(std::move(f));
    }
    // Slots whose Field was moved into the new layout are null by now. What remains has no column
    // any more: index -1 makes valueAt() return an invalid value and setFieldValue() throw.
    for (auto& f : m_fields)
        if (f) {
            f->m_index = -1;
            m_retiredFields.push_back(std::move(f));
        }
    m_fields = std::move(fields);
    m_fieldIndex = std::move(index);
    m_modifiedMarks.assign(m_fields.size(), false);
}

// Rows only get their number in the source and an id here; their values stay empty until
// materialize(). It expects m_rows to have been cleared, as open() does, because other members of
// a leftover row would be kept. Ids go on counting from one load to the next, so a bookmark from
// before a refresh does not match a different row after it.
void Dataset::setRows(std::shared_ptr<RowSource> source, int count)
{
    m_source = std::move(source);
    m_rows.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        m_rows[size_t(i)].source = i;
        m_rows[size_t(i)].id = m_nextId++;
    }
}

Field* Dataset::findField(const QString& name) const
{
    auto it = m_fieldIndex.find(name.toLower());
    return it == m_fieldIndex.end() ? nullptr : m_fields[size_t(it.value())].get();
}

Field* Dataset::fieldByName(const QString& name) const
{
    Field* f = findField(name);
    if (!f)
        throw DbError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    return f;
}

// ---- values ----------------------------------------------------------------

Dataset::Row& Dataset::materialize(int row) const
{
    // Copies the whole row out of the source the first time it is needed for changing; from then
    // on the row's own values count and the source is not asked again. The reference points into
    // m_rows, so it must not be kept across an insertion or removal of rows.
    Row& r = m_rows[size_t(row)];
    if (r.values.empty() && !m_fields.empty()) {
        r.values.resize(m_fields.size());
        if (r.source >= 0 && m_source)
            for (size_t c = 0; c < m_fields.size(); ++c)
                r.values[c] = m_source->value(r.source, int(c));
    }
    return r;
}

QVariant Dataset::valueAt(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= int(m_fields.size()))
        return {};
    const Row& r = m_rows[size_t(row)];
    // Reading does not materialize: a row that was merely shown keeps going to the source.
    if (r.values.empty())
        return r.source >= 0 && m_source ? m_source->value(r.source, column) : QVariant();
    return r.values[size_t(column)];
}

QVariant Dataset::currentValue(int column) const
{
    return m_current < 0 ? QVariant() : valueAt(m_current, column);
}

QVariant Dataset::currentOldValue(int column) const
{
    if (m_current < 0 || column < 0 || column >= int(m_fields.size()))
        return {};
    // The value as loaded, by stage: during a first edit it is in m_editBackup, after a cached
    // post it is in r.old, a new row has none, and an untouched row's present value is its old
    // one. A 5 changed to 7 and posted to the cache still gives 5 here.
    const Row& r = m_rows[size_t(m_current)];
    if (m_state == DatasetState::Edit && !m_editBackup.empty() && r.old.empty())
        return m_editBackup[size_t(column)];
    if (!r.old.empty())
        return r.old[size_t(column)];
    if (r.status == UpdateStatus::Inserted)
        return {};
    return valueAt(m_current, column);
}

bool Dataset::fieldModified(int column) const
{
    return column >= 0 && size_t(column) < m_modifiedMarks.size() && m_modifiedMarks[size_t(column)];
}

void Dataset::setFieldValue(int column, const QVariant& v)
{
    if (!isEditing())
        throw DbError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    // A Field kept from an earlier statement that lacks a column now has index -1 and ends here.
    if (column < 0 || column >= int(m_fields.size()))
        throw DbError(QStringLiteral("%1: the field is not part of the open statement").arg(objectName()));
    Field* f = field(column);
    if (f->isReadOnly())
        throw DbError(QStringLiteral("Field '%1' cannot be modified").arg(f->fieldName()));
    Row& r = materialize(m_current);
    QVariant stored = v;
    if (!stored.isNull()) {
        if (f->isNumeric() && stored.typeId() != QMetaType::Double) {
            bool ok = false;
            const double d = stored.typeId() == QMetaType::QString ? stored.toString().trimmed().toDouble(&ok)
                                                                   : stored.toDouble(&ok);
            if (!ok) {
                if (stored.typeId() == QMetaType::QString && stored.toString().trimmed().isEmpty())
                    stored = QVariant();
                else
                    throw Refusal(
                        QCoreApplication::translate("tulka::Field", "\"%1\" não é um número válido.")
                            .arg(v.toString().trimmed()));
            } else {
                stored = d;
            }
        } else if (f->dataType() == FieldType::Text && stored.typeId() != QMetaType::QString) {
            stored = stored.toString();
        }
    }
    r.values[size_t(column)] = stored;
    // The mark records that the field was written, even when the new value equals the old one.
    m_modifiedMarks[size_t(column)] = true;
    emitIfEnabled([&] {
        Q_EMIT fieldChanged(f);
        Q_EMIT rowChanged(m_current);
    });
}

// ---- navigation --------------------------------------------------------------

void Dataset::scrolled(int previous)
{
    // afterScroll runs even with controls disabled; only the signal is held back.
    if (m_current != previous) {
        emitIfEnabled([this] { Q_EMIT currentRowChanged(m_current); });
        runEvent(afterScroll);
    }
}

void Dataset::setCurrentRow(int row)
{
    if (!isActive() || m_rows.empty())
        return;
    // Out-of-range targets are clamped: with 3 rows, 10 leads to row 2 and -4 to row 0. Asking for
    // the row already current only clears the end flags; it neither posts an open edit nor runs
    // the scroll events.
    row = qBound(0, row, int(m_rows.size()) - 1);
    if (row == m_current) {
        m_bof = m_eof = false;
        return;
    }
    // Posts before anything moves: if the post is refused, the exception leaves the cursor on the
    // row being edited.
    checkBrowseMode();
    runEvent(beforeScroll);
    const int prev = m_current;
    m_current = row;
    m_bof = m_eof = false;
    scrolled(prev);
}

void Dataset::first()
{
    if (!isActive())
        return;
    if (m_rows.empty()) {
        m_bof = m_eof = true;
        return;
    }
    // setCurrentRow() clears both end flags, so m_bof has to be set after it. last() does the same
    // with m_eof.
    setCurrentRow(0);
    m_bof = true;
}

void Dataset::last()
{
    if (!isActive())
        return;
    if (m_rows.empty()) {
        m_bof = m_eof = true;
        return;
    }
    setCurrentRow(int(m_rows.size()) - 1);
    m_eof = true;
}

void Dataset::next()
{
    if (!isActive())
        return;
    // Reaching the last row does not set m_eof; a further step from it does, with the cursor
    // staying put. With 3 rows the third next() after first() sets it, so a loop that runs until
    // m_eof handles the last row as well.
    if (m_current + 1 >= int(m_rows.size())) {
        checkBrowseMode();
        m_eof = true;
        return;
    }
    setCurrentRow(m_current + 1);
}

void Dataset::prior()
{
    if (!isActive())
        return;
    if (m_current <= 0) {
        checkBrowseMode();
        m_bof = true;
        return;
    }
    setCurrentRow(m_current - 1);
}

int Dataset::moveBy(int distance)
{
    // Returns how far the cursor really went. From row 3 of 5 rows, a distance of 5 wants row 8,
    // stops at row 4, sets m_eof and returns 1.
    if (!isActive() || m_rows.empty())
        return 0;
    const int before = m_current;
    const int wanted = m_current + distance;
    setCurrentRow(wanted);
    if (wanted > m_current)
        m_eof = true;
    if (wanted < m_current)
        m_bof = true;
    return m_current - before;
}

Dataset::Bookmark Dataset::bookmark() const
{
    // A bookmark is the row's id, not its position, so it stays good when rows are inserted or
    // removed around it; 0 stands for no current row.
    return m_current < 0 ? 0 : m_rows[size_t(m_current)].id;
}

bool Dataset::bookmarkValid(Bookmark b) const
{
    for (const Row& r : m_rows)
        if (r.id == b)
            return true;
    return false;
}

bool Dataset::gotoBookmark(Bookmark b)
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == b) {
            setCurrentRow(int(i));
            return true;
        }
    }
    return false;
}

namespace {
// Null matches only null. If either side is a double or an int and both convert, they are compared
// as numbers: 5 matches the text "5.0", and PartialKey has no effect, so 12 does not match 1.
// Everything else but a pair of date-times is compared as text, where PartialKey accepts a value
// that starts with the one wanted.
bool valuesMatch(const QVariant& have, const QVariant& want, int options)
{
    if (have.isNull() || want.isNull())
        return have.isNull() && want.isNull();
    if (have.typeId() == QMetaType::Double || want.typeId() == QMetaType::Double ||
        have.typeId() == QMetaType::Int || want.typeId() == QMetaType::Int) {
        bool a = false, b = false;
        const double x = have.toDouble(&a), y = want.toDouble(&b);
        if (a && b)
            return x == y;
    }
    if (have.typeId() == QMetaType::QDateTime && want.typeId() == QMetaType::QDateTime)
        return have.toDateTime() == want.toDateTime();
    const QString h = have.toString(), w = want.toString();
    const auto cs = (options & Dataset::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (options & Dataset::PartialKey)
        return h.startsWith(w, cs);
    return h.compare(w, cs) == 0;
}
} // namespace

bool Dataset::locate(const QString& fieldNames, const QVariantList& values, int options)
{
    if (!isActive())
        return false;
    // An open edit is posted before the search, so its values are searched as stored. The scan
    // starts at row 0 and the first match wins; without a match the cursor stays where it is.
    checkBrowseMode();
    QList<int> cols;
    for (const QString& n : fieldNames.split(u';', Qt::SkipEmptyParts))
        cols << fieldByName(n.trimmed())->index();
    if (cols.size() != values.size())
        throw DbError(QStringLiteral("locate: %1 fields, %2 values").arg(cols.size()).arg(values.size()));
    for (int row = 0; row < int(m_rows.size()); ++row) {
        bool all = true;
        for (int k = 0; k < cols.size() && all; ++k)
            all = valuesMatch(valueAt(row, cols[k]), values[k], options);
        if (all) {
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

// ---- editing ------------------------------------------------------------------

void Dataset::resetModifiedMarks()
{
    m_modifiedMarks.assign(m_fields.size(), false);
}

void Dataset::insert()
{
    insertRow(false);
}

void Dataset::append()
{
    insertRow(true);
}

void Dataset::insertRow(bool atEnd)
{
    if (!isActive())
        throw DbError(
            QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
    checkBrowseMode();
    // A refusal here leaves the rows and the current one as they were.
    runEvent(beforeInsert);
    // insert() puts the new row before the current one, and append() or an empty dataset puts it
    // at the end. The position is worked out after beforeInsert, which may itself have moved the
    // cursor.
    const int at = atEnd || m_current < 0 ? int(m_rows.size()) : m_current;
    Row r;
    r.id = m_nextId++;
    r.status = UpdateStatus::Inserted;
    r.values.resize(m_fields.size());
    const bool announce = m_disabled == 0;
    if (announce)
        Q_EMIT rowAboutToBeInserted(at);
    m_rows.insert(m_rows.begin() + at, std::move(r));
    m_current = at;
    m_bof = m_eof = false;
    resetModifiedMarks();
    if (announce)
        Q_EMIT rowInserted(at);
    setState(DatasetState::Insert);
    if (announce)
        Q_EMIT currentRowChanged(at);
    // A failing onNewRecord takes the half-made row out again through cancel(), and the caller
    // gets the original error.
    try {
        runEvent(onNewRecord);
    } catch (...) {
        cancel();
        throw;
    }
    runEvent(afterInsert);
}

void Dataset::edit()
{
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return;
    if (!isActive())
        throw DbError(
            QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
    if (m_rows.empty()) {
        insert();
        return;
    }
    runEvent(beforeEdit);
    // materialize() is needed first: an unread row has empty values, and an empty m_editBackup
    // counts elsewhere as no backup at all.
    m_editBackup = materialize(m_current).values;
    resetModifiedMarks();
    setState(DatasetState::Edit);
    runEvent(afterEdit);
}

void Dataset::post()
{
    if (!isEditing())
        return;
    // A throw from here or from the check for required fields leaves the dataset editing, with the
    // typed values intact.
    runEvent(beforePost);
    for (const auto& f : m_fields)
        if (f->isRequired() && f->value().isNull())
            throw DbError(QStringLiteral("Field '%1' must have a value").arg(f->displayLabel()));
    Row& r = m_rows[size_t(m_current)];
    const DatasetState was = m_state;
    // An edit that changed nothing stores nothing: writing the row again would only give it a
    // new version, and another user's editor of it a needless conflict.
    if (was == DatasetState::Edit && r.status == UpdateStatus::Unmodified && r.values != m_editBackup) {
        r.old = m_editBackup;
        r.status = UpdateStatus::Modified;
    }
    if (!m_cachedUpdates && m_updateObject) {
        // Without a cache the row is stored at once; on failure it stays in edit.
        try {
            applyRow(r, r.status);
        } catch (...) {
            // Undoes just the marking made by this post, so that a retry compares the values with
            // the backup afresh. Changes marked by an earlier post stay marked.
            if (was == DatasetState::Edit && r.status == UpdateStatus::Modified && r.old == m_editBackup) {
                r.old.clear();
                r.status = UpdateStatus::Unmodified;
            }
            throw;
        }
        takeStoredVersion(r);
        r.old.clear();
        r.status = UpdateStatus::Unmodified;
    }
    m_editBackup.clear();
    setState(DatasetState::Browse);
    emitIfEnabled([&] { Q_EMIT rowChanged(m_current); });
    runEvent(afterPost);
    // Cleared after afterPost, so that its handler can still ask fieldModified() what was written.
    resetModifiedMarks();
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    runEvent(beforeCancel);
    if (m_state == DatasetState::Insert) {
        // The state leaves Insert before the row goes: a handler of the removal signals that calls
        // checkBrowseMode() would otherwise post the row being cancelled.
        setState(DatasetState::Browse);
        removeCurrentRow();
    } else {
        // Goes back to the values before this edit, not to those loaded. Status and old values
        // stay, so a change posted to the cache earlier remains pending.
        m_rows[size_t(m_current)].values = m_editBackup;
        m_editBackup.clear();
        setState(DatasetState::Browse);
        emitIfEnabled([&] { Q_EMIT rowChanged(m_current); });
    }
    m_eof = m_bof = m_rows.empty();
    resetModifiedMarks();
    runEvent(afterCancel);
}

void Dataset::removeCurrentRow()
{
    // Only takes the row out of the list and needs a current row; noting the deletion for the
    // server is up to the caller. The cursor ends on the row that followed, or on the new last
    // one: removing row 2 of 3 leads to row 1, and removing the only row to -1.
    const int at = m_current;
    const bool announce = m_disabled == 0;
    if (announce)
        Q_EMIT rowAboutToBeRemoved(at);
    m_rows.erase(m_rows.begin() + at);
    if (m_current >= int(m_rows.size()))
        m_current = int(m_rows.size()) - 1;
    m_eof = m_bof = m_rows.empty();
    if (announce) {
        Q_EMIT rowRemoved(at);
        Q_EMIT currentRowChanged(m_current);
    }
}

void Dataset::checkBrowseMode()
{
    // post() either ends the edit or throws, so callers can rely on no edit being open once this
    // returns.
    if (isEditing())
        post();
}

void Dataset::deleteRecord()
{
    if (!isActive() || m_rows.empty())
        throw DbError(
            QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    // A row still being inserted is merely cancelled, without the delete events. An open edit is
    // cancelled too, but then the deletion goes on with the values from before that edit.
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    if (m_state == DatasetState::Edit)
        cancel();
    runEvent(beforeDelete);
    const int at = m_current;
    Row& r = materialize(at);
    // Without a cache the row is deleted on the server first; a refusal leaves it in place.
    const bool cached = (m_cachedUpdates || !m_updateObject) && r.status != UpdateStatus::Inserted;
    if (!m_cachedUpdates && m_updateObject) {
        applyRow(r, UpdateStatus::Deleted);
    } else if (cached) {
        Row gone = r; // the row stays readable until its removal has been announced
        // cancelUpdates() rebuilds the row from old, so old must be filled even for a row that was
        // never changed. A row modified earlier already has its loaded values there.
        if (gone.old.empty())
            gone.old = gone.values;
        gone.status = UpdateStatus::Deleted;
        gone.deletedAt = at;
        // The neighbour's id tells cancelUpdates() where to put the row back even if positions
        // have shifted; 0 means it was the last one.
        gone.followedBy = at + 1 < int(m_rows.size()) ? m_rows[size_t(at + 1)].id : 0;
        m_deleted.push_back(std::move(gone));
    }
    removeCurrentRow();
    // Pairs the deleted row with the row the cursor landed on, so that cancelUpdates() can tell
    // whether the user has moved since.
    if (cached)
        m_lastDelete = {m_deleted.back().id, m_current >= 0 ? m_rows[size_t(m_current)].id : 0};
    runEvent(afterDelete);
    runEvent(afterScroll);
}

// Merges the current row, read again from the server, into the one held here; an empty `stored`
// means the server no longer has it.
void Dataset::takeStoredRow(const std::optional<std::vector<QVariant>>& stored)
{
    if (m_current < 0)
        return;
    if (!stored) {
        // Gone from the server: it goes from here too, with whatever was pending for it.
        if (isEditing())
            cancel();
        if (m_current < 0)
            return; // a new row was all there was: cancelling it removed it
        removeCurrentRow();
        runEvent(afterScroll);
        return;
    }
    if (stored->size() != m_fields.size())
        throw DbError(QStringLiteral("%1: the row read again has other columns").arg(objectName()));
    Row& r = materialize(m_current);
    if (r.status == UpdateStatus::Inserted)
        return; // not stored yet: nothing to read again
    // What the row was loaded with; a field whose value differs from it was changed here.
    const std::vector<QVariant> loaded =
        !r.old.empty() ? r.old
                       : (m_state == DatasetState::Edit && !m_editBackup.empty() ? m_editBackup : r.values);
    // Fields changed here keep their value while their base moves to the fresh one. Loaded 5,
    // changed to 7 and read again as 6: the value stays 7 and the old value becomes 6. A field
    // left alone simply becomes 6.
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const QVariant& fresh = (*stored)[i];
        if (r.values[i] == loaded[i])
            r.values[i] = fresh;
        if (!m_editBackup.empty() && m_editBackup[i] == loaded[i])
            m_editBackup[i] = fresh;
        if (!r.old.empty())
            r.old[i] = fresh;
    }
    // A version kept from an earlier apply would otherwise overwrite the one just read, at the
    // next takeStoredVersion().
    r.storedVersion = QVariant();
    emitIfEnabled([&] { Q_EMIT rowChanged(m_current); });
}

// ---- cached updates ---------------------------------------------------------------

bool Dataset::updatesPending() const
{
    // An edit not yet posted is not counted by itself either, as post() is what changes the row's
    // status.
    if (!m_deleted.empty())
        return true;
    // A row being inserted joins the cache only when it is posted.
    const int unposted = m_state == DatasetState::Insert ? m_current : -1;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].status != UpdateStatus::Unmodified && int(i) != unposted)
            return true;
    return false;
}

UpdateStatus Dataset::updateStatus() const
{
    return m_current < 0 ? UpdateStatus::Unmodified : m_rows[size_t(m_current)].status;
}

void Dataset::applyRow(Row& row, UpdateStatus status)
{
    if (!m_updateObject)
        throw DbError(QStringLiteral("%1: no update object to apply the changes").arg(objectName()));
    // Resolves the statement's parameter names to this row's values: OLD_ID gives the loaded id,
    // or the present one if nothing changed, and NEW_ID the present one. A column whose own name
    // begins with NEW_ takes precedence over that prefix, whereas OLD_ is treated as a prefix in
    // any case. Unknown names throw.
    auto value = [&](const QString& name) -> QVariant {
        auto lookup = [&](const QString& fieldName, bool old) -> QVariant {
            Field* f = findField(fieldName);
            if (!f)
                throw DbError(QStringLiteral("Parameter '%1' not found").arg(name));
            const auto& src = (old && !row.old.empty()) ? row.old : row.values;
            // The row was never materialized, so its value still comes from the source.
            if (src.empty())
                return m_source && row.source >= 0 ? m_source->value(row.source, f->index()) : QVariant();
            return src[size_t(f->index())];
        };
        if (name.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive))
            return lookup(name.mid(4), true);
        if (name.startsWith(QStringLiteral("NEW_"), Qt::CaseInsensitive) && !findField(name))
            return lookup(name.mid(4), false);
        return lookup(name, false);
    };
    const bool versioned = findField(UpdateSql::versionField) != nullptr;
    // The returned version is set aside instead of going into the values at once;
    // takeStoredVersion() moves it there when the change is final.
    row.storedVersion = m_updateObject->apply(status, value, versioned);
}

void Dataset::takeStoredVersion(Row& r)
{
    if (r.storedVersion.isNull())
        return;
    if (const Field* v = findField(UpdateSql::versionField); v && !r.values.empty())
        r.values[size_t(v->index())] = r.storedVersion;
    r.storedVersion = QVariant();
}

// Sends new and modified rows in list order, then deletions in the order they were made. Statuses
// stay as they are, so the caller follows up with commitUpdates() once the transaction is
// committed, or cancelUpdates() if it failed. An error midway stops the loop with the earlier rows
// already sent.
void Dataset::applyUpdates()
{
    checkBrowseMode();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row& r = m_rows[i];
        if (r.status != UpdateStatus::Unmodified)
            applyRow(r, r.status);
    }
    for (Row& r : m_deleted)
        applyRow(r, UpdateStatus::Deleted);
}

void Dataset::commitUpdates()
{
    for (Row& r : m_rows) {
        // Until the commit the stored version could still be rolled back: the next save
        // would then look for a version the server never kept.
        takeStoredVersion(r);
        r.status = UpdateStatus::Unmodified;
        r.old.clear();
    }
    m_deleted.clear();
    m_lastDelete = {};
}

void Dataset::cancelUpdates()
{
    if (isEditing())
        cancel();
    const bool announce = m_disabled == 0;
    if (announce)
        Q_EMIT rowsAboutToBeReset();
    // The rows come back where they were and the current record stays the same one, so a
    // second action after a refused save or delete targets the record the user sees. A delete
    // that did not go through gives back the row being deleted, unless the user moved on since.
    Bookmark current = m_current >= 0 ? m_rows[size_t(m_current)].id : 0;
    // Holds only while the cursor is still where the last deletion left it and that row is still
    // waiting in m_deleted; otherwise the user's present row is kept.
    if (m_lastDelete.row != 0 && current == m_lastDelete.landedOn &&
        std::any_of(m_deleted.cbegin(), m_deleted.cend(),
                    [&](const Row& r) { return r.id == m_lastDelete.row; }))
        current = m_lastDelete.row;
    m_lastDelete = {};
    // Goes backwards because a row's neighbour may have been deleted after it. From A, B, C with A
    // and then B deleted, B returns before C first, and A then finds B to stand before.
    for (auto it = m_deleted.rbegin(); it != m_deleted.rend(); ++it) {
        Row r = std::move(*it);
        auto at =
            std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& x) { return x.id == r.followedBy; });
        // The neighbour can be gone for good, for instance a new row that was itself deleted
        // without a record. The former position, clamped to the present size, is used then.
        if (r.followedBy == 0 || at == m_rows.end())
            at = r.followedBy == 0 ? m_rows.end()
                                   : m_rows.begin() + qBound(0, r.deletedAt, int(m_rows.size()));
        r.values = r.old;
        r.old.clear();
        r.status = UpdateStatus::Unmodified;
        r.followedBy = 0;
        r.deletedAt = -1;
        m_rows.insert(at, std::move(r));
    }
    m_deleted.clear();
    std::vector<Row> kept;
    // Both are positions in `kept`, not in m_rows. With A, a new current row and B, firstGone
    // becomes 1, which is where B ends up.
    int keptCurrent = -1, firstGone = -1;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row& r = m_rows[i];
        if (r.status == UpdateStatus::Inserted) {
            if (r.id == current)
                firstGone = int(kept.size());
            continue;
        }
        // A version noted by an apply that did not go through must not reach the values later.
        r.storedVersion = QVariant();
        if (r.status == UpdateStatus::Modified) {
            r.values = r.old;
            r.old.clear();
            r.status = UpdateStatus::Unmodified;
        }
        if (r.id == current)
            keptCurrent = int(kept.size());
        kept.push_back(std::move(r));
    }
    m_rows = std::move(kept);
    // A dropped new row gives its place to the row that followed it.
    if (keptCurrent < 0)
        keptCurrent = firstGone >= 0 ? firstGone : m_current;
    // Clamping covers a dropped new row that stood last: firstGone then equals the number of rows
    // kept, and the cursor goes to the last of them.
    m_current = m_rows.empty() ? -1 : qBound(0, keptCurrent, int(m_rows.size()) - 1);
    m_eof = m_bof = m_rows.empty();
    if (announce) {
        Q_EMIT rowsReset();
        Q_EMIT currentRowChanged(m_current);
    }
}

} // namespace tulka
