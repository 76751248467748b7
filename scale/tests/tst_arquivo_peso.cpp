// The weight file another weighing program writes: read only when it is whole and
// holds a weight, removed only after a good read.

#include "ArquivoPeso.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using namespace tulka;

namespace {

// While it lives the process works files as a user without rights over the folders of others
// (root, who may remove anything, as "nobody"; anyone else as himself).
class SemPrivilegios
{
public:
    SemPrivilegios()
    {
        if (::geteuid() == 0 && ::seteuid(65534) == 0)
            m_trocou = true;
    }
    ~SemPrivilegios()
    {
        if (m_trocou && ::seteuid(0) != 0)
            std::abort();
    }
    SemPrivilegios(const SemPrivilegios&) = delete;
    SemPrivilegios& operator=(const SemPrivilegios&) = delete;

private:
    bool m_trocou = false;
};

// A finished weight file of 18450 in the folder.
QString arquivoComPeso(const QTemporaryDir& dir)
{
    const QString caminho = dir.filePath(QStringLiteral("peso.txt"));
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly))
        f.write("PB 018450\n");
    return caminho;
}

} // namespace

class TesteArquivoPeso : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leArquivo_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("tipo"); // file, folder, missing
        QTest::addColumn<int>("quietMs");
        QTest::addColumn<double>("peso"); // -1: refused
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("weight in characters 4 to 9")
            << QByteArray("PB 018450 kg\r\n2a linha") << "file" << 0 << 18450.0 << QString();
        QTest::newRow("exactly 9 characters") << QByteArray("xyz000123") << "file" << 0 << 123.0 << QString();
        QTest::newRow("blanks around the digits")
            << QByteArray("PB   7890\n") << "file" << 0 << 7890.0 << QString();
        QTest::newRow("empty") << QByteArray() << "file" << 0 << -1.0 << "está vazio";
        QTest::newRow("empty first line") << QByteArray("\n018450") << "file" << 0 << -1.0 << "está vazio";
        QTest::newRow("shorter than 9") << QByteArray("PB 01845\n") << "file" << 0 << -1.0 << "curto demais";
        QTest::newRow("not a number")
            << QByteArray("PB 01A450\n") << "file" << 0 << -1.0 << "não traz um peso";
        QTest::newRow("blank weight")
            << QByteArray("PB       X\n") << "file" << 0 << -1.0 << "não traz um peso";
        QTest::newRow("still being written")
            << QByteArray("PB 018450\n") << "file" << 60000 << -1.0 << "ainda está sendo gravado";
        QTest::newRow("a folder") << QByteArray() << "folder" << 0 << -1.0 << "é uma pasta";
        QTest::newRow("missing") << QByteArray() << "missing" << 0 << -1.0
                                 << "Problemas com a balança! Verifique ou tente novamente!";
    }
    void leArquivo()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, tipo);
        QFETCH(int, quietMs);
        QFETCH(double, peso);
        QFETCH(QString, mensagem);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("peso.txt"));
        if (tipo == QLatin1String("file")) {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
        } else if (tipo == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(caminho));
        }
        const LeituraArquivoPeso r = LeArquivoPeso(caminho, quietMs);
        if (peso >= 0) {
            QVERIFY2(r.peso, qPrintable(r.mensagem));
            QCOMPARE(*r.peso, peso);
            QVERIFY(r.mensagem.isEmpty());
            QVERIFY(!QFile::exists(caminho));
        } else {
            QVERIFY(!r.peso);
            QVERIFY2(r.mensagem.contains(mensagem), qPrintable(r.mensagem));
            // Refused files are left for the weighing program or the staff.
            QCOMPARE(QFile::exists(caminho), tipo != QLatin1String("missing"));
        }
    }

    void ilegivel()
    {
        if (::geteuid() == 0)
            QSKIP("root reads any file");
        QTemporaryDir dir;
        const QString caminho = arquivoComPeso(dir);
        QVERIFY(::chmod(QFile::encodeName(caminho).constData(), 0) == 0);
        const LeituraArquivoPeso r = LeArquivoPeso(caminho, 0);
        QVERIFY(!r.peso);
        QVERIFY2(r.mensagem.contains(QStringLiteral("Não foi possível ler")), qPrintable(r.mensagem));
        QVERIFY(QFile::exists(caminho));
    }

    // A file that cannot be removed would give its weight again to the next weighing: it is
    // refused, and stays where it is.
    void naoApagavelNaoDaPeso()
    {
        QTemporaryDir dir;
        const QString caminho = arquivoComPeso(dir);
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0555) == 0);
        LeituraArquivoPeso r;
        {
            SemPrivilegios semPrivilegios;
            r = LeArquivoPeso(caminho, 0);
        }
        ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
        QVERIFY(!r.peso);
        QVERIFY2(r.mensagem.contains(QStringLiteral("não pode ser apagado")), qPrintable(r.mensagem));
        QVERIFY(QFile::exists(caminho));
    }

    // Read once: the second reader of the same file finds none.
    void lidoUmaVez()
    {
        QTemporaryDir dir;
        const QString caminho = arquivoComPeso(dir);
        QVERIFY(LeArquivoPeso(caminho, 0).peso);
        const LeituraArquivoPeso segunda = LeArquivoPeso(caminho, 0);
        QVERIFY(!segunda.peso);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TesteArquivoPeso)
#include "tst_arquivo_peso.moc"
