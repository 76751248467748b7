// Framing received text into packets between a start and a stop text.

#include "PacketSplitter.h"

#include <QTest>

using namespace tulka;

// Feeds pieces of text to a PacketSplitter, as reads from a device would deliver them, and
// compares the packets returned with the characters still held. The delimiters are set before the
// first piece, and one splitter sees all pieces of a row in order, because an unfinished frame
// lives in it between calls.
class TestePacketSplitter : public QObject
{
    Q_OBJECT
private slots:
    void pacotes_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QStringList>("pedacos");
        QTest::addColumn<QStringList>("esperados");
        // The number of characters expected to be still waiting after the last piece. It shows
        // that noise is dropped at once and that an unfinished frame is kept.
        QTest::addColumn<int>("pendente");
        QTest::newRow("one frame") << "<"
                                   << ">" << QStringList{"<12>"} << QStringList{"<12>"} << 0;
        QTest::newRow("noise around") << "<"
                                      << ">" << QStringList{"ab<12>cd"} << QStringList{"<12>"} << 0;
        QTest::newRow("split across reads")
            << "<"
            << ">" << QStringList{"<1", "2", "3>"} << QStringList{"<123>"} << 0;
        // The two complete frames come out of one call, and "<3" stays behind as the two pending
        // characters.
        QTest::newRow("several in one read")
            << "<"
            << ">" << QStringList{"<1><2><3"} << QStringList{"<1>", "<2>"} << 2;
        QTest::newRow("a new start drops the unfinished frame")
            << "<"
            << ">" << QStringList{"<12", "<34>"} << QStringList{"<34>"} << 0;
        QTest::newRow("stop without start is noise") << "<"
                                                     << ">" << QStringList{"12>"} << QStringList{} << 0;
        // A piece may end inside a delimiter. The "S" has to be held until "T" arrives and the
        // "\r" until "\n", or the frame would be lost.
        QTest::newRow("multi-character delimiters split across reads")
            << "ST"
            << "\r\n"
            << QStringList{"xxS", "T,12\r", "\n"} << QStringList{"ST,12\r\n"} << 0;
        QTest::newRow("stop only") << ""
                                   << "\n"
                                   << QStringList{"a\nb", "c\n"} << QStringList{"a\n", "bc\n"} << 0;
        // Without a stop text a packet is complete only when the next start arrives: "[2" releases
        // "[1" and "[3" releases "[2", so the last one stays pending. The "x" before the first
        // start is dropped.
        QTest::newRow("start only: up to the next start")
            << "["
            << "" << QStringList{"x[1", "[2", "[3"} << QStringList{"[1", "[2"} << 2;
        // With no delimiters there is nothing to wait for, so each piece is a packet and the empty
        // piece yields none.
        QTest::newRow("neither: every piece as it came")
            << ""
            << "" << QStringList{"ab", "", "cd"} << QStringList{"ab", "cd"} << 0;
        // The explicit length keeps the NUL inside the text. Without it the string would end after
        // the first character.
        QTest::newRow("NUL and high bytes pass through")
            << QString(QChar(2)) << QString(QChar(13)) << QStringList{QString::fromLatin1("\x02\0\xff\r", 4)}
            << QStringList{QString::fromLatin1("\x02\0\xff\r", 4)} << 0;
    }
    void pacotes()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QStringList, pedacos);
        QFETCH(QStringList, esperados);
        QFETCH(int, pendente);
        PacketSplitter d;
        d.setInicio(inicio);
        d.setFim(fim);
        QStringList obtidos;
        for (const QString& p : pedacos)
            obtidos += d.alimenta(p);
        QCOMPARE(obtidos, esperados);
        QCOMPARE(d.pendente(), pendente);
    }

    // Floods that never complete a frame: memory stays within the limit, and the next
    // real frame still comes through.
    void enxurradas_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QChar>("caracter");
        QTest::newRow("noise, start and stop") << "\x02"
                                               << "\r" << QChar(u'x');
        QTest::newRow("starts only, start and stop") << "\x02"
                                                     << "\r" << QChar(2);
        QTest::newRow("noise, stop only") << ""
                                          << "\r" << QChar(u'x');
        QTest::newRow("starts, start only") << "\x02"
                                            << "" << QChar(2);
        QTest::newRow("noise, start only") << "\x02"
                                           << "" << QChar(u'x');
    }
    void enxurradas()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QChar, caracter);
        // The limit of 1000 is below the 4096 characters of one piece, so it must hold within a
        // single call as well as over the 256 calls, about a million characters in total.
        PacketSplitter d(1000);
        d.setInicio(inicio);
        d.setFim(fim);
        const QString pedaco(4096, caracter);
        for (int i = 0; i < 256; ++i) {
            const QStringList pacotes = d.alimenta(pedaco);
            QVERIFY(d.pendente() <= 1000);
            // Returned packets obey the limit too, so an oversized run of text may not leave the
            // splitter as one packet.
            for (const QString& p : pacotes)
                QVERIFY(p.size() <= 1000);
        }
        const QString quadro = inicio + QStringLiteral("123") + fim;
        // The extra start text closes the frame in the rows that have no stop text. Where both
        // delimiters are set it merely opens another, unfinished frame.
        const QStringList pacotes = d.alimenta(quadro + inicio);
        QVERIFY2(pacotes.contains(quadro) || pacotes.contains(QStringLiteral("123") + fim),
                 qPrintable(pacotes.join(u'|')));
    }

    void limpaDescartaOQueEspera()
    {
        PacketSplitter d;
        d.setInicio(QStringLiteral("<"));
        d.setFim(QStringLiteral(">"));
        d.alimenta(u"<12");
        d.limpa();
        // Had "<12" survived limpa(), the first packet would be "<123>". The delimiters are not
        // cleared, since "<4>" is still framed without setting them again.
        QCOMPARE(d.alimenta(u"3><4>"), QStringList{QStringLiteral("<4>")});
    }
};

QTEST_GUILESS_MAIN(TestePacketSplitter)
#include "tst_packet_splitter.moc"
