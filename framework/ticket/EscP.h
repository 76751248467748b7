#pragma once

#include "TextPage.h"

#include <QByteArray>

namespace tulka::ticket {

// The ESC/P commands the tickets use, named for the golden files and tests.
namespace escp {
inline constexpr char ESC = 0x1B;
inline const QByteArray Init("\x1B@", 2);
inline const QByteArray SixLinesPerInch("\x1B"
                                        "2",
                                        2);
inline const QByteArray Pica("\x1BP", 2);
inline const QByteArray BoldOn("\x1B"
                               "E",
                               2);
inline const QByteArray BoldOff("\x1B"
                                "F",
                                2);
inline const QByteArray DoubleStrikeOn("\x1B"
                                       "G",
                                       2);
inline const QByteArray DoubleStrikeOff("\x1B"
                                        "H",
                                        2);
inline const QByteArray CondensedOn("\x0F", 1);  // SI
inline const QByteArray CondensedOff("\x12", 1); // DC2
inline const QByteArray LineEnd("\r\n", 2);
inline const QByteArray FormFeed("\x0C", 1);
// Page length in lines (ESC C n): the form feed then advances to the next ticket's top.
QByteArray pageLength(int lines);
// Absolute horizontal position in 1/60 inch (ESC $ nL nH).
QByteArray absolutePosition(int sixtieths);
} // namespace escp

// The raw bytes of a print job for a dot-matrix printer: initialise, six lines per inch,
// the page length and the page's pitch; then each page line by line, ending in a form feed.
// Each text is printed at its column: runs of blanks fill the gaps while the head is on the
// column grid, and an absolute position follows condensed text on a 10-cpi page.
// Every line ends with the styles back to normal, so a line never depends on the previous one.
QByteArray toEscP(const std::vector<TextPage>& pages);

} // namespace tulka::ticket
