// Frames of the "TOLEDO" and "LIDER" models read into a TPesagem.

#include "LeStringBalanca.h"

#include <QTest>

using namespace tulka;

namespace {

// Codes 2 and 3 must match the CaracterInicio and CaracterFim values set in toledo() and lider().
// A frame built with other characters would not be found by the reader.
const QString STX = QStringLiteral("\x02");
const QString ETX = QStringLiteral("\x03");

// STX, status, weight (6), tare (6), CR: the layout the simulator sends.
TParametrizacaoPeriferico toledo()
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.Balanca = QStringLiteral("TOLEDO");
    // The frame limits are character codes: 2 is STX and 13 is the carriage return that
    // quadroToledo() appends.
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    // Positions count from the start character, so 1 is the status right after STX and 2 is the
    // first weight digit. In STX E 012345 000000 CR the field of six from position 2 is "012345".
    p.PosicoesInicioEstab = 1;
    p.CaracterEstab = QStringLiteral("E");
    p.PosicoesInicioPeso = 2;
    p.TamanhoString = 6;
    // Zero asks for no agreeing readings, so a single frame already sets EstabilizadoSistema.
    // leiturasConcordantes() overrides it to test the counting.
    p.QuantidadeVerificacaoPeso = 0;
    return p;
}

// Starts from toledo() and changes only what differs, so the start character, the "E" mark and the
// zero verification count are shared. A change in toledo() reaches these tests too.
TParametrizacaoPeriferico lider()
{
    TParametrizacaoPeriferico p = toledo();
    p.Balanca = QStringLiteral("LIDER");
    p.CaracterFim = 3;
    // Here the weight comes first: positions 1 to 7 hold a field such as " 002500", position 8
    // holds the stability character and ETX closes the frame.
    p.PosicoesInicioPeso = 1;
    p.TamanhoString = 7;
    p.PosicoesInicioEstab = 8;
    return p;
}

QString quadroToledo(const QString& peso, QChar status = u'E')
{
    return STX + status + peso + QStringLiteral("000000\r");
}

} // namespace

// Each test feeds raw text to LeStringBalanca() with a layout from toledo() or lider() and then
// checks the TPesagem it updates. That record carries state from call to call (weight, agreement
// count, unread text), so the order of calls within a test matters, and tests are kept apart by
// each declaring its own record.
class TesteLeStringBalanca : public QObject
{
    Q_OBJECT
private slots:
    void quadroToledoEstavel()
    {
        TPesagem l;
        TParametrizacaoPeriferico p = toledo();
        // The mask affects only the display text: Peso stays 12345 while PesoTela becomes
        // "12.345".
        p.MascaraStringPeso = QStringLiteral("###,##0");
        LeStringBalanca(l, p, quadroToledo(QStringLiteral("012345")));
        QVERIFY(l.LeuString);
        QCOMPARE(l.Peso, 12345.0);
        QCOMPARE(l.PesoTela, QStringLiteral("12.345"));
        QVERIFY(l.EstabilizadoModulo);
        QVERIFY(l.EstabilizadoSistema); // no agreeing readings asked for
        // A frame that was read is removed from StringLida, so it cannot be read a second time by
        // the next call.
        QVERIFY(l.StringLida.isEmpty());

        // The same record is reused on purpose: a status other than "E" must clear the
        // EstabilizadoModulo left true by the first frame, while the weight is still read.
        LeStringBalanca(l, p, quadroToledo(QStringLiteral("012345"), u'M'));
        QVERIFY(l.LeuString);
        QVERIFY(!l.EstabilizadoModulo);
    }

    // Noise, a frame, noise, a second frame and a lone trailing character: the second
    // frame is read. Its stability character is looked up in the received text, so it
    // does not line up here.
    void liderLeOUltimoQuadro()
    {
        TPesagem l;
        const QString recebido = QStringLiteral("ab") + STX + QStringLiteral(" 001000E") + ETX +
                                 QStringLiteral("cd") + STX + QStringLiteral(" 002000E") + ETX + STX;
        LeStringBalanca(l, lider(), recebido);
        QVERIFY(l.LeuString);
        QCOMPARE(l.Peso, 2000.0);
        QVERIFY(!l.EstabilizadoModulo);
        QVERIFY(l.StringLida.isEmpty());

        // With STX as the first character, position 8 falls on the "E", so the same record now
        // turns stable.
        LeStringBalanca(l, lider(), STX + QStringLiteral(" 002500E") + ETX);
        QCOMPARE(l.Peso, 2500.0);
        QVERIFY(l.EstabilizadoModulo);
    }

