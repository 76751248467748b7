/*
 * Stores a signature card's bytes as a new file in a folder only the user can enter.
 * GravaCartaoAssinatura gets the folder from PastaCartaoAssinatura and the reduced name from
 * NomeArquivoCartao, then tries numbered variants until one can be created. No state is kept
 * between calls, so a taken name shows only when its creation fails. Failures leave as
 * std::runtime_error.
 */
#include "CartaoAssinaturaArquivo.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace tulka {

namespace {

constexpr qsizetype kMaxBytes = 200;

// Takes the errno value as an argument because building the message may change errno itself.
[[noreturn]] void fail(const QString& what, int error)
{
    throw std::runtime_error(
        QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(error))).toStdString());
}

// Cuts the text from its end until its UTF-8 form fits, never inside a surrogate pair.
QString fitBytes(QString text, qsizetype bytes)
{
    while (!text.isEmpty() && text.toUtf8().size() > bytes) {
        text.chop(1);
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

QString defaultBase()
{
    // A relative value would depend on the working directory, so only an absolute, existing folder
    // counts.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return runtime;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QDir::home().filePath(QStringLiteral(".cache")) : cache;
}

// The name with " (n)" before its extension (n > 1), still within the byte limit.
QString numbered(const QString& name, int n)
{
    if (n <= 1)
        return name;
    // A dot at position 0 starts no extension; "card.pdf" with n = 2 gives "card (2).pdf".
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString suffix = QStringLiteral(" (%1)").arg(n);
    // Only the stem is shortened: " (2)" and ".pdf" take 8 bytes, which leaves it 192.
    return fitBytes(stem, kMaxBytes - (suffix + ext).toUtf8().size()) + suffix + ext;
}

} // namespace

QString NomeArquivoCartao(const QString& nome)
{
    QString plain = nome;
    const qsizetype sep = std::max(plain.lastIndexOf(u'/'), plain.lastIndexOf(u'\\'));
    if (sep >= 0)
        plain = plain.mid(sep + 1);
    QString clean;
    // Format characters go too, since a right-to-left override could make the name display with
    // another extension.
    for (QChar c : std::as_const(plain))
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            clean += c;
    qsizetype start = 0;
    // Runs after the filter above, or a control character in front would shield a leading dot;
    // ".." ends up empty and gets the default name.
    while (start < clean.size() && (clean[start] == u'.' || clean[start].isSpace()))
        ++start;
    clean = clean.mid(start).trimmed();
    if (clean.toUtf8().size() > kMaxBytes) {
        const qsizetype dot = clean.lastIndexOf(u'.');
        const QString ext = dot > 0 ? clean.mid(dot) : QString();
        // An extension of 100 bytes or more is cut like the rest of the name, so it cannot crowd
        // out the stem.
        if (!ext.isEmpty() && ext.toUtf8().size() < kMaxBytes / 2)
            clean = fitBytes(clean.left(dot), kMaxBytes - ext.toUtf8().size()) + ext;
        else
            clean = fitBytes(clean, kMaxBytes);
    }
    return clean.isEmpty() ? QStringLiteral("cartao_assinatura") : clean;
}

QString PastaCartaoAssinatura(const QString& base)
{
    const QString parent = base.isEmpty() ? defaultBase() : base;
    if (!QDir().mkpath(parent))
        throw std::runtime_error(QStringLiteral("%1: cannot create folder").arg(parent).toStdString());
    const QString folder = QDir(parent).filePath(QStringLiteral("QUENDRAL"));
    const QByteArray path = QFile::encodeName(folder);
    // An existing entry is accepted here only because the checks below examine it.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        fail(folder, errno);
    // Whatever was there must be our own real folder; a link or someone else's folder
    // would let another user read the card or choose where it is written.
    struct stat st
    {
    };
    // lstat does not follow a link, so a link to a folder fails the S_ISDIR test.
    if (::lstat(path.constData(), &st) != 0)
        fail(folder, errno);
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw std::runtime_error(
            QStringLiteral("%1: not a private folder of this user").arg(folder).toStdString());
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        fail(folder, errno);
    return folder;
}

QString GravaCartaoAssinatura(const QString& nome, const QByteArray& conteudo, const QString& base)
{
    const QDir folder(PastaCartaoAssinatura(base));
    const QString plain = NomeArquivoCartao(nome);
    for (int n = 1; n <= 1000; ++n) {
        const QString file = folder.filePath(numbered(plain, n));
        const QByteArray path = QFile::encodeName(file);
        // O_EXCL makes the test and the creation one step, so a file that appears meanwhile is not
        // overwritten but leads to the next number.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            fail(file, errno);
        }
        qsizetype done = 0;
        // write may take fewer bytes than asked, so the loop goes on from what was really written.
        while (done < conteudo.size()) {
            const ssize_t w = ::write(fd, conteudo.constData() + done, size_t(conteudo.size() - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                // Saved first, as close and unlink may overwrite errno; the partial file is then
                // removed.
                const int error = errno;
                ::close(fd);
                ::unlink(path.constData());
                fail(file, error);
            }
            done += w;
        }
        // A delayed write error may surface only at close, so the path is returned after it
        // succeeds.
        if (::close(fd) != 0)
            fail(file, errno);
        return file;
    }
    throw std::runtime_error(QStringLiteral("%1: too many copies").arg(plain).toStdString());
}

} // namespace tulka
