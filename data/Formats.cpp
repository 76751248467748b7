/*
 * Turns numbers, dates and edit masks between the ERP's notation, the Brazilian texts users see
 * and type, and the forms Qt expects. Formatting a number splits the format into sections, reads
 * one as a pattern, and takes its digits from decimalText(), which rounds on decimal digits and so
 * also serves roundDecimal(). Typed numbers and pasted numbers have separate readers, because they
 * treat a lone dot differently. Dates go out through a translated format and come back through a
 * fixed list of accepted layouts. The functions share no changing state, so they can be called in
 * any order.
 */
#include "Formats.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace tulka {

const QLocale& plantLocale()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

namespace {

// One section of a number format, taken apart. When hasDigits is false the section is plain text,
// held whole in prefix, and the counts mean nothing.
struct NumberPattern
{
    QString prefix, suffix;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool thousands = false;
    bool percent = false;
    bool hasDigits = false;
};

// The pattern runs from the first digit placeholder to the last placeholder or separator; what
// lies outside is literal text. "#,##0.00 kg" gives thousands on, minInt 1, minDec 2, maxDec 2 and
// the suffix " kg".
NumberPattern parsePattern(const QString& section)
{
    NumberPattern p;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'0' || c == u'#' || ((c == u'.' || c == u',') && first >= 0)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        p.prefix = section;
        return p;
    }
    auto literal = [](QString s) {
        s.remove(u'"');
        s.remove(u'\'');
        return s;
    };
    p.hasDigits = true;
    p.prefix = literal(section.left(first));
    p.suffix = literal(section.mid(last + 1));
    // The sign stays in the prefix or suffix as well, so it is printed, while the flag makes
    // formatFloat() multiply by 100.
    p.percent = section.contains(u'%');
    const QString body = section.mid(first, last - first + 1);
    const qsizetype dot = body.indexOf(u'.');
    const QString intPart = dot < 0 ? body : body.left(dot);
    const QString decPart = dot < 0 ? QString() : body.mid(dot + 1);
    // Where the comma stands does not matter: "#,0" groups by three just as "#,##0" does.
    p.thousands = intPart.contains(u',');
    p.minInt = int(intPart.count(u'0'));
    for (QChar c : decPart) {
        if (c == u'0') {
            ++p.minDec;
            ++p.maxDec;
        } else if (c == u'#') {
            ++p.maxDec;
        }
    }
    return p;
}

// Expects bare digits without a sign. A dot goes in wherever the digits still to come are a
// multiple of three: "1234567" becomes "1.234.567".
QString groupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u'.';
        out += digits[i];
    }
    return out;
}

} // namespace