    void extraiUltimoPacote_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("one frame") << "x<12>y"
                                   << "<12>";
        QTest::newRow("last of two") << "<1>zz<2>"
                                     << "<2>";
        // The leading end character has no start before it, so it must not be paired with the
        // later start.
        QTest::newRow("end before the first start") << ">x<3>"
                                                    << "<3>";
        // An unfinished frame at the end does not hide the complete one before it.
        QTest::newRow("unfinished last frame") << "<1><2"
                                               << "<1>";
        // The packet runs from the first start to the end character. PacketSplitter follows
        // another rule: there a new start discards the unfinished frame.
        QTest::newRow("nested start keeps the first") << "<1<2>"
                                                      << "<1<2>";
        QTest::newRow("none") << "abc"
                              << "";
        QTest::newRow("only an end") << "abc>"
                                     << "";
    }
    void extraiUltimoPacote()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(ExtraiUltimoPacote(QStringLiteral("<"), QStringLiteral(">"), texto), esperado);
    }

    void somenteNumeros()
    {
        // Sign, comma, blank and letters all drop out, so the result is a run of digits and not a
        // value: "-0012,5 kg" gives "00125".
        QCOMPARE(SomenteNumeros(u"-0012,5 kg"), QStringLiteral("00125"));
        QCOMPARE(SomenteNumeros(u"abc"), QString());
    }

    // Without the start character positions count from 0 in the accumulated text.
    void toledoSemCaracterDeInicio()
    {
        TPesagem l;
        LeStringBalanca(l, toledo(), QStringLiteral("E001234000000\r"));
        QVERIFY(l.LeuString);
        QCOMPARE(l.Peso, 1234.0);
        QVERIFY(l.EstabilizadoModulo);
    }

    void campoComSinalEVirgula()
    {
        TPesagem l;
        TParametrizacaoPeriferico p = toledo();
        // Seven characters from position 2 take in the whole of "-0012,5". With one decimal place
        // the expected weight is 12.5, so the sign in the field does not reach Peso.
        p.TamanhoString = 7;
        p.NumeroDecimais = 1;
        LeStringBalanca(l, p, STX + QStringLiteral("E-0012,5\r"));
        QVERIFY(l.LeuString);
        QCOMPARE(l.Peso, 12.5);
    }

    // Tolerance 5, three agreeing readings wanted: 100, 103, 99, 104 agree from the
    // second on; a 0 resets the count.
    void leiturasConcordantes()
    {
        TPesagem l;
        TParametrizacaoPeriferico p = toledo();
        p.QuantidadeVerificacaoPeso = 3;
        p.VariacaoVerificacaoPeso = 5;
        // The steps depend on each other, since one record runs through the whole table. The first
        // reading has no agreeing predecessor, so three agreeing readings need four frames. After
        // the 0, the reading of 2 counts as 1 because it lies within 5 of it.
        const struct
        {
            const char* peso;
            int identicas;
            bool estavel;
        } passos[] = {{"000100", 0, false}, {"000103", 1, false}, {"000099", 2, false},
                      {"000104", 3, true},  {"000000", 0, false}, {"000002", 1, false}};
        for (const auto& passo : passos) {
            LeStringBalanca(l, p, quadroToledo(QString::fromLatin1(passo.peso)));
            QCOMPARE(l.LeiturasIdenticas, passo.identicas);
            QCOMPARE(l.EstabilizadoSistema, passo.estavel);
        }
    }

    void quadroEmDuasPartes()
    {
        TPesagem l;
        TParametrizacaoPeriferico p = toledo();
        // With the buffer flag the first piece waits in StringLida and the second is appended to
        // it: "E0012" and "34000000" join into the weight field "001234".
        p.ArmazenaBuffer = true;
        LeStringBalanca(l, p, STX + QStringLiteral("E0012"));
        QVERIFY(!l.LeuString);
        QCOMPARE(l.StringLida, STX + QStringLiteral("E0012"));
        LeStringBalanca(l, p, QStringLiteral("34000000\r"));
        QVERIFY(l.LeuString);
        QCOMPARE(l.Peso, 1234.0);
        QVERIFY(l.StringLida.isEmpty());

        // Without the buffer flag each call replaces what was received before.
        p.ArmazenaBuffer = false;
        LeStringBalanca(l, p, STX + QStringLiteral("E0099"));
        QCOMPARE(l.StringLida, STX + QStringLiteral("E0099"));
        LeStringBalanca(l, p, STX + QStringLiteral("E0077"));
        QCOMPARE(l.StringLida, STX + QStringLiteral("E0077"));
        // Unfinished frames leave the last weight in place, so 1234 from the buffered reading is
        // still there.
        QCOMPARE(l.Peso, 1234.0);
    }

    // Unreadable fields, unknown models, noise and floods: no weight taken, nothing
    // crashes, memory stays bounded.
    void entradasRuins_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<bool>("armazena");
        QTest::addColumn<QString>("recebido");
        // The expected weight also selects the checks in entradasRuins(): 500 means nothing was
        // read and the record is untouched, 0 means a field was found but had no digits, and
        // another value is a weight really read.
        QTest::addColumn<double>("pesoDepois");
        QTest::newRow("letters in the weight field: weight 0, count reset")
            << "TOLEDO" << false << quadroToledo(QStringLiteral("ABCDEF")) << 0.0;
        QTest::newRow("no end character") << "TOLEDO" << false << STX + QStringLiteral("E001234") << 500.0;
        QTest::newRow("end before start")
            << "TOLEDO" << false << QStringLiteral("\r") + STX + "E001234" << 500.0;
        QTest::newRow("other model") << "FILIZOLA" << false << quadroToledo(QStringLiteral("001234"))
                                     << 500.0;
        // Setting the top bit turns STX from 0x02 into 0x82 and CR from 0x0d into 0x8d. Neither
        // limit matches, so the text holds no frame.
        QTest::newRow("every byte with the parity bit set")
            << "TOLEDO" << false << QString::fromLatin1(QByteArray("\x82\xc5\xb0\xb0\xb1\xb2\xb3\xb4\x8d"))
            << 500.0;
        // A NUL does not end the text: the six-character field is 0, NUL, 1234, and its digits
        // give 1234.
        QTest::newRow("NUL bytes in the field")
            << "TOLEDO" << false << STX + QStringLiteral("E0") + QChar(0) + QStringLiteral("1234\r")
            << 1234.0;
        QTest::newRow("flood without a frame, buffered")
            << "TOLEDO" << true << QString(100000, u'x') << 500.0;
        QTest::newRow("flood of starts, buffered") << "LIDER" << true << QString(100000, QChar(2)) << 500.0;
    }
    void entradasRuins()
    {
        QFETCH(QString, modelo);
        QFETCH(bool, armazena);
        QFETCH(QString, recebido);
        QFETCH(double, pesoDepois);
        TParametrizacaoPeriferico p = modelo == QLatin1String("LIDER") ? lider() : toledo();
        // Only LIDER has a layout of its own here. FILIZOLA keeps the toledo() layout with a
        // well-formed frame, so the model name alone makes the reader ignore it.
        p.Balanca = modelo;
        p.ArmazenaBuffer = armazena;
        TPesagem l; // as left by an earlier reading of 500
        // The values 500 and 4 are not the results of a new reading in any row, so finding them
        // afterwards shows that the call changed nothing.
        l.Peso = 500;
        l.LeiturasIdenticas = 4;
        // Repeating the call lets buffered text build up: the flood rows push 300000 characters
        // through one record before its size is checked.
        for (int i = 0; i < 3; ++i)
            LeStringBalanca(l, p, recebido);
        QCOMPARE(l.Peso, pesoDepois);
        QVERIFY(l.StringLida.size() <= kLimiteStringLida);
        if (pesoDepois == 500.0) {
            QVERIFY(!l.LeuString);
            QCOMPARE(l.LeiturasIdenticas, 4);
        } else if (pesoDepois == 0.0) {
            QVERIFY(!l.LeuString);
            QCOMPARE(l.LeiturasIdenticas, 0);
        }
    }
};

QTEST_GUILESS_MAIN(TesteLeStringBalanca)
#include "tst_lestringbalanca.moc"
