#include "TNumEdit.h"

#include "Beep.h"
#include "DbError.h"
#include "Formats.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tulka {

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent), ExitControl(this)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QChar TNumEdit::decimalSeparator()
{
    const QString s = plantLocale().decimalPoint();
    return s.isEmpty() ? QChar(u',') : s.front();
}

double TNumEdit::value() const
{
    const QString t = text();
    const QChar sep = decimalSeparator();
    QString number = QStringLiteral("0");
    bool separatorSeen = false;
    for (const QChar c : t) {
        if (isDigit(c)) {
            number += c;
        } else if (c == sep && !separatorSeen) {
            number += u'.';
            separatorSeen = true;
        }
    }
    double v = number.toDouble();
    if (number != QLatin1String("0") && t.startsWith(u'-'))
        v = -v;
    return v;
}

QString TNumEdit::fixedText(double value) const
{
    if (value == 0)
        value = 0; // no "-0,00"
    QString s = QString::number(value, 'f', m_decimals);
    s.replace(u'.', decimalSeparator());
    return s;
}

void TNumEdit::setValue(double value)
{
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    const double v = value();
    m_decimals = qBound(0, decimals, 255);
    if (!keepsEmpty() || !text().isEmpty())
        setText(fixedText(v));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setShowSeparator(bool on)
{
    if (on == m_showSeparator)
        return;
    m_showSeparator = on;
    update();
}

QString TNumEdit::shownText() const
{
    if (keepsEmpty() && text().isEmpty())
        return {};
    const double v = value();
    if (!m_showSeparator)
        return fixedText(v);
    return plantLocale().toString(v == 0 ? 0.0 : v, 'f', m_decimals);
}

void TNumEdit::checkLeave()
{
    if (m_minValue == 0 && m_maxValue == 0)
        return;
    const double v = value();
    if (v >= m_minValue && v <= m_maxValue) {
        update();
        return;
    }
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        beep();
    selectAll();
    throw Abort();
}

void TNumEdit::replaceText(const QString& t, int cursor)
{
    setText(t);
    setCursorPosition(qBound(0, cursor, int(t.size())));
}

void TNumEdit::toggleSign()
{
    const double v = value();
    const int pos = cursorPosition();
    if (v > 0)
        replaceText(u'-' + text(), pos + 1);
    else if (v < 0)
        replaceText(text().mid(1), pos - 1);
}

// The rules for one typed character; true when it was dealt with here.
bool TNumEdit::filterCharacter(QChar c)
{
    const QChar sep = decimalSeparator();
    if (c == u',' || c == u'.')
        c = sep;
    const bool control = c == u'\b' || c == QChar(0x03) || c == QChar(0x16) || c == QChar(0x18);
    if (!isDigit(c) && c != u'-' && c != sep && !control) {
        beep();
        return true;
    }
    const QString t = text();
    const bool allSelected = selectedText().size() == t.size();
    const bool nothingSelected = !hasSelectedText();
    // Nothing may be typed in front of the minus sign.
    if (value() < 0 && cursorPosition() == 0 && nothingSelected && c != u'-') {
        beep();
        return true;
    }
    if (c == sep && m_decimals == 0) {
        beep();
        return true;
    }
    if (c == u'-' && !allSelected) {
        toggleSign();
        return true;
    }
    if (c == sep) {
        if (!allSelected) {
            if (const qsizetype at = t.indexOf(sep); at >= 0) {
                setCursorPosition(int(at) + 1);
                return true;
            }
            if (hasSelectedText())
                del();
            const QString now = text();
            const int pos = cursorPosition();
            if (now.size() - pos > m_decimals)
                replaceText(now.left(pos + m_decimals), pos);
        }
        insert(QString(sep));
        return true;
    }
    if (c == u'-') {
        insert(QStringLiteral("-"));
        return true;
    }
    // Decimals full: typing inside them shifts the digits; at the end there is no room.
    // Only digits: a backspace or a copy there must do just that.
    const qsizetype at = t.indexOf(sep);
    if (isDigit(c) && at >= 0 && cursorPosition() > at && nothingSelected &&
        t.size() - at - 1 >= m_decimals) {
        if (cursorPosition() < t.size()) {
            const int pos = cursorPosition();
            replaceText(t.left(t.size() - 1), pos);
            insert(QString(c));
        } else {
            beep();
        }
        return true;
    }
    return false;
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();
    // Delete arrives with the text "\x7f" under X11: an editing key, not a character.
    const bool windowKey =
        key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Delete;
    if (isReadOnly() || typed.isEmpty() || shortcut || windowKey) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (const QChar c : typed) {
        if (!filterCharacter(c)) {
            if (c == u'\b')
                backspace();
            else if (isDigit(c))
                insert(QString(c));
        }
    }
    event->accept();
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        if (!keepsEmpty() || !text().isEmpty())
            setText(fixedText(value()));
        selectAll();
        m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
    }
    focusEntered(event);
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (m_selectOnRelease) {
        m_selectOnRelease = false;
        selectAll();
    }
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    m_selectOnRelease = false;
    QLineEdit::focusOutEvent(event);
    focusLeft(event);
    update();
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    area = area.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setFont(font());
    p.drawText(area, int(alignment()), shownText());
}

} // namespace tulka
