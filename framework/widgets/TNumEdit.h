#pragma once

#include "ExitControl.h"

#include <QLineEdit>

namespace tulka {

// A single-line edit for a decimal number with a fixed number of decimals. While it
// has the focus it shows the plain number and lets through only keystrokes that keep
// it a valid number; without the focus it shows the number formatted (thousands
// separators optional). Leaving it with a value outside MinValue..MaxValue is refused with a
// message that says what is allowed. The value lives only in the text; the decimal separator
// is the plant's (a comma).
class TNumEdit : public QLineEdit, public ExitControl
{
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // Text to number: the digits and the first decimal separator, negative when the text
    // starts with "-"; empty text, "-" alone or text without digits read 0.
    double value() const;
    // The number with `decimals()` decimals, no thousands separators; selects all when focused.
    void setValue(double value);

    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    double minValue() const { return m_minValue; }
    void setMinValue(double v) { m_minValue = v; }
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double v) { m_maxValue = v; }
    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool on);
    // A display format in the ERP's notation ("000000000") for the unfocused box; empty: the
    // number with Decimals decimals, with or without thousands separators.
    void setDisplayFormat(const QString& format);

    // The value as it is committed: rounded once to Decimals decimals, half away from zero.
    double committedValue() const;
    // A number pasted into the box (Ctrl+V, Shift+Ins, the context menu, a middle click or a
    // drop) replaces what it holds. It is read as the plant reads numbers, or by the other
    // convention when that is the only reading ("1234.56", "1,234.56"); anything else is
    // refused with a message and the box keeps what it had.
    void pasteNumber(const QString& text);

    // Raised instead of the message when the user leaves the control with a value out of range.
    Handler OnOutOfRange;
    // What the box allows, as the message of an out-of-range value says it.
    QString rangeMessage(double value) const;

    // What the control shows while it does not have the focus.
    QString shownText() const;
    // The number as the control writes it for editing ("1234567,50").
    QString fixedText(double value) const;
    static QChar decimalSeparator();

    void checkLeave() override;

protected:
    // Whether an empty text stays empty when focused and shown (a Null of a bound field).
    virtual bool keepsEmpty() const { return false; }

    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static QString agrupado(const QString& fixedText);
    bool filterCharacter(QChar c);
    void toggleSign();
    void replaceText(const QString& text, int cursor);

    int m_decimals = 2;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_showSeparator = true;
    bool m_selectOnRelease = false;
    QString m_displayFormat;
};

} // namespace tulka
