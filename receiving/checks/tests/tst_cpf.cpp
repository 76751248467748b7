// The CPF rule of the documentation check and the card file names, without a window.
#include "CartaoAssinaturaArquivo.h"
#include "Cpf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace tulka;

// Pins down the CPF rule and the card file functions with table-driven cases and tests on real
// folders. Qt Test runs each _data slot before the slot of the same name and then calls that slot
// once per row, so a new case is just a new row. The folder tests build everything under temporary
// directories.
class TestCpf : public QObject
{
    Q_OBJECT

    static QByteArray read(const QString& path)
    {
        // A file that cannot be opened yields a marker text, not an empty array, so a missing card
        // fails the comparison instead of looking like an empty one.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

private Q_SLOTS:
    void cpf_data()
    {
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<bool>("temDigito");
        QTest::addColumn<bool>("valido");
        // For 111444777 the weights 10 to 2 sum to 162, which leaves 8 modulo 11, so the first
        // check digit is 11 - 8 = 3. With that 3 appended, the weights 11 to 2 sum to 204, which
        // leaves 6, so the second is 5.
        QTest::newRow("punctuated, valid") << "111.444.777-35" << true << true;
        QTest::newRow("last check digit wrong") << "111.444.777-34" << true << false;
        QTest::newRow("first check digit wrong") << "111.444.777-45" << true << false;
        QTest::newRow("digits only") << "11144477735" << true << true;
        QTest::newRow("spaces between groups") << "111 444 777 35" << true << true;
        QTest::newRow("blanks around") << "  111.444.777-35 " << true << true;
        QTest::newRow("punctuation anywhere") << "1.1.1-4.4.4-7.7.7-3.5" << true << true;
        QTest::newRow("another valid") << "529.982.247-25" << true << true;
        QTest::newRow("slash") << "111.444.777/35" << true << false;
        QTest::newRow("letter") << "111.444.777-3A" << true << false;
        QTest::newRow("letters around") << "CPF 111.444.777-35" << true << false;
        QTest::newRow("10 digits") << "111.444.777-3" << true << false;
        QTest::newRow("12 digits") << "111.444.777-350" << true << false;
        // Repeated digits satisfy the arithmetic: nine ones sum to 54, remainder 10, digit 1; then
        // 65, remainder 10, digit 1 again.
        QTest::newRow("all ones pass the rule") << "111.111.111-11" << true << true;
        QTest::newRow("all zeros pass the rule") << "000.000.000-00" << true << true;
        QTest::newRow("all nines pass the rule") << "999.999.999-99" << true << true;
        QTest::newRow("all fives, wrong digits") << "555.555.555-50" << true << false;
        QTest::newRow("empty mask") << "   .   .   -  " << false << false;
        QTest::newRow("empty") << "" << false << false;
        // Only ASCII digits count; a test by Unicode digit class would find digits here.
        QTest::newRow("other script digits") << QString::fromUtf8("١١١.٤٤٤.٧٧٧-٣٥") << false << false;
    }
    void cpf()
    {
        QFETCH(QString, cpf);
        QFETCH(bool, temDigito);
        QFETCH(bool, valido);
        QCOMPARE(CpfTemDigito(cpf), temDigito);
        QCOMPARE(CpfValido(cpf), valido);
    }

    void nomeArquivo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("plano");
        QTest::newRow("plain") << "cartao_101.pdf"
                               << "cartao_101.pdf";
        QTest::newRow("climbing path") << "../../x"
                                       << "x";
        QTest::newRow("absolute path") << "/etc/passwd"
                                       << "passwd";
        // Backslashes must separate folders too, although on Unix they are ordinary file name
        // characters.
        QTest::newRow("windows path") << "C:\\Cartoes\\..\\joao.png"
                                      << "joao.png";
        QTest::newRow("dot dot only") << ".."
                                      << "cartao_assinatura";
        QTest::newRow("ends in separator") << "cartoes/"
                                           << "cartao_assinatura";
        QTest::newRow("hidden file") << ".bashrc"
                                     << "bashrc";
        QTest::newRow("dots and blanks first") << " . .. cartao.pdf"
                                               << "cartao.pdf";
        // The dot ends the \x01 escape; a hexadecimal digit right after it would be read as part
        // of the same escape.
        QTest::newRow("control characters") << QString("car\ntao\x01.pdf") << "cartao.pdf";
        QTest::newRow("empty") << ""
                               << "cartao_assinatura";
        QTest::newRow("accents kept")
            << QString::fromUtf8("cartão joão.pdf") << QString::fromUtf8("cartão joão.pdf");
    }
    void nomeArquivo()
    {
        QFETCH(QString, nome);
        QFETCH(QString, plano);
        QCOMPARE(NomeArquivoCartao(nome), plano);
    }