// Sections are positive;negative;zero, and a missing or empty one falls back to the first. With
// "#,##0.00", 1234.5 becomes "1234.50" in decimalText(), then "1234" and "50", then "1.234,50".
QString formatFloat(const QString& format, double value)
{
    if (format.isEmpty())
        return plainNumberText(value);
    const QStringList sections = format.split(u';');
    QString section = sections.value(0);
    bool negativeSection = false;
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        negativeSection = true;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    const NumberPattern p = parsePattern(section);
    if (!p.hasDigits)
        return p.prefix; // a section of plain text ("-" for zero)
    double v = p.percent ? value * 100 : value;
    // A negative section brings its own mark, such as parentheses, so the value's minus must not
    // be added to it.
    if (negativeSection)
        v = std::fabs(v);
    // Round to the widest number of decimals first, then drop optional trailing zeros.
    QString fixed = decimalText(std::fabs(v), p.maxDec);
    QString intDigits = fixed, decDigits;
    const qsizetype dot = fixed.indexOf(u'.');
    if (dot >= 0) {
        intDigits = fixed.left(dot);
        decDigits = fixed.mid(dot + 1);
    }
    // With "0.##", 1.5 arrives as "1.50" and loses one zero to read "1,5"; minDec stops the
    // trimming.
    while (decDigits.size() > p.minDec && decDigits.endsWith(u'0'))
        decDigits.chop(1);
    // Without a 0 placeholder the lone integer zero is dropped, so 0.5 in "#.00" reads ",50".
    if (intDigits == QLatin1String("0") && p.minInt == 0)
        intDigits.clear();
    while (intDigits.size() < p.minInt)
        intDigits.prepend(u'0');
    QString number = p.thousands ? groupThousands(intDigits) : intDigits;
    if (!decDigits.isEmpty())
        number += u',' + decDigits;
    // A zero in a format like "#" has lost all its digits by now and would otherwise show as
    // nothing.
    if (number.isEmpty())
        number = QStringLiteral("0");
    // Judged on the rounded digits, not on the value: -0.001 in "0.00" reads "0,00" and not
    // "-0,00".
    const bool isZero =
        std::none_of(number.cbegin(), number.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    const QString sign = (v < 0 && !negativeSection && !isZero) ? QStringLiteral("-") : QString();
    return sign + p.prefix + number + p.suffix;
}

QString plainNumberText(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return QString::number(value);
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 reads "0,3". Very large or small
    // values come out with an exponent and are written again in fixed form: 0.00001 goes from
    // "1e-05" to "0.000010" and ends as "0,00001".
    QString s = QString::number(value, 'g', 15);
    if (s.contains(u'e'))
        s = QString::number(value, 'f', 6);
    // Zeros are trimmed only behind a decimal point; otherwise 100 would shrink to 1.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    s.replace(u'.', u',');
    return s;
}

// With a comma present, dots are grouping: "1.234,5" is 1234.5. Without one, a single dot is the
// decimal point, so "1.234" is 1.234, but several dots are grouping, so "1.234.567" is 1234567.
// Failure returns 0, which only ok tells apart from a typed zero; ok may be null.
double parsePlantNumber(const QString& text, bool* ok)
{
    QString t = text.trimmed();
    bool good = false;
    double v = 0;
    if (!t.isEmpty()) {
        if (t.contains(u',')) {
            t.remove(u'.');
            t.replace(u',', u'.');
        } else if (t.count(u'.') > 1) {
            t.remove(u'.');
        }
        v = t.toDouble(&good);
    }
    if (ok)
        *ok = good;
    return good ? v : 0;
}

namespace {

// "1.234.567" as digits grouped by three; "1234" (no separator) passes too.
bool groupedByThree(const QString& whole, QChar group)
{
    const QStringList parts = whole.split(group);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& p = parts[i];
        // With several groups the first holds one to three digits and the others exactly three, so
        // "1.5" fails here and readPastedNumber() can try the dot as a decimal point.
        if (p.isEmpty() || (parts.size() > 1 && (i == 0 ? p.size() > 3 : p.size() != 3)))
            return false;
        for (QChar c : p)
            if (c < u'0' || c > u'9')
                return false;
    }
    return true;
}

// The number in one convention (decimal separator, grouping separator), as "1234.56".
std::optional<QString> readWith(const QString& text, QChar decimal, QChar group)
{
    if (text.count(decimal) > 1)
        return std::nullopt;
    const qsizetype at = text.indexOf(decimal);
    const QString whole = at < 0 ? text : text.left(at);
    const QString fraction = at < 0 ? QString() : text.mid(at + 1);
    for (QChar c : fraction)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    if (!whole.isEmpty() && !groupedByThree(whole, group))
        return std::nullopt;
    QString digits = whole;
    digits.remove(group);
    // A missing whole part becomes 0, so ",5" gives "0.5", and a trailing separator is dropped, so
    // "5," gives "5".
    return (digits.isEmpty() ? QStringLiteral("0") : digits) +
           (fraction.isEmpty() ? QString() : u'.' + fraction);
}

} // namespace

// Returns nothing when neither convention fits, so a pasted zero stays distinct from unreadable
// text. Spaces go first, wherever they stand, then a leading "R$", then the sign.
std::optional<double> readPastedNumber(const QString& pasted)
{
    QString t;
    for (QChar c : pasted)
        if (!c.isSpace())
            t += c;
    if (t.startsWith(QLatin1String("R$")))
        t.remove(0, 2);
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    if (t.isEmpty())
        return std::nullopt;
    // The Brazilian reading goes first and wins when both fit: "1.234" is 1234 and "1,234" is
    // 1.234. "1,234.56" fails it, since its fraction would contain a dot, and the second reading
    // gives 1234.56.
    std::optional<QString> number = readWith(t, u',', u'.');
    if (!number)
        number = readWith(t, u'.', u',');
    if (!number)
        return std::nullopt;
    bool ok = false;
    const double v = number->toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}

