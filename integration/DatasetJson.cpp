#include "DatasetJson.h"

#include "Dataset.h"
#include "DbError.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <cmath>
#include <cstdio>

namespace tulka {

namespace {

std::string utf8(const QString& s)
{
    return s.toStdString();
}

// Whole numbers go out as integers ("5", not "5.0"), as the receivers expect keys.
Json number(double d)
{
    // Below 2^53 a double holds whole numbers exactly, and the bound also keeps the cast within 64
    // bits. So 5.0 goes out as 5, while 2.5 falls through to the last line.
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9007199254740992.0)
        return Json(static_cast<std::int64_t>(d));
    if (!std::isfinite(d))
        return Json(nullptr); // JSON has no NaN or infinity
    return Json(d);
}

// Written by hand: formatting through a pattern costs more than the rest of a row.
std::string dateText(const QVariant& v)
{
    // A date column may deliver a date-time; its time of day is dropped here.
    const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
    char buf[16];
    // snprintf returns the length the full text needs, even when it cuts it, so the buffer must
    // stay larger than the longest date.
    const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return std::string(buf, size_t(n));
}

// Fractions of a second and the time zone are left out. A plain date converts to the start of its
// day, so it normally reads "00:00:00".
std::string dateTimeText(const QVariant& v)
{
    const QDateTime dt = v.toDateTime();
    const QDate d = dt.date();
    const QTime t = dt.time();
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(),
                                d.day(), t.hour(), t.minute(), t.second());
    return std::string(buf, size_t(n));
}

struct Column
{
    std::string name;
    FieldType type;
};

// The position in the result is the dataset's field index; the callers pass it to valueAt, so no
// column may be skipped here.
std::vector<Column> columnsOf(const Dataset& d)
{
    std::vector<Column> cols;
    cols.reserve(size_t(d.fieldCount()));
    for (int c = 0; c < d.fieldCount(); ++c) {
        const Field* f = d.field(c);
        cols.push_back({utf8(f->fieldName().toLower()), f->dataType()});
    }
    return cols;
}

// The column's type, not the variant's, decides the JSON form, so a column keeps one form on all
// rows apart from null dates.
Json webhookValue(const Column& col, const QVariant& v)
{
    const bool null = v.isNull();
    switch (col.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return null ? Json("") : Json(utf8(v.toString()));
    case FieldType::Number:
    case FieldType::Integer:
        return null ? Json(0) : number(v.toDouble());
    case FieldType::Date:
        return null ? Json(nullptr) : Json(dateText(v));
    case FieldType::DateTime:
        return null ? Json(nullptr) : Json(dateTimeText(v));
    case FieldType::Boolean:
        // A null boolean goes out as false.
        return Json(!null && v.toBool());
    case FieldType::Blob: {
        Json bytes = Json::array();
        // The cast makes byte 0xFF go out as 255, where a signed char would give -1.
        for (char ch : v.toByteArray())
            bytes.push_back(static_cast<unsigned char>(ch));
        return bytes;
    }
    case FieldType::Unknown:
        break;
    }
    // A column without a JSON form ends the whole conversion, even when its value is null; rows
    // already built are lost with it.
    throw DbError(QStringLiteral("Cannot find type for field \"%1\"").arg(QString::fromStdString(col.name)));
}

// Names arrive in lower case, so "Id" and "ID" count as repeated. It compares pairs, which is why
// callers run it once per document and not per row.
bool namesUnique(const std::vector<Column>& cols)
{
    for (size_t i = 0; i < cols.size(); ++i)
        for (size_t j = i + 1; j < cols.size(); ++j)
            if (cols[i].name == cols[j].name)
                return false;
    return true;
}

