/*
 * Converts between the values held in a dataset's current row and the types and texts the windows
 * work with. No value is kept here: reads and writes go to the owning dataset by column index, so
 * the owner must outlive the field. The typed getters start from value() and give Null a neutral
 * result, while text that cannot be read as a number or date is thrown as a Refusal.
 */
#include "Field.h"

#include "Dataset.h"
#include "DbError.h"
#include "Formats.h"

#include <QCoreApplication>
#include <QDateTime>

namespace tulka {

namespace {
// A value that is not what its column holds, in the words and language of the user who typed it.
Refusal naoENumero(const QString& text)
{
    return Refusal(QCoreApplication::translate("tulka::Field", "\"%1\" não é um número válido.").arg(text));
}
Refusal naoEData(const QString& text)
{
    return Refusal(QCoreApplication::translate("tulka::Field", "\"%1\" não é uma data válida.").arg(text));
}
} // namespace

Field::Field(Dataset* owner, int index, QString name, FieldType type)
    : m_owner(owner), m_index(index), m_name(std::move(name)), m_type(type)
{
}

QVariant Field::value() const
{
    return m_owner->currentValue(m_index);
}

QVariant Field::oldValue() const
{
    return m_owner->currentOldValue(m_index);
}

void Field::setValue(const QVariant& v)
{
    m_owner->setFieldValue(m_index, v);
}

bool Field::isModified() const
{
    return m_owner->fieldModified(m_index);
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
        return plainNumberText(v.toDouble());
    case QMetaType::QDateTime:
        return plainDateTimeText(v.toDateTime());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

// Null reads as 0. Text goes through parsePlantNumber(), so "1.234,5" gives 1234.5, and a value
// that is no number throws instead of passing for 0.
double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    bool ok = false;
    double d = v.typeId() == QMetaType::QString ? parsePlantNumber(v.toString(), &ok) : v.toDouble(&ok);
    if (!ok)
        throw naoENumero(v.toString());
    return d;
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Null and unreadable text behave as
// in asFloat().
int Field::asInteger() const
{
    const double d = asFloat();
    return int(std::llround(d));
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QDateTime d = parsePlantDateTime(v.toString());
    if (!d.isValid())
        throw naoEData(v.toString());
    return d;
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Double)
        return v.toDouble() != 0;
    return v.toBool();
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

void Field::setAsString(const QString& s)
{
    // An emptied number or date becomes Null, while a text column keeps the empty string as a
    // value of its own.
    if (s.isEmpty() && m_type != FieldType::Text && m_type != FieldType::Memo) {
        setValue(QVariant());
        return;
    }
    // Parsing comes before setValue(), so a refused text throws with the row still untouched.
    switch (m_type) {
    case FieldType::Number:
    case FieldType::Integer: {
        bool ok = false;
        const double d = parsePlantNumber(s, &ok);
        if (!ok)
            throw naoENumero(s.trimmed());
        setValue(d);
        break;
    }
    case FieldType::DateTime:
    case FieldType::Date: {
        const QDateTime d = parsePlantDateTime(s);
        if (!d.isValid())
            throw naoEData(s.trimmed());
        setValue(d);
        break;
    }
    default:
        setValue(s);
    }
}

QString Field::displayText() const
{
    return displayTextOf(value());
}

QString Field::displayTextOf(const QVariant& v) const
{
    if (v.isNull())
        return {};
    if (isNumeric() || v.typeId() == QMetaType::Double)
        return formatFloat(m_displayFormat, v.toDouble());
    if (v.typeId() == QMetaType::QDateTime)
        return formatDateTime(m_displayFormat, v.toDateTime());
    // Tested ahead of the byte array case, so a Blob's bytes are not decoded as text; a Memo's
    // are.
    if (m_type == FieldType::Blob)
        return QStringLiteral("(BLOB)");
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

} // namespace tulka