QByteArray shortestDecimal(double value)
{
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same double,
    // with a dot whatever the locale. It adds no terminator, so the length comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, int(result.ptr - buffer));
}

// Rounds the decimal digits instead of the binary value, halves away from zero. 1.005 is stored
// slightly below that figure, yet with 2 decimals its digits "1.005" give "1.01". Decimals are
// held to 0 through 30.
QString decimalText(double value, int decimals)
{
    decimals = qBound(0, decimals, 30);
    if (!std::isfinite(value))
        return QString::number(value);
    // The shortest fixed form holds exactly the digits that name this double.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QByteArray text(buffer, int(result.ptr - buffer));
    const bool negative = text.startsWith('-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf('.');
    QByteArray whole = point < 0 ? text : text.left(point);
    QByteArray fraction = point < 0 ? QByteArray() : text.mid(point + 1);
    // The first dropped digit decides, so it has to be read before the fraction is cut to length.
    bool up = fraction.size() > decimals && fraction[decimals] >= '5';
    fraction = fraction.left(decimals).leftJustified(decimals, '0');
    QByteArray digits = whole + fraction;
    // Carry the rounding through the digits, as on paper.
    for (qsizetype i = digits.size() - 1; up && i >= 0; --i) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            up = false;
        }
    }
    // A carry left over after the first digit means all were 9: 9.995 with 2 decimals goes from
    // "999" to "000", then "1000", and splits into "10.00".
    if (up)
        digits.prepend('1');
    whole = digits.left(digits.size() - decimals);
    fraction = digits.right(decimals);
    // A value rounded away to zero loses its minus: -0.001 with 2 decimals is "0.00".
    const bool zero = std::all_of(digits.cbegin(), digits.cend(), [](char c) { return c == '0'; });
    QString out = QString::fromLatin1(negative && !zero ? "-" : "") + QString::fromLatin1(whole);
    if (decimals > 0)
        out += u'.' + QString::fromLatin1(fraction);
    return out;
}

double roundDecimal(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    return decimalText(value, decimals).toDouble();
}

// Letters are read in either case and by runs. An m means month unless hours came just before, so
// "dd/mm/yyyy hh:mm" becomes "dd/MM/yyyy HH:mm"; n means minutes wherever it stands.
QString qtDateTimeFormat(const QString& f)
{
    QString out;
    bool afterHours = false;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i].toLower();
        qsizetype run = 1;
        while (i + run < f.size() && f[i + run].toLower() == c)
            ++run;
        const QString token = f.mid(i, run);
        if (c == u'd') {
            out += QString(run, u'd');
            afterHours = false;
        } else if (c == u'm') {
            out += afterHours ? QString(run, u'm') : QString(run, u'M');
            afterHours = false;
        } else if (c == u'n') {
            out += QStringLiteral("mm");
            afterHours = false;
        } else if (c == u'y') {
            out += run >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
            afterHours = false;
        } else if (c == u'h') {
            out += QStringLiteral("HH");
            afterHours = true;
        } else if (c == u's') {
            out += QStringLiteral("ss");
            afterHours = false;
        } else if (c == u'z') {
            out += QStringLiteral("zzz");
        } else if (c.isLetter()) {
            // Quoted so that Qt prints the letters instead of reading them as format codes.
            out += u'\'' + token + u'\'';
        } else {
            out += token;
            // A colon or space keeps the link between hours and the m that follows; other
            // separators break it.
            if (c != u':' && c != u' ')
                afterHours = false;
        }
        i += run;
    }
    return out;
}

QString formatDateTime(const QString& erpFormat, const QDateTime& value)
{
    if (!value.isValid())
        return {};
    if (erpFormat.isEmpty())
        return plainDateTimeText(value);
    return value.toString(qtDateTimeFormat(erpFormat));
}

