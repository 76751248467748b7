/*
 * Turns laid-out ticket pages into the byte stream of a dot-matrix print job. toEscP() initialises
 * the printer, sends the page set-up whenever it changes, and gives each page a LineWriter that
 * appends its lines to the shared output. For each run of cells the writer moves the head,
 * switches the style and then sends the text, in that order. It tracks the head's position and the
 * style in force, so that it sends only the commands needed. A form feed ends each page.
 */
#include "EscP.h"

#include "PrinterCharset.h"

#include <algorithm>

namespace tulka::ticket {

namespace escp {

QByteArray pageLength(int lines)
{
    // Zero must not be sent: ESC C followed by 0 is the form that gives the length in inches.
    const int n = std::clamp(lines, 1, 127);
    return QByteArray("\x1B"
                      "C",
                      2) +
           char(n);
}

QByteArray absolutePosition(int sixtieths)
{
    // Sent low byte first: 300 goes out as 2C 01.
    const int n = std::clamp(sixtieths, 0, 0xFFFF);
    QByteArray out("\x1B$", 2);
    out += char(n & 0xFF);
    out += char((n >> 8) & 0xFF);
    return out;
}

} // namespace escp

namespace {

// Widths in 1/120 inch: a pica character is 12, a condensed one 7 (17.14 per inch).
constexpr int picaWidth = 12;
constexpr int condensedWidth = 7;

class LineWriter
{
public:
    LineWriter(const PageSetup& setup, QByteArray& out) : m_setup(setup), m_out(out)
    {
        m_gridWidth = setup.pitch == Pitch::Cpi17 ? condensedWidth : picaWidth;
    }

    void write(const std::vector<Cell>& cells)
    {
        m_position = 0;
        m_onGrid = true;
        const int n = int(cells.size());
        int last = n;
        while (last > 0 && !cells[size_t(last - 1)].set)
            --last;
        int col = 0;
        while (col < last) {
            if (!cells[size_t(col)].set) {
                ++col;
                continue;
            }
            const TextStyle style = cells[size_t(col)].style;
            const int end = int(std::min(runEnd(cells, size_t(col)), size_t(last)));
            QByteArray text;
            for (int i = col; i < end; ++i)
                text += printerByte(cells[size_t(i)].ch, m_setup.transliterate);
            moveTo(col);
            setStyle(style);
            m_out += text;
            m_position += int(text.size()) * charWidth(style);
            // Five condensed characters from column 0 on a 10-cpi page end at 35, not 60, so the
            // head is off the grid. The next run at column 5 then needs an absolute position of 60
            // / 2 = 30.
            m_onGrid = m_position == end * m_gridWidth;
            col = end;
        }
        setStyle(TextStyle::Normal);
        m_out += escp::LineEnd;
    }

private:
    int charWidth(TextStyle style) const { return isCondensed(style) ? condensedWidth : m_gridWidth; }

    void moveTo(int col)
    {
        const int target = col * m_gridWidth;
        if (target == m_position)
            return;
        if (m_onGrid && target > m_position) {
            // Blanks print at the current style's width, which is the grid's here.
            m_out += QByteArray((target - m_position) / m_gridWidth, ' ');
        } else {
            m_out += escp::absolutePosition(target / 2);
        }
        m_position = target;
        m_onGrid = true;
    }

    void setStyle(TextStyle style)
    {
        // Condensed text on a 17-cpi page is the page's own pitch: nothing to switch.
        const bool condensed = m_setup.pitch == Pitch::Cpi10 && isCondensed(style);
        const bool wasCondensed = m_setup.pitch == Pitch::Cpi10 && isCondensed(m_style);
        // Nine-pin printers ignore emphasised print in condensed mode; double-strike works in both.
        const bool narrowPage = m_setup.pitch == Pitch::Cpi17;
        // Bold is rendered either as emphasised or as double-strike, never both. Going from bold
        // to condensed bold at 10 cpi sends BoldOff, CondensedOn, DoubleStrikeOn.
        const bool strike = isBold(style) && (narrowPage || isCondensed(style));
        const bool wasStrike = isBold(m_style) && (narrowPage || isCondensed(m_style));
        const bool bold = isBold(style) && !strike;
        const bool wasBold = isBold(m_style) && !wasStrike;
        if (wasBold && !bold)
            m_out += escp::BoldOff;
        if (wasStrike && !strike)
            m_out += escp::DoubleStrikeOff;
        if (wasCondensed && !condensed)
            m_out += escp::CondensedOff;
        if (condensed && !wasCondensed)
            m_out += escp::CondensedOn;
        if (bold && !wasBold)
            m_out += escp::BoldOn;
        if (strike && !wasStrike)
            m_out += escp::DoubleStrikeOn;
        m_style = style;
    }

    const PageSetup& m_setup;
    QByteArray& m_out;
    int m_gridWidth = picaWidth;
    int m_position = 0;
    bool m_onGrid = true;
    TextStyle m_style = TextStyle::Normal;
};

} // namespace

QByteArray toEscP(const std::vector<TextPage>& pages)
{
    QByteArray out;
    out += escp::Init;
    const PageSetup* current = nullptr;
    for (const TextPage& page : pages) {
        const PageSetup& setup = page.setup();
        // Transliteration is not compared because it changes the characters sent, not the
        // printer's state.
        if (!current || current->lines != setup.lines || current->pitch != setup.pitch) {
            out += escp::SixLinesPerInch;
            out += escp::pageLength(setup.lines);
            out += escp::Pica;
            out += setup.pitch == Pitch::Cpi17 ? escp::CondensedOn : escp::CondensedOff;
        }
        current = &setup;
        LineWriter writer(setup, out);
        // Empty lines at the bottom are not sent; the form feed covers them.
        const int last = page.lastUsedLine();
        for (int l = 1; l <= last; ++l)
            writer.write(page.line(l));
        out += escp::FormFeed;
    }
    return out;
}

} // namespace tulka::ticket
