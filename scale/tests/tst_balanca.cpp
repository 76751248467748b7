// The routine "G" interpreter: packets in, weight and verdict out, packet by packet.

#include "Balanca.h"
#include "NumeroTexto.h"

#include <QTest>

using namespace tulka;

namespace {

// Settings of one row, copied into a fresh interpreter by sequencias(). The defaults fit the
// packets of g(), so a row changes only the fields it is about.
struct Configuracao
{
    // 1 takes the verdict from the stability character and 0 from counting equal weights; the row
    // with 2 expects no stable reading at all.
    std::int16_t utiliza = 1;
    // Repeats needed after the first reading, so 3 means four equal packets. With 0, counting
    // gives no stable verdict.
    std::int16_t verificacoes = 0;
    std::int16_t casas = 0;
    // Counted from 1: in "ST,GS, 001234kg" position 7 is the blank after the second comma, and
    // seven characters from there give " 001234".
    std::int16_t posicaoPeso = 7;
    std::int16_t tamanhoPeso = 7;
    // 0 accepts packets of any length. Otherwise shorter packets are refused and longer ones cut.
    std::int16_t tamanhoBuffer = 0;
    std::int16_t formaEnvio = 0;
    std::int16_t protocolo = 0;
    bool prt1 = false;
};

// One packet and what the interpreter shows after it.
struct Passo
{
    // The three values below are the state after this packet, not what the packet itself carries:
    // a refused packet leaves the earlier weight and verdict standing, with processada false.
    QString pacote;
    double peso;
    bool estavel;
    bool processada;
};

} // namespace

// QFETCH and addColumn carry these types through Qt's meta-type system. The macro specializes a
// global template, so it must stay outside the namespace; QList<Passo> then needs no declaration
// of its own.
Q_DECLARE_METATYPE(Configuracao)
Q_DECLARE_METATYPE(Passo)

namespace {

// Positional packets as the simulator's "g" model sends them: "ST,GS, 001234kg".
QString g(const char* status, const char* peso)
{
    // peso must have seven characters, the first a blank or a sign, to fill the default weight
    // field exactly and leave "kg" outside it.
    return QStringLiteral("%1,GS,%2kg\r\n").arg(QLatin1String(status), QLatin1String(peso));
}

// The stability character has no say in this mode, so rows built on it may send ST and still
// expect an unstable reading.
Configuracao contando(std::int16_t verificacoes)
{
    Configuracao c;
    c.utiliza = 0;
    c.verificacoes = verificacoes;
    return c;
}

// Keeps utiliza at 1, yet these bracketed packets have no status field: a U before the digits
// marks motion, and its absence means stable.
Configuracao protocolo2()
{
    Configuracao c;
    c.protocolo = 2;
    return c;
}

} // namespace

