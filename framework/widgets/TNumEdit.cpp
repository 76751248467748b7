/*
 * Edits a number as plain text with a fixed number of decimals and paints it formatted while the
 * box is unfocused. The line edit's text is the only store: value parses it, and fixedText turns a
 * number back into it. Typed characters pass through filterCharacter, while pasting by key, menu,
 * drop or middle button goes through pasteNumber. The range is not applied while typing;
 * checkLeave tests it and throws to stop its caller.
 */
#include "TNumEdit.h"

#include "Beep.h"
#include "DbError.h"
#include "Formats.h"
#include "Messages.h"
#include "SomenteLeitura.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>
#include <memory>

namespace tulka {

namespace {
bool isDigit(QChar c)
{
    // Limited to 0 to 9, because QChar's own test also accepts the digits of other scripts.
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
    // The leading zero lets an empty text read as 0 and ",5" as 0.5. Characters other than digits
    // and the first separator are skipped.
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
    // The minus counts at the start of the text alone. An empty box or a lone "-" gives plain 0,
    // not minus zero.
    if (number != QLatin1String("0") && t.startsWith(u'-'))
        v = -v;
    return v;
}

QString TNumEdit::fixedText(double value) const
{
    QString s = decimalText(value, m_decimals); // never "-0,00"
    s.replace(u'.', decimalSeparator());
    return s;
}

double TNumEdit::committedValue() const
{
    // Rounds to the box's decimals, which value does not do.
    return roundDecimal(value(), m_decimals);
}

void TNumEdit::setDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    update();
}

void TNumEdit::setValue(double value)
{
    // The range is not checked here; a number out of range is caught by checkLeave.
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    // Read before the decimals change. The text is rewritten with the new count, so decimals cut
    // off are gone: 12,34 set to 0 decimals and back to 2 reads 12,00.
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
    // A box that keeps empty paints nothing when empty; another one shows its zero. After that a
    // display format wins over the thousands separator setting.
    if (keepsEmpty() && text().isEmpty())
        return {};
    const double v = value();
    if (!m_displayFormat.isEmpty())
        return formatFloat(m_displayFormat, v);
    if (!m_showSeparator)
        return fixedText(v);
    return agrupado(fixedText(v));
}

QString TNumEdit::agrupado(const QString& fixed)
{
    // The fixed text grouped by thousands: one rounding for what is shown and what is stored.
    const bool negative = fixed.startsWith(u'-');
    // The sign is set aside so that it does not count as a digit of the first group.
    const QString digits = negative ? fixed.mid(1) : fixed;
    const qsizetype point = digits.indexOf(decimalSeparator());
    const QString whole = point < 0 ? digits : digits.left(point);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // For "1234567" a separator goes in before positions 1 and 4, where 6 and 3 digits remain.
        // The test on i keeps "123456" from starting with one.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += plantLocale().groupSeparator();
        grouped += whole[i];
    }
    return (negative ? QStringLiteral("-") : QString()) + grouped +
           (point < 0 ? QString() : digits.mid(point));
}

QString TNumEdit::rangeMessage(double v) const
{
    auto numero = [this](double limite) {
        return agrupado(fixedText(limite));
    };
    // Expects a number already found out of range: whatever is not below the minimum is reported
    // as above the maximum.
    if (v < m_minValue)
        return m_minValue == 0 ? tr("O valor não pode ser negativo.")
                               : tr("O valor deve ser no mínimo %1.").arg(numero(m_minValue));
    return tr("O valor deve ser no máximo %1.").arg(numero(m_maxValue));
}

void TNumEdit::checkLeave()
{
    // Both limits at 0 mean no range. As soon as one of them differs from 0, both apply.
    if (m_minValue == 0 && m_maxValue == 0)
        return;
    const double v = value();
    if (v >= m_minValue && v <= m_maxValue) {
        update();
        return;
    }
    selectAll();
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        showWarning(rangeMessage(v), tr("Atenção"));
    // The handler or the message may have changed the selection, so it is made again. The
    // exception follows even when a handler dealt with the case.
    selectAll();
    throw Abort();
}

void TNumEdit::pasteNumber(const QString& pasted)
{
    if (isReadOnly())
        return;
    const std::optional<double> v = readPastedNumber(pasted);
    if (!v) {
        beep();
        // Line breaks and runs of spaces are folded and the text is cut to 40 characters, so that
        // a large paste still fits the message.
        QString shown = pasted.simplified();
        if (shown.size() > 40)
            shown = shown.left(40) + QStringLiteral("...");
        showWarning(tr("\"%1\" não é um número. A caixa aceita só números.").arg(shown), tr("Atenção"));
        return;
    }
    // 12.5 is refused in a box without decimals, while 12.0 passes. A box with decimals fits the
    // number to them through fixedText instead.
    if (m_decimals == 0 && *v != std::trunc(*v) && std::isfinite(*v)) {
        // Whole numbers only: typing a separator is refused here, and so is pasting one.
        beep();
        showWarning(
            tr("\"%1\" tem decimais e esta caixa aceita só números inteiros.").arg(pasted.simplified()),
            tr("Atenção"));
        return;
    }
    // One edit the user can undo, as typing would be.
    selectAll();
    // Inserting over the selection replaces the whole content and keeps the undo history, which
    // setText would clear.
    insert(fixedText(*v));
}

