/*
 * Reads and writes a date, with or without a time, as text in a masked line edit. The text is the
 * only store: dateTime parses it on each call and setDateTime formats into it, so the mask and the
 * format must keep the same positions. The focus and mouse handlers let the line edit act first
 * and then correct the caret.
 */
#include "TDateTimeEdit.h"

#include "MaskedFocus.h"
#include "MaskedWidth.h"
#include "SomenteLeitura.h"

#include <QFocusEvent>

namespace tulka {

QSize TDateTimeEdit::sizeHint() const
{
    return fitMaskedText(this, QLineEdit::sizeHint());
}

QSize TDateTimeEdit::minimumSizeHint() const
{
    return fitMaskedText(this, QLineEdit::minimumSizeHint());
}

TDateTimeEdit::TDateTimeEdit(QWidget* parent, Kind kind) : QLineEdit(parent), ExitControl(this), m_kind(kind)
{
    setKind(kind);
}

void TDateTimeEdit::setKind(Kind kind)
{
    // The value is read while mask and kind still agree, then written in the new format. Turning
    // to a plain date drops the time; turning back gives midnight.
    const QDateTime kept = dateTime();
    m_kind = kind;
    // Digits may be left blank while typing; an incomplete date reads as no date.
    setInputMask(kind == Kind::Date ? QStringLiteral("00/00/0000; ")
                                    : QStringLiteral("00/00/0000 00:00:00; "));
    setDateTime(kept);
}

QString TDateTimeEdit::format() const
{
    return m_kind == Kind::Date ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm:ss");
}

bool TDateTimeEdit::isBlank() const
{
    // Digits are the one thing the masks accept, so slashes, colons and blanks do not count as
    // typed.
    for (const QChar c : displayText())
        if (c.isDigit())
            return false;
    return true;
}

QDateTime TDateTimeEdit::dateTime() const
{
    if (isBlank())
        return {};
    const QString shown = displayText();
    // The date fills positions 0 to 9 and the time starts at 11, after the space.
    const QDate d = QDate::fromString(shown.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return {};
    if (m_kind == Kind::Date)
        return QDateTime(d, QTime(0, 0));
    const QString time = shown.mid(11);
    const auto blank = [](const QString& part) {
        return part.trimmed().isEmpty();
    };
    const auto digits = [](const QString& part) {
        return part.size() == 2 && part[0].isDigit() && part[1].isDigit();
    };
    // With no time typed, the date alone is a value at midnight if the time is optional, and no
    // value otherwise.
    if (blank(QString(time).remove(u':')))
        return m_timeOptional ? QDateTime(d, QTime(0, 0)) : QDateTime();
    const QString hours = time.mid(0, 2), minutes = time.mid(3, 2), seconds = time.mid(6, 2);
    // "08:30:  " reads as 08:30:00, but a lone digit such as "8 " or a half-typed second makes the
    // whole value invalid.
    if (!digits(hours) || !digits(minutes) || !(digits(seconds) || blank(seconds)))
        return {};
    // Two digits can still be out of range: an hour of 25 gives an invalid time and so no value.
    const QTime t(hours.toInt(), minutes.toInt(), blank(seconds) ? 0 : seconds.toInt());
    return t.isValid() ? QDateTime(d, t) : QDateTime();
}

void TDateTimeEdit::setDateTime(const QDateTime& value)
{
    setText(value.isValid() ? value.toString(format()) : QString());
}

void TDateTimeEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    segueSomenteLeitura(this, event);
}

void TDateTimeEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Has to follow the base class, which sets a caret of its own on gaining the focus.
    placeMaskedCaret(this, event);
    focusEntered(event);
}

void TDateTimeEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    pullCaretToFirstBlank(this);
}

void TDateTimeEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    focusLeft(event);
}

} // namespace tulka