// With distinct names the members are appended directly; a repeated name keeps its
// first place and takes the last value, as a keyed insert would.
Json webhookRow(const Dataset& d, const std::vector<Column>& cols, bool unique, int row)
{
    Json obj = Json::object();
    // ordered_json keeps its members in a vector: emplace_back skips the search for an equal key
    // that operator[] makes, but would write a repeated name twice.
    auto& members = obj.get_ref<Json::object_t&>();
    members.reserve(cols.size());
    for (size_t c = 0; c < cols.size(); ++c) {
        Json v = webhookValue(cols[c], d.valueAt(row, int(c)));
        if (unique)
            members.emplace_back(cols[c].name, std::move(v));
        else
            obj[cols[c].name] = std::move(v);
    }
    return obj;
}

// Recursive; level is the depth of v itself, its members go one deeper. An object with a = 1
// becomes "{", then "a":1 indented by two blanks, then "}", on three lines.
void writeReadable(const Json& v, std::string& out, int level)
{
    const auto indent = [&](int n) {
        out.append(size_t(n) * 2, ' ');
    };
    if (v.is_object() || v.is_array()) {
        const bool obj = v.is_object();
        if (v.empty()) {
            out += obj ? "{}" : "[]";
            return;
        }
        out += obj ? '{' : '[';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            // The comma goes before the later members, so none is left after the last.
            out += first ? "\r\n" : ",\r\n";
            first = false;
            indent(level + 1);
            if (obj) {
                // Dumping the key as a JSON string escapes quotes and control characters in it.
                out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
                out += ':';
            }
            writeReadable(it.value(), out, level + 1);
        }
        out += "\r\n";
        indent(level);
        out += obj ? '}' : ']';
        return;
    }
    out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

std::optional<Json> rowToObject(const Dataset& dataset)
{
    // An open dataset with rows can still have no current one; that also gives nothing.
    if (!dataset.isActive() || dataset.isEmpty() || dataset.currentRow() < 0)
        return std::nullopt;
    const auto cols = columnsOf(dataset);
    return webhookRow(dataset, cols, namesUnique(cols), dataset.currentRow());
}

std::optional<Json> rowsToArray(const Dataset& dataset)
{
    if (!dataset.isActive() || dataset.isEmpty())
        return std::nullopt;
    // Rows are read in place: the dataset never leaves its current row, so no scroll
    // event runs and a failure cannot strand it elsewhere.
    const auto cols = columnsOf(dataset);
    const bool unique = namesUnique(cols);
    Json arr = Json::array();
    arr.get_ref<Json::array_t&>().reserve(size_t(dataset.recordCount()));
    for (int r = 0; r < dataset.recordCount(); ++r)
        arr.push_back(webhookRow(dataset, cols, unique, r));
    return arr;
}

Json rowsToApiArray(const Dataset& dataset)
{
    Json arr = Json::array();
    if (!dataset.isActive())
        return arr;
    const auto cols = columnsOf(dataset);
    for (int r = 0; r < dataset.recordCount(); ++r) {
        Json obj = Json::object();
        for (size_t c = 0; c < cols.size(); ++c) {
            const QVariant v = dataset.valueAt(r, int(c));
            // A skipped null does not touch a member already set: with two "id" columns holding 5
            // and null, 5 stays, where the webhook form would end with 0.
            if (v.isNull())
                continue;
            switch (cols[c].type) {
            case FieldType::Text:
                obj[cols[c].name] = utf8(v.toString());
                break;
            case FieldType::Number:
            case FieldType::Integer:
                obj[cols[c].name] = number(v.toDouble());
                break;
            case FieldType::Date:
            case FieldType::DateTime:
                // Both types share the long form, so a plain date gets a time as well.
                obj[cols[c].name] = dateTimeText(v);
                break;
            default: // large texts, booleans, bytes: not part of the API's documents
                break;
            }
        }
        arr.push_back(std::move(obj));
    }
    return arr;
}

QByteArray compactText(const Json& document)
{
    // Without the replace handler, dump throws on invalid UTF-8; with it the bad bytes become the
    // replacement character.
    const std::string s = document.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(s.data(), qsizetype(s.size()));
}

QByteArray readableText(const Json& document)
{
    std::string out;
    writeReadable(document, out, 0);
    return QByteArray(out.data(), qsizetype(out.size()));
}

} // namespace tulka
