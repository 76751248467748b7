#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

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