QString plainDateTimeText(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    // A time of exactly midnight is taken as a date without a time. parsePlantDateTime() accepts
    // both texts written here.
    if (value.time() == QTime(0, 0))
        return value.toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The first layout that fits wins. A text without a time gets midnight, and one that fits no
// layout gives an invalid QDateTime, which callers must test.
QDateTime parsePlantDateTime(const QString& text)
{
    const QString t = text.trimmed();
    static const char* formats[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "d/M/yyyy",
                                    "dd/MM/yy"};
    for (const char* f : formats) {
        QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid() && QByteArray(f).contains("yyyy") && d.date().year() < 1000)
            continue; // "18/03/20" is a two-digit year, not the year 20
        if (d.isValid()) {
            // Two-digit years: Qt reads 1900-1999; the plant means this century.
            if (QByteArray(f).endsWith("yy") && !QByteArray(f).endsWith("yyyy") && d.date().year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

// A stored mask has up to three parts: the mask, whether literals are saved ("0" means no), and
// the blank character. "00/00/0000;0;_" becomes the input mask "99/99/9999;_" with saveLiterals
// off.
EditMask convertEditMask(const QString& stored)
{
    EditMask m;
    const QStringList parts = stored.split(u';');
    const QString mask = parts.value(0);
    if (parts.size() > 1)
        m.saveLiterals = parts[1].trimmed() != QLatin1String("0");
    if (parts.size() > 2 && !parts[2].isEmpty())
        m.blank = parts[2][0];
    // Qt's mask characters, which must be escaped when a stored mask uses them literally.
    static const QString qtMeta = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
        case 'L':
            out += u'A';
            break;
        case 'l':
            out += u'a';
            break;
        case 'A':
            out += u'N';
            break;
        case 'a':
            out += u'n';
            break;
        case 'C':
            out += u'X';
            break;
        case 'c':
            out += u'x';
            break;
        // The two notations use 0 and 9 the opposite way round, so the digits are swapped, not
        // copied.
        case '0':
            out += u'9';
            break; // a required digit
        case '9':
            out += u'0';
            break; // an optional digit
        case '#':
            out += u'#';
            break;
        case '>':
            out += u'>';
            break;
        case '<':
            // The pair "<>" ends case conversion, which Qt writes as "!"; both characters are
            // consumed together.
            if (i + 1 < mask.size() && mask[i + 1] == u'>') {
                out += u'!';
                ++i;
            } else {
                out += u'<';
            }
            break;
        case '\\':
            if (i + 1 < mask.size()) {
                out += u'\\';
                out += mask[++i];
            }
            break;
        case '_':
            out += u' ';
            break;
        default:
            // An N, for instance, is plain text in a stored mask but a position in Qt's, so it
            // goes out as "\N".
            if (qtMeta.contains(c))
                out += u'\\';
            out += c;
        }
    }
    // An empty mask stays empty, which Qt takes as no mask; adding the blank part would leave
    // ";_".
    m.inputMask = out.isEmpty() ? QString() : out + u';' + m.blank;
    return m;
}

QString maskedValue(const QString& storedMask, const QString& shownText)
{
    const EditMask m = convertEditMask(storedMask);
    QString text = shownText;
    // Unfilled positions become spaces, which both ways out of this function then discard:
    // trimming at the ends, or the walk below at each position.
    text.replace(m.blank, u' ');
    if (m.saveLiterals)
        return text.trimmed();
    // Keep only the characters typed into mask positions.
    const QString mask = storedMask.split(u';').value(0);
    static const QString slotChars = QStringLiteral("LlAaCc09#");
    QString out;
    qsizetype pos = 0;
    // Mask and text advance together, one shown character per mask position. "00/00/0000;0;_" with
    // "12/05/2024" gives "12052024".
    for (qsizetype i = 0; i < mask.size() && pos < text.size(); ++i) {
        const QChar c = mask[i];
        // Case marks take no room in the shown text, so only the mask moves on.
        if (c == u'>' || c == u'<')
            continue;
        // An escaped literal is two characters in the mask but one in the text; counting it
        // otherwise would shift the positions after it.
        if (c == u'\\') {
            ++i;
            ++pos;
            continue;
        }
        if (slotChars.contains(c) && text[pos] != u' ')
            out += text[pos];
        ++pos;
    }
    return out;
}

} // namespace tulka
