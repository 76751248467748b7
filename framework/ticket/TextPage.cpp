/*
 * Keeps a ticket as pages of character cells, filled by position and read back as runs of equal
 * style. TextDocument opens pages as they are needed, fills in their fixed texts through onNewPage
 * and passes each text to TextPage::place, which clips and cleans it. Lines and columns count from
 * 1 in the calls and from 0 in the vectors.
 */
#include "TextPage.h"

#include <algorithm>
#include <stdexcept>

namespace tulka::ticket {

// `from` must index an existing cell that is set. "AB" at column 1 followed by "CD" at column 3 in
// the same style gives two runs, since the "C" cell has `starts`.
size_t runEnd(const std::vector<Cell>& cells, size_t from)
{
    size_t end = from + 1;
    while (end < cells.size() && cells[end].set && !cells[end].starts &&
           cells[end].style == cells[from].style)
        ++end;
    return end;
}

TextPage::TextPage(const PageSetup& setup)
    : m_setup(setup),
      m_cells(size_t(std::max(setup.lines, 1)), std::vector<Cell>(size_t(std::max(setup.columns, 1))))
{
}

// Looks at `set` and not at the character, so a line holding only placed blanks counts as used.
int TextPage::lastUsedLine() const
{
    for (int l = int(m_cells.size()); l > 0; --l) {
        const auto& cells = m_cells[size_t(l - 1)];
        if (std::any_of(cells.begin(), cells.end(), [](const Cell& c) { return c.set; }))
            return l;
    }
    return 0;
}

// Unset cells hold a blank, which keeps gaps between texts at their width. Empty lines above the
// last used one stay as empty strings.
QStringList TextPage::plainLines() const
{
    QStringList out;
    const int last = lastUsedLine();
    for (int l = 1; l <= last; ++l) {
        QString text;
        for (const Cell& c : line(l))
            text += c.ch;
        while (text.endsWith(u' '))
            text.chop(1);
        out << text;
    }
    return out;
}

// A line outside the page throws, whereas columns outside it are dropped character by character.
void TextPage::place(int line, int column, const QString& text, TextStyle style)
{
    if (line < 1 || line > int(m_cells.size()))
        throw std::out_of_range("ticket line outside the page");
    auto& cells = m_cells[size_t(line - 1)];
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype col = column + i;
        if (col < 1)
            continue;
        if (col > qsizetype(cells.size()))
            break;
        QChar ch = text[i];
        // A control character would reach the printer as a command (ESC, form feed, line feed).
        if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format ||
            ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator)
            ch = u' ';
        // When the text's beginning was cut off at the left, the character at column 1 becomes its
        // start.
        cells[size_t(col - 1)] = Cell{ch, style, true, i == 0 || col == 1};
    }
}

TextDocument::TextDocument(const PageSetup& setup) : m_setup(setup)
{
    if (setup.columns < 1 || setup.lines < 1)
        throw std::invalid_argument("ticket page without lines or columns");
}

TextPage& TextDocument::current()
{
    if (m_pages.empty())
        newPage();
    return m_pages.back();
}

void TextDocument::newPage()
{
    // The page must be in the list before the callback runs: the callback prints too, and with no
    // page there current() would call newPage again without end.
    m_pages.emplace_back(m_setup);
    if (onNewPage)
        onNewPage(*this);
}

void TextDocument::print(int line, int column, const QString& text, TextStyle style)
{
    if (line < 1 || column < 1)
        throw std::out_of_range("ticket positions count from 1");
    TextPage* page = &current();
    while (line > page->setup().lines) {
        line -= page->setup().lines;
        newPage();
        page = &m_pages.back();
    }
    page->place(line, column, text, style);
}

void TextDocument::printRight(int line, int endColumn, const QString& text, TextStyle style)
{
    // A text of 50 characters on 40 columns would start at -9; it starts at 1 and place cuts its
    // last ten characters.
    const int end = std::min(endColumn, m_setup.columns);
    print(line, std::max(1, end - int(text.size()) + 1), text, style);
}

} // namespace tulka::ticket
