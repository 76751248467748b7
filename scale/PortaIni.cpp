/*
 * Saves a serial port's settings as one section of an INI file and loads them back. The section is
 * named after the port object, so several ports can share a file: saving replaces that port's
 * section and keeps the others. PastaTemporaria supplies the folder when the caller gives none; it
 * accepts only a folder private to the current user and otherwise makes a new one. The words
 * written by the texto functions are the ones CarregaConfiguracaoPorta compares with, so both
 * sides must change together.
 */
#include "PortaIni.h"

#include "PortaSerial.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSerialPort>
#include <QStringList>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace tulka {

namespace {

constexpr qsizetype kMaxCaminhoTemporario = 260;

// A folder of this user only: created 0700 when missing; an existing one must be a
// real directory (not a link) owned by us that no one else may enter. Anything else
// could hold a PORT.INI planted by another local user, or a link we would write through.
bool pastaPropria(const QString& caminho, QString* motivo)
{
    const QByteArray c = QFile::encodeName(caminho);
    struct stat st;
    // lstat looks at the path itself, so a link is seen as a link and refused below instead of
    // being followed.
    if (::lstat(c.constData(), &st) != 0) {
        // mkpath makes only the parents; mkdir makes the last level so that it starts with mode
        // 0700. The second lstat fills st, and the new folder then passes through the same checks
        // as an old one.
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        if (::mkdir(c.constData(), 0700) != 0 || ::lstat(c.constData(), &st) != 0) {
            *motivo = QStringLiteral("cannot be created");
            return false;
        }
    }
    // The mode test masks the group and other bits: 0750 leaves 050 and is refused, 0700 leaves 0.
    if (!S_ISDIR(st.st_mode))
        *motivo = S_ISLNK(st.st_mode) ? QStringLiteral("is a link") : QStringLiteral("is not a folder");
    else if (st.st_uid != ::geteuid())
        *motivo = QStringLiteral("belongs to another user");
    else if ((st.st_mode & 077) != 0)
        *motivo = QStringLiteral("is open to other users");
    else
        return true;
    return false;
}

// A fresh private folder in place of one that cannot be trusted, made once per run
// (and per refused folder) so what is stored is found again; said in the log.
QString pastaNova(const QString& base, const QString& nome, const QString& recusada, const QString& motivo)
{
    // Keyed by the refused path and kept until the process ends. The map has no lock, so calls
    // must not overlap between threads.
    static QHash<QString, QString> feitas;
    if (const auto it = feitas.constFind(recusada); it != feitas.cend())
        return *it;
    QByteArray modelo = QFile::encodeName(base + nome + QStringLiteral("-XXXXXX"));
    const char* feita = ::mkdtemp(modelo.data());
    const QString nova = feita ? QFile::decodeName(feita) : QString();
    qWarning().noquote() << QStringLiteral("Scale work folder %1 %2: using %3 instead")
                                .arg(recusada, motivo, nova.isEmpty() ? QStringLiteral("no folder") : nova);
    // A failure is stored too, as an empty name, so it is not tried or logged again for this
    // folder.
    feitas.insert(recusada, nova);
    return nova;
}

// Ports without an object name share the section "ComPort"; ports that share a file need distinct
// names to keep separate settings.
QString secaoDaPorta(const QSerialPort& porta)
{
    return porta.objectName().isEmpty() ? QStringLiteral("ComPort") : porta.objectName();
}

QString textoParidade(QSerialPort::Parity p)
{
    switch (p) {
    case QSerialPort::EvenParity:
        return QStringLiteral("Even");
    case QSerialPort::OddParity:
        return QStringLiteral("Odd");
    case QSerialPort::MarkParity:
        return QStringLiteral("Mark");
    case QSerialPort::SpaceParity:
        return QStringLiteral("Space");
    default:
        return QStringLiteral("None");
    }
}

QString textoFluxo(QSerialPort::FlowControl f)
{
    switch (f) {
    case QSerialPort::HardwareControl:
        return QStringLiteral("Hardware");
    case QSerialPort::SoftwareControl:
        return QStringLiteral("Software");
    default:
        return QStringLiteral("None");
    }
}

QString textoParada(QSerialPort::StopBits s)
{
    switch (s) {
    case QSerialPort::OneAndHalfStop:
        return QStringLiteral("1.5");
    case QSerialPort::TwoStop:
        return QStringLiteral("2");
    default:
        return QStringLiteral("1");
    }
}

// The lines of an INI file: where a section's body starts and ends.
struct Secao
{
    // fim is one past the last body line. With the lines "[ComPort]", "Port=x" and "[Outra]",
    // looking for ComPort gives cabecalho 0 and fim 2; both stay -1 when the section is not there.
    qsizetype cabecalho = -1, fim = -1;
};

Secao localizaSecao(const QStringList& linhas, const QString& nome)
{
    Secao s;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString t = linhas[i].trimmed();
        if (!t.startsWith(u'[') || !t.endsWith(u']'))
            continue;
        // Once the section is found, the next header of any name ends it, so a second section with
        // the same name is never reached.
        if (s.cabecalho >= 0) {
            s.fim = i;
            return s;
        }
        if (t.mid(1, t.size() - 2).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            s.cabecalho = i;
    }
    if (s.cabecalho >= 0)
        s.fim = linhas.size();
    return s;
}

QStringList leLinhas(const QString& caminho)
{
    QFile f(caminho);
    // An absent or unreadable file reads as no lines: saving starts from an empty list and loading
    // reports false.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

} // namespace

// Returns the folder with a trailing slash, or an empty string when none could be had. The usual
// folder is checked again at each call, so the answer can change during a run.
QString PastaTemporaria()
{
    QString base = QDir::tempPath();
    QString nome = QStringLiteral("QUENDRAL");
    if (base.isEmpty() || base.size() > kMaxCaminhoTemporario) {
        base = QStringLiteral("/tmp");
        nome = QStringLiteral("TULKA");
    }
    if (!base.endsWith(u'/'))
        base += u'/';
    const QString usual = base + nome;
    QString motivo;
    if (pastaPropria(usual, &motivo))
        return usual + u'/';
    // Without any private folder, nothing is stored or read.
    const QString nova = pastaNova(base, nome, usual, motivo);
    return nova.isEmpty() ? QString() : nova + u'/';
}

bool GravaConfiguracaoPorta(QSerialPort& porta, const QString& pasta, const QString& arquivo)
{
    QString caminho = pasta.trimmed().isEmpty() ? PastaTemporaria() : pasta;
    if (caminho.isEmpty())
        return false;
    if (!caminho.endsWith(u'/'))
        caminho += u'/';
    caminho += arquivo;

    const QString nome = secaoDaPorta(porta);
    const QStringList corpo = {
        QStringLiteral("Port=%1").arg(nomeDispositivo(porta)),
        QStringLiteral("BaudRate=%1").arg(porta.baudRate()),
        QStringLiteral("StopBits=%1").arg(textoParada(porta.stopBits())),
        QStringLiteral("DataBits=%1").arg(int(porta.dataBits())),
        QStringLiteral("Parity=%1").arg(textoParidade(porta.parity())),
        QStringLiteral("FlowControl=%1").arg(textoFluxo(porta.flowControl())),
    };

    QStringList linhas = leLinhas(caminho);
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    const Secao s = localizaSecao(linhas, nome);
    QStringList novas;
    if (s.cabecalho < 0) {
        novas = linhas;
        if (!novas.isEmpty())
            novas << QString();
        novas << QStringLiteral("[%1]").arg(nome) << corpo;
    } else {
        // The old body is replaced whole, so keys or comments added by hand in this section are
        // lost, while the text before the header and from the next header on is kept.
        novas = linhas.mid(0, s.cabecalho + 1);
        novas << corpo;
        if (s.fim < linhas.size())
            novas << QString() << linhas.mid(s.fim);
    }

    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write makes
    // commit return false and leaves the old file as it was.
    f.write((novas.join(u'\n') + u'\n').toUtf8());
    return f.commit();
}

// Returns true once the section is found, even if no line in it was usable; unknown keys and
// invalid values leave the port's current setting. Keys and values are case-sensitive, unlike the
// section name.
bool CarregaConfiguracaoPorta(QSerialPort& porta, const QString& caminhoArquivo)
{
    const QStringList linhas = leLinhas(caminhoArquivo);
    const Secao s = localizaSecao(linhas, secaoDaPorta(porta));
    if (s.cabecalho < 0)
        return false;
    for (qsizetype i = s.cabecalho + 1; i < s.fim; ++i) {
        const QString linha = linhas[i].trimmed();
        const qsizetype igual = linha.indexOf(u'=');
        if (igual <= 0)
            continue;
        const QString chave = linha.left(igual).trimmed();
        const QString valor = linha.mid(igual + 1).trimmed();
        bool ok = false;
        if (chave == QLatin1String("Port")) {
            if (!valor.isEmpty())
                defineDispositivo(porta, valor);
        } else if (chave == QLatin1String("BaudRate")) {
            const int b = valor.toInt(&ok);
            if (ok && b > 0)
                porta.setBaudRate(b);
        } else if (chave == QLatin1String("StopBits")) {
            if (valor == QLatin1String("1"))
                porta.setStopBits(QSerialPort::OneStop);
            else if (valor == QLatin1String("1.5"))
                porta.setStopBits(QSerialPort::OneAndHalfStop);
            else if (valor == QLatin1String("2"))
                porta.setStopBits(QSerialPort::TwoStop);
        } else if (chave == QLatin1String("DataBits")) {
            const int d = valor.toInt(&ok);
            if (ok && d >= 5 && d <= 8)
                porta.setDataBits(QSerialPort::DataBits(d));
        } else if (chave == QLatin1String("Parity")) {
            // The two tables run in parallel: "Odd" is at index 2 in both, so a new entry needs
            // the same position in each.
            static const QStringList nomes = {"None", "Even", "Odd", "Space", "Mark"};
            static const QSerialPort::Parity valores[] = {QSerialPort::NoParity, QSerialPort::EvenParity,
                                                          QSerialPort::OddParity, QSerialPort::SpaceParity,
                                                          QSerialPort::MarkParity};
            const qsizetype k = nomes.indexOf(valor);
            if (k >= 0)
                porta.setParity(valores[k]);
        } else if (chave == QLatin1String("FlowControl")) {
            if (valor == QLatin1String("None"))
                porta.setFlowControl(QSerialPort::NoFlowControl);
            else if (valor == QLatin1String("Hardware"))
                porta.setFlowControl(QSerialPort::HardwareControl);
            else if (valor == QLatin1String("Software"))
                porta.setFlowControl(QSerialPort::SoftwareControl);
        }
    }
    return true;
}

} // namespace tulka