    void nomeLongoCabeNoLimite()
    {
        // The 300 characters take 600 bytes before the extension, so cutting at 200 characters
        // would still leave far more than 200 bytes.
        const QString nome = QString(300, QChar(0x00E7)) + ".pdf"; // two bytes each in UTF-8
        const QString plano = NomeArquivoCartao(nome);
        QVERIFY(plano.toUtf8().size() <= 200);
        QVERIFY(plano.endsWith(".pdf"));
    }

    // Hostile names from the database land inside the private folder, never over a file.
    void gravaSoNaPastaPrivada()
    {
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString pasta = QDir(base.path()).filePath("QUENDRAL");
        QCOMPARE(GravaCartaoAssinatura("../../x", "primeiro", base.path()), pasta + "/x");
        QCOMPARE(GravaCartaoAssinatura("/etc/passwd", "segundo", base.path()), pasta + "/passwd");
        // The order of the calls matters: /etc/passwd has already taken the name passwd, so this
        // card must get a number.
        QCOMPARE(GravaCartaoAssinatura("passwd", "terceiro", base.path()), pasta + "/passwd (2)");
        QCOMPARE(GravaCartaoAssinatura("cartao.pdf", "a", base.path()), pasta + "/cartao.pdf");
        QCOMPARE(GravaCartaoAssinatura("cartao.pdf", "b", base.path()), pasta + "/cartao (2).pdf");
        // The contents are read back only after all five writes, so a later card that replaced an
        // earlier one would show here.
        QCOMPARE(read(pasta + "/x"), QByteArray("primeiro"));
        QCOMPARE(read(pasta + "/passwd"), QByteArray("segundo"));
        QCOMPARE(read(pasta + "/passwd (2)"), QByteArray("terceiro"));
        QCOMPARE(read(pasta + "/cartao.pdf"), QByteArray("a"));
        QVERIFY(!QFileInfo::exists(QDir(base.path()).filePath("x")));
        // This defines a variable, not a type: the empty braces zero st, and the struct keyword
        // tells the type from the function stat.
        struct stat st
        {
        };
        QCOMPARE(::stat(QFile::encodeName(pasta).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
        QCOMPARE(int(QFileInfo(pasta + "/x").permissions() & (QFile::ReadGroup | QFile::ReadOther)), 0);
    }

    // A folder made readable by others is closed again; a link in its place is refused.
    void pastaAbertaOuLigacao()
    {
        QTemporaryDir base, alvo;
        const QString pasta = QDir(base.path()).filePath("QUENDRAL");
        QVERIFY(QDir().mkdir(pasta));
        // The mode given by mkdir depends on the process umask; chmod sets 0777 whatever the umask
        // is.
        QVERIFY(::chmod(QFile::encodeName(pasta).constData(), 0777) == 0);
        QCOMPARE(PastaCartaoAssinatura(base.path()), pasta);
        QCOMPARE(
            int(QFileInfo(pasta).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup)),
            0);

        // A second base is needed because the first already holds a real QUENDRAL folder, which
        // QFile::link would not replace.
        QTemporaryDir outra;
        QVERIFY(QFile::link(alvo.path(), QDir(outra.path()).filePath("QUENDRAL")));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, GravaCartaoAssinatura("x", "y", outra.path()));
        QVERIFY(QDir(alvo.path()).isEmpty());
    }
};

QTEST_MAIN(TestCpf)
#include "tst_cpf.moc"
