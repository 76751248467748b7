/*
 * Turns a weight file into a number or a refusal message, and uses the file up when it succeeds.
 * Checks on the path come first, then the size and time of the file are noted, it is renamed to a
 * private name, its first line is read and the weight field converted. Refusals before the rename
 * go through recusa, as there is nothing to undo; those after it go through devolve, which puts
 * the old name back. The weight is returned only once the renamed file has been deleted.
 */
#include "ArquivoPeso.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace tulka {

namespace {

QString traduz(const char* texto)
{
    return QCoreApplication::translate("ArquivoPeso", texto);
}

LeituraArquivoPeso recusa(const QString& mensagem)
{
    return {std::nullopt, mensagem};
}

// What tells a finished file from one still being written.
struct Marca
{
    qint64 tamanho = -1;
    QDateTime alterado;
    bool operator==(const Marca&) const = default;
};

Marca marcaDe(const QString& caminho)
{
    QFileInfo f(caminho);
    f.refresh();
    return {f.size(), f.lastModified()};
}

} // namespace

LeituraArquivoPeso LeArquivoPeso(const QString& caminho, int quietMs)
{
    const QString nome = QStringLiteral("\"%1\"").arg(caminho);
    if (caminho.trimmed().isEmpty())
        return recusa(traduz("O arquivo de peso da balança não está configurado."));
    const QFileInfo info(caminho);
    if (!info.exists())
        return recusa(traduz("Problemas com a balança! Verifique ou tente novamente!"));
    if (info.isDir())
        return recusa(traduz("O arquivo de peso da balança %1 é uma pasta, não um arquivo.").arg(nome));
    const Marca antes = marcaDe(caminho);
    // With quietMs at 500, a change 200 ms ago is refused and one exactly 500 ms old passes. A
    // time in the future gives a negative difference and is refused as well; without a valid time
    // the test is skipped.
    if (antes.alterado.isValid() && antes.alterado.msecsTo(QDateTime::currentDateTime()) < quietMs)
        return recusa(traduz("O arquivo de peso da balança %1 ainda está sendo gravado. Tente novamente em "
                             "instantes.")
                          .arg(nome));

    // Taken away from its name first: of two readers only one gets it, and nothing reads it again.
    const QString tomado = QStringLiteral("%1.lendo-%2-%3")
                               .arg(caminho)
                               .arg(QCoreApplication::applicationPid())
                               .arg(QDateTime::currentMSecsSinceEpoch());
    if (!QFile::rename(caminho, tomado)) {
        // The name can vanish between the exists check and the rename when another reader wins, so
        // this gives the message of a missing file.
        if (!QFileInfo::exists(caminho))
            return recusa(traduz("Problemas com a balança! Verifique ou tente novamente!"));
        return recusa(traduz("O arquivo de peso da balança %1 não pode ser apagado, e o peso seria lido de "
                             "novo na próxima pesagem: nada foi lido. Verifique a permissão da pasta do "
                             "arquivo.")
                          .arg(nome));
    }
    // A refused file goes back under its name, for the weighing program or the staff.
    const auto devolve = [&](const QString& mensagem) {
        QFile::rename(tomado, caminho);
        return recusa(mensagem);
    };

    QFile arquivo(tomado);
    if (!arquivo.open(QIODevice::ReadOnly))
        return devolve(traduz("Não foi possível ler o arquivo de peso da balança %1: %2")
                           .arg(nome, arquivo.errorString()));
    // One line is all that is needed; a huge file is not read whole.
    const QByteArray primeira = arquivo.readLine(4096);
    // Closed before devolve renames it or remove deletes it, which Windows can refuse while it is
    // open.
    arquivo.close();
    // The rename keeps size and modification time, so a difference means the file changed after
    // antes was taken.
    if (!(marcaDe(tomado) == antes))
        return devolve(traduz("O arquivo de peso da balança %1 ainda está sendo gravado. Tente novamente em "
                              "instantes.")
                           .arg(nome));

    QString linha = QString::fromLocal8Bit(primeira);
    while (linha.endsWith(u'\n') || linha.endsWith(u'\r'))
        linha.chop(1);
    if (linha.isEmpty())
        return devolve(traduz("O arquivo de peso da balança %1 está vazio.").arg(nome));
    if (linha.size() < 9)
        return devolve(traduz("O arquivo de peso da balança %1 é curto demais: a primeira linha tem %2 "
                              "caractere(s) e o peso ocupa os caracteres 4 a 9.")
                           .arg(nome)
                           .arg(linha.size()));
    // Index 3 is character 4: "ABC 12,50" gives " 12,50", trimmed to "12,50", which is 12.5 where
    // the comma is the decimal sign.
    const QString campo = linha.mid(3, 6).trimmed();
    bool ok = false;
    const double peso = QLocale().toDouble(campo, &ok);
    if (!ok || campo.isEmpty())
        return devolve(
            traduz("O arquivo de peso da balança %1 não traz um peso nos caracteres 4 a 9: \"%2\".")
                .arg(nome, linha.mid(3, 6)));
    if (!QFile::remove(tomado))
        return devolve(traduz("O arquivo de peso da balança %1 não pode ser apagado, e o peso seria lido de "
                              "novo na próxima pesagem: nada foi lido. Verifique a permissão da pasta do "
                              "arquivo.")
                           .arg(nome));
    return {peso, QString()};
}

} // namespace tulka
