#pragma once

#include <QString>
#include <QVariant>

namespace tulka {

enum class FieldType
{
    Unknown,
    Number,
    Integer,
    Text,
    DateTime,
    Date,
    Boolean,
    Blob,
    Memo
};

// The description of one column of a dataset. Values live in the dataset's rows;
// a Field is the handle the windows use to read and write the current row's value.
class Dataset;

class Field
{
public:
    Field(Dataset* owner, int index, QString name, FieldType type);

    const QString& fieldName() const { return m_name; }
    int index() const { return m_index; }
    FieldType dataType() const { return m_type; }
    Dataset* dataset() const { return m_owner; }

    // Grid caption; the column alias unless set otherwise.
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString& s) { m_displayLabel = s; }
    // Formats in the ERP's format notation ("#,0", "##,###,##0.00", "dd/mm/yyyy").
    const QString& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& s) { m_displayFormat = s; }
    const QString& editMask() const { return m_editMask; }
    void setEditMask(const QString& s) { m_editMask = s; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool v) { m_readOnly = v; }
    bool isRequired() const { return m_required; }
    void setRequired(bool v) { m_required = v; }
    int displayWidth() const { return m_displayWidth; }
    void setDisplayWidth(int w) { m_displayWidth = w; }
    bool isNumeric() const { return m_type == FieldType::Number || m_type == FieldType::Integer; }
    bool isBlob() const { return m_type == FieldType::Blob || m_type == FieldType::Memo; }

    // The current row's value; a null QVariant is Null.
    QVariant value() const;
    QVariant oldValue() const;
    bool isNull() const { return value().isNull(); }
    void setValue(const QVariant& v);
    void clear() { setValue(QVariant()); }

    QString asString() const;
    double asFloat() const;
    int asInteger() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    QByteArray asBytes() const;
    void setAsString(const QString& s);

    // The text a grid or read-only control shows, with the display format applied.
    QString displayText() const;
    // The same for any value of this column (grids show every row, not only the current one).
    QString displayTextOf(const QVariant& v) const;

    // Set when a value was written to the current row since it was loaded, inserted or posted.
    bool isModified() const;

private:
    friend class Dataset; // moves a kept field to its column of a new layout
    Dataset* m_owner;
    int m_index;
    QString m_name;
    FieldType m_type;
    QString m_displayLabel, m_displayFormat, m_editMask;
    bool m_visible = true, m_readOnly = false, m_required = false;
    int m_displayWidth = 0;
};

} // namespace tulka
