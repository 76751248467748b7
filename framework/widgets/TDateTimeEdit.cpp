#include "TDateTimeEdit.h"

#include "MaskedWidth.h"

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
    for (const QChar c : displayText())
        if (c.isDigit())
            return false;
    return true;
}

QDateTime TDateTimeEdit::dateTime() const
{
    if (isBlank())
        return {};
    if (m_kind == Kind::Date) {
        const QDate d = QDate::fromString(displayText(), format());
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    return QDateTime::fromString(displayText(), format());
}

void TDateTimeEdit::setDateTime(const QDateTime& value)
{
    setText(value.isValid() ? value.toString(format()) : QString());
}

void TDateTimeEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    focusEntered(event);
}

void TDateTimeEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    focusLeft(event);
}

} // namespace tulka
