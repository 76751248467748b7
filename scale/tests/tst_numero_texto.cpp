// Numbers as the scale code writes and reads them: weight masks, decimal conversion,
// text positions.

#include "NumeroTexto.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace tulka;

namespace {
// The decimal separator comes first and the thousands separator second, so 12345.6 with three
// decimals reads "12.345,600" with kPlanta. Swapping the two members would still compile.
const FormatoNumerico kPlanta{u',', u'.'};
const FormatoNumerico kPonto{u'.', u','};
} // namespace

// Covers the two directions of number text, values written through masks or plain conversion and
// texts read back as values, plus the cutting of text by position. QtTest runs each slot that has
// a matching _data slot once per row, so a new case usually needs only a new row.
class TesteNumeroTexto : public QObject
{
    Q_OBJECT
private slots:
    void mascaras_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("grouped, three decimals") << "###,##0.000" << 12345.6 << "12.345,600";
        QTest::newRow("grouped, small") << "###,##0.000" << 5.0 << "5,000";
        // The mask has four digit places but the number has seven digits. The extra ones are kept
        // and the grouping continues over them.
        QTest::newRow("millions beyond the places") << "#,##0" << 1234567.0 << "1.234.567";
        // A "#" decimal disappears when it would be a trailing zero, and the separator goes with
        // it when no decimal is left.
        QTest::newRow("optional decimals dropped") << "0.##" << 5.0 << "5";
        QTest::newRow("optional decimals kept") << "0.##" << 5.25 << "5,25";
        // Without a "0" before the separator the integer part of 0.5 is left out altogether.
        QTest::newRow("no integer zero place") << "#.##" << 0.5 << ",5";
        QTest::newRow("padding zeros") << "00000" << 42.0 << "00042";
        // The double nearest to 1.005 lies slightly below it, so rounding the exact binary value
        // would give 1,00. The expected 1,01 requires rounding the decimal digits.
        QTest::newRow("half rounds away from zero") << "0.00" << 1.005 << "1,01";
        // Rounding 9.96 to one decimal carries into a new integer digit, so the number of integer
        // digits is known only after rounding.
        QTest::newRow("rounding carries") << "0.0" << 9.96 << "10,0";
        QTest::newRow("negative") << "#,##0.0" << -1234.5 << "-1.234,5";
        // The sign is decided after rounding: -0.2 becomes 0 and must not print as "-0".
        QTest::newRow("negative rounding to zero has no sign") << "0" << -0.2 << "0";
        QTest::newRow("literal suffix") << "0.00 kg" << 12.5 << "12,50 kg";
        QTest::newRow("quoted literal") << "\"Peso: \"0" << 7.0 << "Peso: 7";
        QTest::newRow("digits spread over literals") << "00-00" << 1234.0 << "12-34";
        // A second section formats the magnitude and brings its own sign marks, so no minus is
        // added: -5 gives "(5)".
        QTest::newRow("negative section") << "0;(0)" << -5.0 << "(5)";
        QTest::newRow("zero section") << "0;-0;zero" << 0.0 << "zero";
        QTest::newRow("empty mask: plain number") << "" << 12.5 << "12,5";
        QTest::newRow("more integer digits than places") << "0" << 123456.0 << "123456";
    }
    void mascaras()
    {
        QFETCH(QString, mascara);
        QFETCH(double, valor);
        QFETCH(QString, esperado);
        QCOMPARE(FormatFloat(mascara, valor, kPlanta).value_or(QStringLiteral("<none>")), esperado);
        // The compiled mask gives the same text as the cached one.
        QCOMPARE(MascaraNumerica(mascara).formata(valor, kPlanta).value_or(QString()), esperado);
    }

    void mascaraNaoFormataInfinito()
    {
        // Infinity and NaN give an empty optional and not a text, so callers have to handle the
        // missing result.
        QVERIFY(!FormatFloat(QStringLiteral("0.0"), std::numeric_limits<double>::infinity(), kPlanta));
        QVERIFY(!FormatFloat(QStringLiteral("0.0"), std::nan(""), kPlanta));
    }

    void leituraDeNumeros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("virgula");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<double>("valor");
        QTest::newRow("digits") << "001234" << true << true << 1234.0;
        QTest::newRow("outer blanks") << "  1234 " << true << true << 1234.0;
        QTest::newRow("decimal comma") << "12,5" << true << true << 12.5;
        // A point is refused under the comma setting. It is neither skipped, which would give 125,
        // nor taken as the decimal separator.
        QTest::newRow("point under comma locale") << "12.5" << true << false << 0.0;
        QTest::newRow("point under point locale") << "12.5" << false << true << 12.5;
        QTest::newRow("sign") << "-12,5" << true << true << -12.5;
        QTest::newRow("exponent") << "1E3" << true << true << 1000.0;
        QTest::newRow("inner blank") << "12 34" << true << false << 0.0;
        QTest::newRow("thousands separator") << "1.234,5" << true << false << 0.0;
        QTest::newRow("empty") << "" << true << false << 0.0;
        QTest::newRow("blanks only") << "   " << true << false << 0.0;
        QTest::newRow("sign only") << "-" << true << false << 0.0;
        // 1E999 is beyond the range of a double and must be refused, not returned as infinity.
        QTest::newRow("overflow") << "1E999" << true << false << 0.0;
        QTest::newRow("letters") << "inf" << true << false << 0.0;
        // The length 4 is passed because the text contains a NUL that would otherwise end it. The
        // literal is split because "\03" would be read as one octal escape.
        QTest::newRow("NUL inside") << QString::fromLatin1("12\0"
                                                           "3",
                                                           4)
                                    << true << false << 0.0;
    }
    void leituraDeNumeros()
    {
        QFETCH(QString, texto);
        QFETCH(bool, virgula);
        QFETCH(bool, valido);
        QFETCH(double, valor);
        const auto lido = textoParaNumero(texto, virgula ? u',' : u'.');
        QCOMPARE(lido.has_value(), valido);
        // The 0.0 in the refused rows is only a filler. The value may be read only when present,
        // and the QCOMPARE above has already left the function if the two disagree.
        if (valido)
            QCOMPARE(*lido, valor);
    }

    void numeroComSeparadores_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("thousands, two decimals") << 12345.678 << 2 << "12.345,68";
        QTest::newRow("no decimals") << 4600.0 << 0 << "4.600";
        QTest::newRow("negative") << -1234.5 << 1 << "-1.234,5";
        // Ten significant digits keep 123456789.1, and the remaining decimal places are filled
        // with zeros to give "100".
        QTest::newRow("ten significant digits") << 123456789.123 << 3 << "123.456.789,100";
        // Twelve integer digits do not fit a precision of 10, and the expected text then has no
        // thousands separators.
        QTest::newRow("more integer digits than precision") << 123456789012.0 << 0 << "123456789012";
        QTest::newRow("zero") << 0.0 << 2 << "0,00";
    }
    void numeroComSeparadores()
    {
        QFETCH(double, valor);
        QFETCH(int, casas);
        QFETCH(QString, esperado);
        QCOMPARE(FloatToStrFNumero(valor, 10, casas, kPlanta), esperado);
    }

    void textoSimples()
    {
        QCOMPARE(FloatToStr(12.5, kPonto), QStringLiteral("12.5"));
        QCOMPARE(FloatToStr(-0.001, kPlanta), QStringLiteral("-0,001"));
        QCOMPARE(FloatToStr(1e20, kPlanta), QStringLiteral("1E20"));
        // The sum is really 0.30000000000000004. The expected "0.3" shows that fewer than 17
        // significant digits are written.
        QCOMPARE(FloatToStr(0.1 + 0.2, kPonto), QStringLiteral("0.3"));
    }

    void posicoes_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<QString>("esperado");
        // Positions count from 1, so index 2 with a count of 3 takes "bcd" out of "abcdef".
        QTest::newRow("middle") << 2 << 3 << "bcd";
        QTest::newRow("runs past the end") << 4 << 10 << "def";
        QTest::newRow("starts past the end") << 7 << 2 << "";
        // An index below 1 is moved to the first character without shortening the count: 0 and 2
        // give "ab", not "a".
        QTest::newRow("starts before the text") << 0 << 2 << "ab";
        QTest::newRow("negative count") << 2 << -1 << "";
    }
    void posicoes()
    {
        QFETCH(int, indice);
        QFETCH(int, quantidade);
        QFETCH(QString, esperado);
        QCOMPARE(copia(u"abcdef", indice, quantidade).toString(), esperado);
    }
};

QTEST_GUILESS_MAIN(TesteNumeroTexto)
#include "tst_numero_texto.moc"
