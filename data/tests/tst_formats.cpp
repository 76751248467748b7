/*
 * Pins down how numbers, dates and edit masks turn into the plant's text and back, with a comma
 * for decimals and a point for thousands. Most checks come in pairs: a slot ending in _data fills
 * a table, and QTest runs the slot of the same name once for each row, where QFETCH picks the
 * cells by column name. No state passes between the tests, so their order does not matter.
 */
#include "Formats.h"

#include <QTest>

using namespace tulka;

class TestFormats : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void number_data()
    {
        // Cells are streamed in column order and must have exactly the column's type, which is why
        // whole values are written as 1234567.0: an int here stops the run.
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("thousands") << "#,0" << 1234567.0 << "1.234.567";
        QTest::newRow("thousands rounds") << "#,0" << 1234.5 << "1.235";
        QTest::newRow("money") << "##,###,##0.00" << 1234.5 << "1.234,50";
        QTest::newRow("money small") << "##,###,##0.00" << 0.5 << "0,50";
        QTest::newRow("negative") << "#,0.00" << -1234.5 << "-1.234,50";
        QTest::newRow("optional decimals") << "0.##" << 2.5 << "2,5";
        // A # after the point drops a zero digit, and with no decimals left the comma goes too:
        // 2,5 but 2.
        QTest::newRow("optional decimals whole") << "0.##" << 2.0 << "2";
        QTest::newRow("weight suffix") << "#,0 kg" << 15230.0 << "15.230 kg";
        QTest::newRow("no format") << "" << 2.5 << "2,5";
        QTest::newRow("no format integer") << "" << 10.0 << "10";
        // Sections split by semicolons serve positive, negative and zero values in turn. The
        // negative one supplies its own sign, here the brackets, so -5 gives (5) without a minus.
        QTest::newRow("sections negative") << "#,0;(#,0)" << -5.0 << "(5)";
        QTest::newRow("sections zero") << "#,0;-#,0;-" << 0.0 << "-";
        QTest::newRow("hours") << "0.00" << 2.3 << "2,30";
        QTest::newRow("empty integer part") << "#.00" << 0.25 << ",25";
    }
    void number()
    {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(formatFloat(format, value), expected);
    }

    // One rounding for every figure with fixed decimals: half away from zero, on the decimal the
    // number was typed as (0,015 is not the binary 0.01499...).
    void oneRounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("a typed half cent") << 0.015 << 2 << "0.02";
        QTest::newRow("2,675") << 2.675 << 2 << "2.68";
        QTest::newRow("1,005") << 1.005 << 2 << "1.01";
        QTest::newRow("the carry runs on") << 9.995 << 2 << "10.00";
        QTest::newRow("negative half") << -0.005 << 2 << "-0.01";
        // The sign goes when the rounded figure is zero. Only the text comparison can tell, since
        // -0.0 equals 0.0 as a double.
        QTest::newRow("no minus zero") << -0.004 << 2 << "0.00";
        QTest::newRow("below half") << 0.0149 << 2 << "0.01";
        QTest::newRow("whole") << 1234.5 << 0 << "1235";
        QTest::newRow("more decimals than typed") << 1.5 << 4 << "1.5000";
        QTest::newRow("large") << 123456789012.345 << 2 << "123456789012.35";
    }
    void oneRounding()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(decimalText(value, decimals), text);
        QCOMPARE(roundDecimal(value, decimals), text.toDouble());
        // What a grid or a ticket shows is the same figure.
        QString shown = text;
        shown.replace(u'.', u',');
        // Two decimals build the pattern 0.00 and none build 0, without a bare point. Neither has
        // a comma, so thousands stay ungrouped and swapping the point is enough to get the
        // expected text.
        QCOMPARE(formatFloat(decimals ? "0." + QString(decimals, u'0') : "0", value), shown);
    }

    // A number pasted from a spreadsheet or an e-mail: as the plant reads it, else by the other
    // convention when that is the only reading; anything else is no number.
    void pastedNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("plant's decimal comma") << "1234,56" << true << 1234.56;
        QTest::newRow("plant's grouping") << "1.234,56" << true << 1234.56;
        // Fits both conventions, and the plant's reading wins: 1234, not 1.234. The next row has
        // two digits after the point, which cannot be a group, so there it is a decimal point.
        QTest::newRow("plant's grouping alone") << "1.234" << true << 1234.0;
        QTest::newRow("decimal point") << "1234.56" << true << 1234.56;
        QTest::newRow("other grouping") << "1,234.56" << true << 1234.56;
        QTest::newRow("other grouping alone") << "1,234,567" << true << 1234567.0;
        QTest::newRow("blanks, sign and currency") << " R$ -1.234,50 " << true << -1234.5;
        QTest::newRow("a sub-cent value") << "0,015" << true << 0.015;
        QTest::newRow("just the decimals") << ",5" << true << 0.5;
        QTest::newRow("letters after digits") << "12abc" << false << 0.0;
        QTest::newRow("two decimal commas") << "1,2,3" << false << 0.0;
        QTest::newRow("grouping by two") << "12.34.56" << false << 0.0;
        QTest::newRow("separators mixed up") << "1.234.56,7.8" << false << 0.0;
        QTest::newRow("nothing") << "  " << false << 0.0;
        QTest::newRow("a sign alone") << "-" << false << 0.0;
    }
    void pastedNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const std::optional<double> read = readPastedNumber(text);
        QCOMPARE(read.has_value(), ok);
        // The 0.0 in the refused rows is only filler: an empty optional must not be dereferenced.
        if (ok)
            QCOMPARE(*read, value);
    }

    // parsePlantNumber reports failure through a flag and returns 0, so here the 0.0 of a refused
    // row is really compared.
    void parseNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "1234,5" << true << 1234.5;
        QTest::newRow("grouped") << "1.234,5" << true << 1234.5;
        QTest::newRow("dot") << "1234.5" << true << 1234.5;
        QTest::newRow("letters") << "12a" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }
    void parseNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // Starts true so that a refused row passes only if the parser writes false itself.
        bool good = true;
        QCOMPARE(parsePlantNumber(text, &good), value);
        QCOMPARE(good, ok);
    }

    void dateFormats_data()
    {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("expected");
        QTest::newRow("date") << "dd/mm/yyyy"
                              << "18/03/2026";
        // The same mm means month after dd and minutes after hh; with month 3 and minute 5 a
        // mix-up would show as 07:03.
        QTest::newRow("minutes after hours") << "dd/mm/yyyy hh:mm"
                                             << "18/03/2026 07:05";
        QTest::newRow("nn minutes") << "dd/mm/yy hh:nn:ss"
                                    << "18/03/26 07:05:09";
    }
    void dateFormats()
    {
        QFETCH(QString, original);
        QFETCH(QString, expected);
        QCOMPARE(formatDateTime(original, QDateTime(QDate(2026, 3, 18), QTime(7, 5, 9))), expected);
    }

    void parseDate()
    {
        QCOMPARE(parsePlantDateTime("18/03/2026"), QDateTime(QDate(2026, 3, 18), QTime(0, 0)));
        QCOMPARE(parsePlantDateTime("18/03/2026 07:05"), QDateTime(QDate(2026, 3, 18), QTime(7, 5)));
        QVERIFY(!parsePlantDateTime("31/02/2026").isValid());
        QCOMPARE(parsePlantDateTime("18/03/20").date(), QDate(2020, 3, 18));
        QVERIFY(!parsePlantDateTime("amanhã").isValid());
        // Midnight counts as no time of day, so the text is the date alone.
        QCOMPARE(plainDateTimeText(QDateTime(QDate(2026, 3, 18), QTime(0, 0))), QString("18/03/2026"));
    }

    // An original mask has three parts: the pattern, 1 or 0 for storing literals with the value or
    // not, and the blank character.
    void editMask_data()
    {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("inputMask");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        // The digit codes trade places: a 0 in the original becomes Qt's required digit 9, and a 9
        // becomes Qt's optional 0, as the next row shows. L turns into A, and A into N.
        QTest::newRow("plate") << "LLL 0A00;1;_"
                               << "AAA 9N99;_"
                               << "ABC 1D23"
                               << "ABC 1D23";
        QTest::newRow("cpf without literals") << "999.999.999-99;0;_"
                                              << "000.000.000-00;_"
                                              << "123.456.789-09"
                                              << "12345678909";
        QTest::newRow("upper case") << ">LLL;1;_"
                                    << ">AAA;_"
                                    << "ABC"
                                    << "ABC";
        // H is a mask code in Qt (a hexadecimal digit), so as a literal it needs a backslash,
        // written double in C++.
        QTest::newRow("qt meta literal escaped") << "0H0;1;_"
                                                 << "9\\H9;_"
                                                 << "1H2"
                                                 << "1H2";
    }
    void editMask()
    {
        QFETCH(QString, original);
        QFETCH(QString, inputMask);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QCOMPARE(convertEditMask(original).inputMask, inputMask);
        // Takes the original mask, since the converted one no longer says whether literals are
        // stored: with 0, 123.456.789-09 becomes 12345678909.
        QCOMPARE(maskedValue(original, shown), stored);
    }
};

QTEST_APPLESS_MAIN(TestFormats)
#include "tst_formats.moc"
