#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tulka::ticket {

// Character styles of a dot-matrix ticket. Normal text prints at the page's own pitch,
// condensed text at 17 characters per inch whatever the page's pitch is.
enum class TextStyle : unsigned char
{
    Normal = 0,
    Bold = 1,
    Condensed = 2,
    BoldCondensed = Bold | Condensed,
};
constexpr bool isBold(TextStyle s)
{
    return (int(s) & int(TextStyle::Bold)) != 0;
}
constexpr bool isCondensed(TextStyle s)
{
    return (int(s) & int(TextStyle::Condensed)) != 0;
}

// Characters per inch of the page's column grid: a column is one character of that pitch.
enum class Pitch
{
    Cpi10 = 10,
    Cpi17 = 17,
};

struct PageSetup
{
    int columns = 80;
    int lines = 66;             // page length, at six lines per inch
    Pitch pitch = Pitch::Cpi10; // the grid's and normal text's pitch
    bool transliterate = true;  // accents printed as plain letters ("ç" as "c")
};

// One character cell of a page; `set` is false where nothing was placed. `starts` marks
// the first character of a placed text: each text prints from its own column, even right
// after another of the same style (condensed text on a 10-cpi grid ends before the next column).
struct Cell
{
    QChar ch = u' ';
    TextStyle style = TextStyle::Normal;
    bool set = false;
    bool starts = false;
};

// Where the run of characters that begins at `from` ends: the next unset cell, change of
// style or start of another text.
size_t runEnd(const std::vector<Cell>& cells, size_t from);

// One printed page: a grid of lines by columns. Text placed later over earlier text
// replaces it cell by cell, as the last text printed at a spot is the one that shows.
class TextPage
{
public:
    explicit TextPage(const PageSetup& setup);

    const PageSetup& setup() const { return m_setup; }
    const std::vector<Cell>& line(int line) const { return m_cells[size_t(line - 1)]; }
    // The last line that holds anything, 0 for a blank page.
    int lastUsedLine() const;
    // The page as text, one string per line up to the last used one, without trailing blanks.
    QStringList plainLines() const;

    void place(int line, int column, const QString& text, TextStyle style);

private:
    PageSetup m_setup;
    std::vector<std::vector<Cell>> m_cells;
};

// A print job of text pages. The first text placed opens the first page; every page
// opened runs `onNewPage` first, which prints the page's fixed texts.
class TextDocument
{
public:
    explicit TextDocument(const PageSetup& setup);

    std::function<void(TextDocument&)> onNewPage;

    const PageSetup& setup() const { return m_setup; }
    // Changes the page set-up of the pages opened from now on.
    void setPageLength(int lines) { m_setup.lines = lines; }

    // Places text with its first character at (line, column), both from 1, on the current
    // page. A line below the page's last one goes to the next page, counted on from its top.
    // Line breaks and other control characters print as blanks; what passes the right
    // edge of the page is cut, because the printer would wrap it onto the next line.
    void print(int line, int column, const QString& text, TextStyle style = TextStyle::Normal);
    // Places text so that its last character is at endColumn. A text that would pass the
    // page's right edge moves left to end there; one that does not fit starts at column 1.
    void printRight(int line, int endColumn, const QString& text, TextStyle style = TextStyle::Normal);
    // Opens a new page (and prints its fixed texts).
    void newPage();

    const std::vector<TextPage>& pages() const { return m_pages; }

private:
    TextPage& current();

    PageSetup m_setup;
    std::vector<TextPage> m_pages;
};

} // namespace tulka::ticket