void TNumEdit::replaceText(const QString& t, int cursor)
{
    setText(t);
    // Setting the text moves the caret to its end, so it is placed again, kept within the new
    // length.
    setCursorPosition(qBound(0, cursor, int(t.size())));
}

void TNumEdit::toggleSign()
{
    // A zero has no sign to flip and stays as it is. "5" with the caret at 1 becomes "-5" with the
    // caret at 2, so the caret keeps its place among the digits.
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
    // The comma and the point both stand for the separator in use, whichever the keyboard sends.
    if (c == u',' || c == u'.')
        c = sep;
    const bool control = c == u'\b' || c == QChar(0x03) || c == QChar(0x16) || c == QChar(0x18);
    if (!isDigit(c) && c != u'-' && c != sep && !control) {
        beep();
        return true;
    }
    const QString t = text();
    // An empty box counts as fully selected, so a minus or a separator typed there is inserted as
    // the first character.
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
    // Wherever the caret is, a minus flips the sign of the number. With everything selected it
    // starts a new number further down.
    if (c == u'-' && !allSelected) {
        toggleSign();
        return true;
    }
    if (c == sep) {
        if (!allSelected) {
            // There is one separator at most: typing it again in "12,50" just moves the caret to
            // 3, behind the existing one.
            if (const qsizetype at = t.indexOf(sep); at >= 0) {
                setCursorPosition(int(at) + 1);
                return true;
            }
            if (hasSelectedText())
                del();
            const QString now = text();
            const int pos = cursorPosition();
            // The digits after the caret become the decimals, and those beyond the limit are cut.
            // With 2 decimals and the caret at 2, "123456" becomes "1234" and then "12,34".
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
        // With 2 decimals and the caret at 3, typing 9 in "12,34" drops the last digit and gives
        // "12,93". At the end of the text the digit is refused.
        if (cursorPosition() < t.size()) {
            const int pos = cursorPosition();
            replaceText(t.left(t.size() - 1), pos);
            insert(QString(c));
        } else {
            beep();
        }
        return true;
    }
    // What gets here is a digit with room for it or a control character; the caller carries it
    // out.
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
    // Tested before the shortcuts below, which go to the line edit and would paste the raw text.
    if (!isReadOnly() && event->matches(QKeySequence::Paste)) {
        pasteNumber(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    // Keys without text, such as the arrows, along with shortcuts and the window's keys, keep the
    // line edit's own behaviour.
    if (isReadOnly() || typed.isEmpty() || shortcut || windowKey) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // One key event can carry several characters, and each must pass the rules on its own.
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

void TNumEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    segueSomenteLeitura(this, event);
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from another window or a popup continues the same edit, so text, caret and
    // selection stay. Any other way in rewrites the number in its fixed form and selects it.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        if (!keepsEmpty() || !text().isEmpty())
            setText(fixedText(value()));
        selectAll();
        // The click that brought the focus goes on to place the caret and drop the selection, so
        // it is made again when the button is released.
        m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
    }
    focusEntered(event);
}

void TNumEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The caller owns the menu Qt creates; exec returns after it closes, so it lives long enough.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The menu's "Paste" reads the number as Ctrl+V does.
    // Named "edit-paste" by newer Qt; known by its caption (Qt's own text) before that.
    static const char* const qtPaste = "&Paste";
    const QString paste = QLineEdit::tr(qtPaste);
    for (QAction* a : menu->actions()) {
        // The caption may carry the shortcut after a tab, which is cut off before comparing.
        if (a->objectName() == QLatin1String("edit-paste") || a->text().section(u'\t', 0, 0) == paste) {
            // Without this the line edit's own paste would run as well and put in the raw text.
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this,
                    [this] { pasteNumber(QGuiApplication::clipboard()->text()); });
        }
    }
    menu->exec(event->globalPos());
}

void TNumEdit::dropEvent(QDropEvent* event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Taking the focus rewrites and selects the text, so it comes before the paste. The dropped
    // number replaces the whole content, wherever it lands.
    setFocus(Qt::MouseFocusReason);
    pasteNumber(event->mimeData()->text());
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection of another window: a paste like any other.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly())
            pasteNumber(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (m_selectOnRelease) {
        // Used once, so that later clicks in the focused box can place the caret.
        m_selectOnRelease = false;
        selectAll();
    }
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    // If the focus goes before the button is released, a later release must not select the text.
    m_selectOnRelease = false;
    QLineEdit::focusOutEvent(event);
    focusLeft(event);
    // Repaints because the formatted number now takes the place of the editable text.
    update();
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    // While editing, the line edit draws the real text. Otherwise only the picture is formatted,
    // and text() keeps the plain number that value reads.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // Leaves the 2 pixels a line edit keeps at each side, so that the number does not shift when
    // the focus changes.
    area = area.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
    // An enabled box uses the active text colour even when its window is in the background.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setFont(font());
    p.drawText(area, int(alignment()), shownText());
}

} // namespace tulka
