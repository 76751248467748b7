/*
 * Turns characters into the single bytes a dot-matrix printer prints, and predicts what will show
 * on paper. printerByte passes ASCII through, then tries the code page table, then falls back to
 * plainLetter. printedChar asks printerByte for its answer, so a preview and the printed ticket
 * follow the same rules.
 */
#include "PrinterCharset.h"

namespace tulka::ticket {

namespace {

QChar plainLetter(QChar ch)
{
    if (ch.unicode() < 0x80)
        return ch;
    switch (ch.unicode()) {
    case 0x00B0: // degree sign
    case 0x00BA: // masculine ordinal
        return u'o';
    case 0x00AA: // feminine ordinal
        return u'a';
    case 0x00A0: // no-break space
        return u' ';
    case 0x2013:
    case 0x2014:
        return u'-';
    case 0x2018:
    case 0x2019:
        return u'\'';
    case 0x201C:
    case 0x201D:
        return u'"';
    default:
        break;
    }
    // Compatibility decomposition puts the base letter before its accents: "ã" becomes "a" plus a
    // combining tilde, and "a" is returned. One character gives exactly one back, so the columns
    // of a text hold.
    const QString decomposed = QString(ch).normalized(QString::NormalizationForm_KD);
    for (QChar c : decomposed) {
        if (c.unicode() < 0x80)
            return c;
    }
    return u'?';
}

// The Latin letters and signs of code page 437 above 0x7F.
struct Cp437
{
    char16_t unicode;
    unsigned char byte;
};
constexpr Cp437 cp437[] = {
    {u'Ç', 0x80}, {u'ü', 0x81}, {u'é', 0x82}, {u'â', 0x83}, {u'ä', 0x84}, {u'à', 0x85},
    {u'å', 0x86}, {u'ç', 0x87}, {u'ê', 0x88}, {u'ë', 0x89}, {u'è', 0x8A}, {u'ï', 0x8B},
    {u'î', 0x8C}, {u'ì', 0x8D}, {u'Ä', 0x8E}, {u'Å', 0x8F}, {u'É', 0x90}, {u'æ', 0x91},
    {u'Æ', 0x92}, {u'ô', 0x93}, {u'ö', 0x94}, {u'ò', 0x95}, {u'û', 0x96}, {u'ù', 0x97},
    {u'ÿ', 0x98}, {u'Ö', 0x99}, {u'Ü', 0x9A}, {u'á', 0xA0}, {u'í', 0xA1}, {u'ó', 0xA2},
    {u'ú', 0xA3}, {u'ñ', 0xA4}, {u'Ñ', 0xA5}, {u'ª', 0xA6}, {u'º', 0xA7}, {u'°', 0xF8},
};

} // namespace

QString transliterate(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text)
        out += plainLetter(ch);
    return out;
}

char printerByte(QChar ch, bool transliterateAll)
{
    if (ch.unicode() < 0x80)
        return char(ch.unicode());
    // "ç" is in the table and prints as 0x87; "ã" is not and falls through to "a".
    if (!transliterateAll) {
        for (const Cp437& c : cp437) {
            if (c.unicode == ch.unicode())
                return char(c.byte);
        }
    }
    return char(plainLetter(ch).unicode());
}

QChar printedChar(QChar ch, bool transliterateAll)
{
    const auto byte = static_cast<unsigned char>(printerByte(ch, transliterateAll));
    // A byte from 0x80 up comes from a table match on ch itself, so ch is what prints.
    return byte < 0x80 ? QChar(byte) : ch;
}

} // namespace tulka::ticket
