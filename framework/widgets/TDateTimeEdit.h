#pragma once

#include "ExitControl.h"

#include <QDateTime>
#include <QLineEdit>

namespace tulka {

// A date, or date and time, typed into a masked box: "dd/mm/yyyy" or
// "dd/mm/yyyy hh:nn:ss", blanks shown as spaces (an empty box reads
// "  /  /       :  :  ").
class TDateTimeEdit : public QLineEdit, public ExitControl
{
    Q_OBJECT
public:
    enum class Kind
    {
        Date,
        DateTime
    };

    explicit TDateTimeEdit(QWidget* parent = nullptr, Kind kind = Kind::DateTime);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);

    // Invalid when the box is empty or does not hold a whole, real date.
    QDateTime dateTime() const;
    QDate date() const { return dateTime().date(); }
    // An invalid value empties the box.
    void setDateTime(const QDateTime& value);
    void setDate(const QDate& value)
    {
        setDateTime(value.isValid() ? QDateTime(value, QTime(0, 0)) : QDateTime());
    }

    // Nothing typed into the box.
    bool isBlank() const;
    // The text as shown, blanks included (the ERP control's text).
    QString maskText() const { return displayText(); }

    // Wide enough for the whole masked text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString format() const;

    Kind m_kind;
};

} // namespace tulka
