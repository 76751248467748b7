#pragma once

#include <QChar>
#include <QString>

namespace tulka::ticket {

// The plain-letter form of a text for printers without accented characters: accents
// dropped ("Açúcar" -> "Acucar"), ordinal signs and degrees as letters, anything else
// outside ASCII as "?".
QString transliterate(const QString& text);

// The byte a character prints as on a dot-matrix printer in its power-on character table
// (code page 437). transliterateAll: every accent is dropped first, for printers set up
// without accented letters. Characters the table lacks print transliterated.
char printerByte(QChar ch, bool transliterateAll);
// The character the printer shows for ch: ch itself, or its transliteration where the
// printer's table lacks it. Previews draw this, so they show what the paper will.
QChar printedChar(QChar ch, bool transliterateAll);

} // namespace tulka::ticket