class TesteBalanca : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every row. The decimal mark comes first and the thousands mark second, which is
    // what makes "01.234,56" read as 1234.56.
    void initTestCase() { defineFormatoNumerico({u',', u'.'}); }

    void sequencias_data()
    {
        QTest::addColumn<Configuracao>("c");
        QTest::addColumn<QList<Passo>>("passos");

        QTest::newRow("indicator: stable exactly when the character matches")
            << Configuracao{}
            << QList<Passo>{{g("ST", " 001234"), 1234, true, true},
                            {g("US", " 001240"), 1240, false, true},
                            {g("ST", " 001240"), 1240, true, true}};
        // The first 500 starts the count and three repeats complete it. 501 starts over, so its
        // second packet has only one repeat and stays unstable.
        QTest::newRow("three checks: four equal packets, stable on the fourth")
            << contando(3)
            << QList<Passo>{{g("US", " 000500"), 500, false, true}, {g("US", " 000500"), 500, false, true},
                            {g("US", " 000500"), 500, false, true}, {g("US", " 000500"), 500, true, true},
                            {g("US", " 000501"), 501, false, true}, {g("US", " 000501"), 501, false, true}};
        QTest::newRow("counting without checks: never stable")
            << contando(0)
            << QList<Passo>{{g("ST", " 000500"), 500, false, true},
                            {g("ST", " 000500"), 500, false, true},
                            {g("ST", " 000500"), 500, false, true}};
        // Counting with 0 checks would leave these readings unstable, and so would the US status,
        // so a stable verdict can only come from the prt1 flag.
        Configuracao prt1 = contando(0);
        prt1.prt1 = true;
        QTest::newRow("protocol 1: every reading stable")
            << prt1
            << QList<Passo>{{g("US", " 000500"), 500, true, true}, {g("US", " 000700"), 700, true, true}};
        // One check and two equal ST packets would be stable under either known mode, so the
        // expected false shows that neither rule is applied.
        Configuracao outroModo = contando(1);
        outroModo.utiliza = 2;
        QTest::newRow("unknown stability mode: never stable")
            << outroModo
            << QList<Passo>{{g("ST", " 000500"), 500, false, true}, {g("ST", " 000500"), 500, false, true}};
        // -000700 is not taken, and the 500 that stands in for it counts as an equal reading: two
        // such packets are the two repeats asked for.
        QTest::newRow("minus sign: previous weight, and it counts as a repeat")
            << contando(2)
            << QList<Passo>{{g("US", " 000500"), 500, false, true},
                            {g("US", "-000700"), 500, false, true},
                            {g("US", "-000700"), 500, true, true}};
        // Only the weight falls back to 500. The verdict still follows this packet's own status,
        // so US turns it unstable.
        QTest::newRow("letter in the field: previous weight")
            << Configuracao{}
            << QList<Passo>{{g("ST", " 000500"), 500, true, true}, {g("US", " 00A700"), 500, false, true}};
        // The field grows to nine characters because "01.234,56" has nine, both marks included.
        Configuracao marcas;
        marcas.casas = 2;
        marcas.tamanhoPeso = 9;
        QTest::newRow("thousands and decimal marks read as digits")
            << marcas << QList<Passo>{{QStringLiteral("ST,GS,01.234,56kg\r\n"), 1234.56, true, true}};
        // Nine characters are asked for but only eight follow position 7, so the first packet also
        // shows that a field cut off by the packet's end is still read.
        Configuracao pontoRestante;
        pontoRestante.tamanhoPeso = 9;
        QTest::newRow("a second point under the decimal comma: previous weight")
            << pontoRestante
            << QList<Passo>{{QStringLiteral("ST,GS,  000500"), 500, true, true},
                            {QStringLiteral("ST,GS,1.234.56"), 500, true, true}};
        // The first packet is 17 characters plus 13 blanks, exactly 30. The second has 25 and
        // changes nothing, not even the verdict its US would give. The third has 40 and loses its
        // tail, which lies past the weight field.
        Configuracao buffer30;
        buffer30.tamanhoBuffer = 30;
        buffer30.tamanhoPeso = 7;
        QTest::newRow("expected length 30: a short packet is refused, a long one cut")
            << buffer30
            << QList<Passo>{{g("ST", " 001234") + QString(13, u' '), 1234, true, true},
                            {QStringLiteral("US,GS, 009999kg1234567890"), 1234, true, false},
                            {QStringLiteral("US,GS, 000777kg") + QString(25, u'#'), 777, false, true}};

        QTest::newRow("protocol 2: taken on the third equal packet")
            << protocolo2()
            << QList<Passo>{{QStringLiteral("[1234]\r\n"), 0, false, false},
                            {QStringLiteral("[1234]\r\n"), 0, false, false},
                            {QStringLiteral("[1234]\r\n"), 1234, true, true},
                            {QStringLiteral("[1234]\r\n"), 1234, true, true}};
        // The point is the decimal mark here even though initTestCase() sets a comma for the
        // positional packets.
        QTest::newRow("protocol 2: decimals with a point")
            << protocolo2()
            << QList<Passo>{{QStringLiteral("[12.5]"), 0, false, false},
                            {QStringLiteral("[12.5]"), 0, false, false},
                            {QStringLiteral("[12.5]"), 12.5, true, true}};
        QTest::newRow("protocol 2: U in front is unstable")
            << protocolo2()
            << QList<Passo>{{QStringLiteral("[U800]"), 0, false, false},
                            {QStringLiteral("[U800]"), 0, false, false},
                            {QStringLiteral("[U800]"), 800, false, true}};
        // Leaves 900 taken and stable, so the next three rows can tell a refused packet, which
        // keeps both and clears only processada, from one that was read.
        const QList<Passo> aceita900 = {{QStringLiteral("[900]"), 0, false, false},
                                        {QStringLiteral("[900]"), 0, false, false},
                                        {QStringLiteral("[900]"), 900, true, true}};
        QTest::newRow("protocol 2: two points refused")
            << protocolo2() << (aceita900 + QList<Passo>{{QStringLiteral("[9.0.0]"), 900, true, false}});
        QTest::newRow("protocol 2: U after the first character refused")
            << protocolo2() << (aceita900 + QList<Passo>{{QStringLiteral("[9U00]"), 900, true, false}});
        QTest::newRow("protocol 2: a second bracket refused")
            << protocolo2() << (aceita900 + QList<Passo>{{QStringLiteral("[[900]"), 900, true, false}});
        // An unstable weight was taken; the stable packets of a new weight must not make
        // it look stable before the new weight itself is taken.
        QTest::newRow("protocol 2: a packet not yet taken keeps the taken verdict")
            << protocolo2()
            << QList<Passo>{
                   {QStringLiteral("[U500]"), 0, false, false},  {QStringLiteral("[U500]"), 0, false, false},
                   {QStringLiteral("[U500]"), 500, false, true}, {QStringLiteral("[700]"), 500, false, false},
                   {QStringLiteral("[700]"), 500, false, false}, {QStringLiteral("[700]"), 700, true, true}};
        // The taken reading is unstable on purpose: "[9a]" has no U, so a verdict that followed
        // the packet would turn stable. Unlike a refused packet, it counts as processed at once,
        // without waiting for repeats.
        QTest::newRow("protocol 2: an unreadable number keeps the taken reading")
            << protocolo2()
            << QList<Passo>{{QStringLiteral("[U900]"), 0, false, false},
                            {QStringLiteral("[U900]"), 0, false, false},
                            {QStringLiteral("[U900]"), 900, false, true},
                            {QStringLiteral("[9a]"), 900, false, true}};
        // The three equal packets that protocol 2 needs to take a weight are not stability checks:
        // 300 is taken, but the counting mode still decides the verdict.
        Configuracao p2Contando = protocolo2();
        p2Contando.utiliza = 0;
        p2Contando.verificacoes = 0;
        QTest::newRow("protocol 2 counting without checks: never stable")
            << p2Contando
            << QList<Passo>{{QStringLiteral("[300]"), 0, false, false},
                            {QStringLiteral("[300]"), 0, false, false},
                            {QStringLiteral("[300]"), 300, false, true}};

        // The weight starts after the sequence number and its blank: "0007 " ends at position 5,
        // so six characters from 6 give 001234, whatever posicaoPeso says. The first packet of
        // each new number reads 0, and its repeat gives the weight. The verdict is stable although
        // position 2 holds no "T".
        Configuracao sequencia;
        sequencia.formaEnvio = 1;
        sequencia.tamanhoPeso = 6;
        QTest::newRow("sequence numbers: a new weighing starts from 0")
            << sequencia
            << QList<Passo>{{QStringLiteral("0007 001234\r\n"), 0, true, true},
                            {QStringLiteral("0007 001234\r\n"), 1234, true, true},
                            {QStringLiteral("0007 001234\r\n"), 1234, true, true},
                            {QStringLiteral("0008 002000\r\n"), 0, true, true},
                            {QStringLiteral("0008 002000\r\n"), 2000, true, true}};
        // With no blank to end a sequence number, the six characters are read from position 1, and
        // the first packet already gives 123 instead of 0.
        QTest::newRow("sequence without a blank: weight from the sequence position")
            << sequencia << QList<Passo>{{QStringLiteral("000123"), 123, true, true}};
    }
    void sequencias()
    {
        QFETCH(Configuracao, c);
        QFETCH(QList<Passo>, passos);
        // One interpreter serves the whole row, because repeats, the previous weight and the
        // sequence number carry over from packet to packet.
        TBalanca b;
        // Position 2, counted from 1, is the "T" of ST. In US it holds an "S", so the packet reads
        // as unstable.
        b.setPosicaoCaracterEstabilizacao(2);
        b.setCaracterPesoEstavel(QStringLiteral("T"));
        b.setPosicaoInicioPeso(c.posicaoPeso);
        b.setTamanhoPeso(c.tamanhoPeso);
        b.setCasasDecimaisPeso(c.casas);
        b.setUtilizaEstabilizacaoBalanca(c.utiliza);
        b.setQuantidadeVerificacoesPeso(c.verificacoes);
        b.setTamanhoBuffer(c.tamanhoBuffer);
        b.setFormaEnvioPeso(c.formaEnvio);
        b.setPosicaoInicioIndicadorPesagem(1);
        b.setProtocoloCapturaPeso(c.protocolo);
        b.setUtilizaProtocoloPrt1(c.prt1);
        int n = 0;
        for (const Passo& p : passos) {
            ++n;
            b.processarString(QVariant(p.pacote));
            // Names the packet by its place in the row, from 1, since a failure would otherwise
            // show only the row's name.
            const QByteArray onde =
                QByteArray("packet ") + QByteArray::number(n) + ": " + p.pacote.toLatin1();
            QVERIFY2(b.Peso() == p.peso, (onde + " weight " + QByteArray::number(b.Peso())).constData());
            QVERIFY2(b.PesoEstavel() == p.estavel, (onde + " verdict").constData());
            QVERIFY2(b.StringProcessada() == p.processada, (onde + " processed").constData());
        }
    }

    // The number starts at position 3 and "12 " takes three characters with its blank, so the
    // weight position, not set here, becomes 3 + 3 = 6. The first packet only records sequence 12;
    // the second, with the same number, gives 450.
    void sequenciaPosicionaOPeso()
    {
        TBalanca b;
        b.setFormaEnvioPeso(1);
        b.setPosicaoInicioIndicadorPesagem(3);
        b.setTamanhoPeso(6);
        b.processarString(QStringLiteral("N:12 000450\r\n"));
        QCOMPARE(b.TamanhoIndicadorPesagem(), std::int16_t(3));
        QCOMPARE(b.PosicaoInicioPeso(), std::int16_t(6));
        QCOMPARE(b.vSeqPesagemAnterior, 12.0);
        b.processarString(QStringLiteral("N:12 000450\r\n"));
        QCOMPARE(b.Peso(), 450.0);
    }

    void geraStringLeitura()
    {
        TBalanca b;
        b.setCaracterInicioString(2);
        // Fewer than 25 characters: nothing yet.
        QCOMPARE(b.geraStringLeitura(QStringLiteral("ab\x02")), QString());
        const QString quadro = QStringLiteral("0123456789012345678901234");
        // Three characters were already held, so these 20 make 23, still under the 25 needed.
        QCOMPARE(b.geraStringLeitura(quadro.left(20)), QString());
        // Now 31 are held: "ab" before the first start character is dropped, the 25 between the
        // two starts come out, and the second start stays with "xy" as the 3 pending. The hex
        // escape ends at x only because x is no hex digit; a letter from a to f there would become
        // part of it.
        QCOMPARE(b.geraStringLeitura(quadro.mid(20) + QStringLiteral("\x02xy")), quadro);
        QCOMPARE(b.pendenteLeitura(), 3);
    }

    void geraStringLeituraSemInicioFicaLimitado()
    {
        TBalanca b;
        b.setCaracterInicioString(2);
        // Feeds 14 characters a turn, 7000 in all, so a buffer that kept everything until a start
        // character came would go far past 200.
        for (int i = 0; i < 500; ++i) {
            QCOMPARE(b.geraStringLeitura(QStringLiteral("no start here ")), QString());
            if (b.pendenteLeitura() >= 25)
                QVERIFY(b.pendenteLeitura() <= 200);
        }
        // Still finds a frame afterwards.
        QCOMPARE(b.geraStringLeitura(QStringLiteral("\x02") + QString(25, u'7')), QString(25, u'7'));
    }

    // The same parameters are applied twice. Under "P" the position stays at its initial 0
    // although 9 is given; under "G" it is copied with the others.
    void configuracaoSoParaRotinaG()
    {
        TParametrizacaoPeriferico p;
        p.TipoRotinaBalanca = QStringLiteral("P");
        p.PosicoesInicioPeso = 9;
        TBalanca b;
        ConfiguraObjBalanca(b, p);
        QCOMPARE(b.PosicaoInicioPeso(), std::int16_t(0));
        p.TipoRotinaBalanca = QStringLiteral("G");
        p.CaracterEstab = QStringLiteral("S");
        p.QuantidadeVerificacaoPeso = 3;
        ConfiguraObjBalanca(b, p);
        QCOMPARE(b.PosicaoInicioPeso(), std::int16_t(9));
        QCOMPARE(b.CaracterPesoEstavel(), QStringLiteral("S"));
        QCOMPARE(b.QuantidadeVerificacoesPeso(), std::int16_t(3));
        QCOMPARE(b.TamanhoBuffer(), std::int16_t(0));
    }

    // Whatever arrives, the interpreter neither crashes nor leaves its bounds.
    void pacotesArbitrarios()
    {
        TBalanca b;
        // Limits of 16-bit settings: a start before the text, a start plus length that no longer
        // fits in 16 bits, and a number of decimals whose negation does not fit either.
        b.setPosicaoInicioPeso(-5);
        b.setTamanhoPeso(32767);
        b.setCasasDecimaisPeso(-32768);
        b.setPosicaoCaracterEstabilizacao(32767);
        b.setFormaEnvioPeso(1);
        b.setPosicaoInicioIndicadorPesagem(32767);
        // The run of nines is longer than any 16-bit length and, read as a number, would exceed a
        // double, hence the isfinite check. The NULs come from a sized QByteArray because a plain
        // literal would end at the first one.
        const QList<QString> pacotes = {QString(),
                                        QString(70000, u'9'),
                                        QString::fromLatin1(QByteArray(300, '\0')),
                                        QStringLiteral("[U]"),
                                        QStringLiteral("1 2 3 4"),
                                        QString::fromLatin1("\xff\xfe\x80")};
        for (const QString& p : pacotes) {
            b.processarString(p);
            // Each packet goes through both interpreters on the same object, so state left by one
            // protocol meets the other; 0 is restored for the next packet.
            b.setProtocoloCapturaPeso(2);
            b.processarString(p);
            b.setProtocoloCapturaPeso(0);
            QVERIFY(std::isfinite(b.Peso()));
        }
    }
};

// Needs no display, only a core application. The moc file is included below because the Q_OBJECT
// class is defined in this source rather than in a header.
QTEST_GUILESS_MAIN(TesteBalanca)
#include "tst_balanca.moc"
