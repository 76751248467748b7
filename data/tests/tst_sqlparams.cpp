/*
 * Checks two pieces of text work that need no connection: turning SQL with :name parameters into
 * PostgreSQL's $n form, and writing a double as parameter text. The two share no state. Each is a
 * pair of slots: the _data slot fills a table, and Qt Test runs the slot of the same base name
 * once per row, where QFETCH reads the columns by name. A new case is therefore a new row.
 */
#include "Database.h"
#include "SqlParams.h"

#include <QTest>
#include <limits>

using namespace tulka;

class TestSqlParams : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The names column is in placeholder order: entry 0 belongs to $1, entry 1 to $2.
    void rewrite_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain") << "select * from t where a = :A and b = :b"
                               << "select * from t where a = $1 and b = $2" << QStringList{"A", "b"};
        // A repeated name shares one number and one list entry whatever its case. The spelling met
        // first, ID, is the one listed.
        QTest::newRow("same name twice, any case") << "where a = :ID or b = :id"
                                                   << "where a = $1 or b = $1" << QStringList{"ID"};
        QTest::newRow("quoted text") << "select ':x', a from t where b = :y"
                                     << "select ':x', a from t where b = $1" << QStringList{"y"};
        QTest::newRow("doubled quote") << "select 'it''s :x' || :y"
                                       << "select 'it''s :x' || $1" << QStringList{"y"};
        QTest::newRow("quoted identifier") << "select a \"Hora :x\" from t where c = :c"
                                           << "select a \"Hora :x\" from t where c = $1" << QStringList{"c"};
        QTest::newRow("line comment") << "select 1 -- :x\nwhere a = :a"
                                      << "select 1 -- :x\nwhere a = $1" << QStringList{"a"};
        QTest::newRow("block comment, nested") << "/* a /* :x */ :y */ select :z"
                                               << "/* a /* :x */ :y */ select $1" << QStringList{"z"};
        QTest::newRow("marker lines stay")
            << "where 1=1\n/* Clausula WHERE */\n/* Clausula ORDER BY */\norder by 1"
            << "where 1=1\n/* Clausula WHERE */\n/* Clausula ORDER BY */\norder by 1" << QStringList{};
        QTest::newRow("dollar quoted body") << "do $$ begin x := :a; end $$; select :b"
                                            << "do $$ begin x := :a; end $$; select $1" << QStringList{"b"};
        // The $$ in the middle does not match the opening tag $f$, so the body runs on to the
        // second $f$ and :a stays text.
        QTest::newRow("tagged dollar quote") << "select $f$ :a $$ $f$, :b"
                                             << "select $f$ :a $$ $f$, $1" << QStringList{"b"};
        QTest::newRow("cast") << "select :d::date, a::text"
                              << "select $1::date, a::text" << QStringList{"d"};
        QTest::newRow("numeric name") << "select f(:1) mensagem"
                                      << "select f($1) mensagem" << QStringList{"1"};
        // A name in double quotes may hold spaces and accents. The quotes are not part of the
        // listed name.
        QTest::newRow("caption as name")
            << "update t set a = :\"Número Recebimento\" where id = :OLD_ID"
            << "update t set a = $1 where id = $2" << QStringList{"Número Recebimento", "OLD_ID"};
        QTest::newRow("positional left alone") << "select $1, :a"
                                               << "select $1, $1" << QStringList{"a"};
        // After the C++ escapes the SQL reads E'\':x'. The backslash keeps the second quote from
        // closing the literal, so :x is text and y gets $1.
        QTest::newRow("escape string") << "select E'\\':x', :y"
                                       << "select E'\\':x', $1" << QStringList{"y"};
        // Without a closing quote the rest counts as text and comes back unchanged, with no error.
        QTest::newRow("unterminated quote") << "select ':x"
                                            << "select ':x" << QStringList{};
        QTest::newRow("time literal colon") << "select '10:30', x from t"
                                            << "select '10:30', x from t" << QStringList{};
    }
    void rewrite()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        const ParsedStatement p = parseNamedParameters(sql);
        QCOMPARE(p.text, expected);
        QCOMPARE(p.names, names);
    }

    // Numbers on the wire: whole ones without a fraction, fractions as the decimal that was
    // typed (the shortest text of the double, never its 17 binary digits); values no 64-bit
    // integer holds, infinities and NaN are written as the server reads them.
    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("whole") << 42.0 << QByteArray("42");
        QTest::newRow("negative whole") << -7.0 << QByteArray("-7");
        QTest::newRow("fraction") << 10.5 << QByteArray("10.5");
        QTest::newRow("a third of a cent") << 0.015 << QByteArray("0.015");
        QTest::newRow("money") << 1234.56 << QByteArray("1234.56");
        QTest::newRow("a sum keeps its own digits") << 0.1 + 0.2 << QByteArray("0.30000000000000004");
        // 1e19 has no fraction but lies above 9223372036854775807, the largest signed 64-bit
        // integer, so it cannot be written by way of one.
        QTest::newRow("beyond 64 bits") << 1e19 << QByteArray("1e+19");
        QTest::newRow("far beyond") << -9.5e300 << QByteArray("-9.5e+300");
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QByteArray("Infinity");
        QTest::newRow("minus infinity")
            << -std::numeric_limits<double>::infinity() << QByteArray("-Infinity");
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QByteArray("NaN");
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        // Comparing bytes tells 42 from 42.0 and lets the NaN row pass, since a NaN is unequal
        // even to itself.
        QCOMPARE(Database::parameterText(QVariant(value)), text);
    }
};

QTEST_APPLESS_MAIN(TestSqlParams)
#include "tst_sqlparams.moc"
