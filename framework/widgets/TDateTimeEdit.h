#pragma once

#include "ExitControl.h"

#include <QDateTime>
#include <QLineEdit>

namespace tulka {

// A date, or date and time, typed into a masked box: "dd/mm/yyyy" or
// "dd/mm/yyyy hh:nn:ss", blanks shown as spaces (an empty box reads
// "  /  /       :  :  "). Seconds left blank read as 0. Focused from the keyboard or by a
// message, the caret goes to the first blank position.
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
    // A date and time box whose time the system fills (a weighing's date takes the time of
    // the reading): the date typed alone is a whole value, at midnight.
    bool timeOptional() const { return m_timeOptional; }
    void setTimeOptional(bool on) { m_timeOptional = on; }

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
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString format() const;

    Kind m_kind;
    bool m_timeOptional = false;
};

} // namespace tulka
