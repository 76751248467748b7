#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

namespace tulka {

// The plant's locale (pt-BR: "1.234,50", "dd/mm/yyyy") for every number and date
// the module shows or parses, whatever the machine's own locale is.
const QLocale& plantLocale();

// Display formats in the ERP's format notation ("#,0", "##,###,##0.00", "0.000 kg",
// "positive;negative;zero") applied to a number in the plant's locale.
QString formatFloat(const QString& format, double value);
// The number in the plant's locale without a format: shortest form, decimal comma.
QString plainNumberText(double value);
// Parses a number typed in the plant's locale ("1.234,5" or "1234,5"); also accepts
// a plain "1234.5". ok is false for anything else.
double parsePlantNumber(const QString& text, bool* ok);

// The number as a decimal text ("1234.57", a point, no grouping) with `decimals` decimals,
// rounded half away from zero on its shortest decimal form: 0,015 is what was typed, so it
// becomes 0,02 (the double's binary value, 0.01499..., would give 0,01). Every figure the
// module shows, stores or compares with a fixed number of decimals is rounded this one way.
QString decimalText(double value, int decimals);
// The same value as a number: the double nearest to decimalText.
double roundDecimal(double value, int decimals);
// A number pasted from elsewhere (a spreadsheet, a report, an e-mail): read as the plant reads
// it ("1.234,56", "1234,56", "1.234") and, when that reading fails, by the other convention
// ("1,234.56", "1234.56"). Blanks, a leading "+" and "R$" are ignored; digits must group by
// three where a grouping separator is used. Nothing when the text is no number ("12abc").
std::optional<double> readPastedNumber(const QString& text);
// The shortest decimal text that reads back as the same double ("0.015", "1e+20"): what a
// number is sent to the server as, so the server stores the decimal the user typed.
QByteArray shortestDecimal(double value);

// Date-time display formats of the ERP's notation ("dd/mm/yyyy hh:nn") turned
// into Qt's (minutes are "nn", or "mm" right after hours).
QString qtDateTimeFormat(const QString& erpFormat);
QString formatDateTime(const QString& erpFormat, const QDateTime& value);
// The default text of a date-time: "dd/mm/yyyy", with the time when it is not midnight.
QString plainDateTimeText(const QDateTime& value);
// Parses "dd/mm/yyyy" or "dd/mm/yyyy hh:nn[:ss]"; an invalid QDateTime when it is not a date.
QDateTime parsePlantDateTime(const QString& text);

// A stored mask in the ERP's notation ("LLL 0A00;1;_", "999.999.999-99;1;_").
struct EditMask
{
    QString inputMask; // for QLineEdit::setInputMask
    bool saveLiterals = true;
    QChar blank = u'_';
};
EditMask convertEditMask(const QString& storedMask);
// The value to store from what a masked edit shows: literals dropped when the mask says so.
QString maskedValue(const QString& storedMask, const QString& shownText);

} // namespace tulka
