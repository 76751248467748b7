/*
 * Saves one ticket twice under the same base name, as a PDF drawing and as printer bytes, both
 * made from the same pages. The PDF comes first, so if it fails no .prn is written.
 */
#include "TicketExport.h"

#include "EscP.h"
#include "TicketPainter.h"
#include "TicketTexts.h"

#include <QDir>
#include <QSaveFile>
#include <stdexcept>

namespace tulka::ticket {

TicketFiles exportTicket(const TextDocument& ticket, const QString& folder, const QString& baseName)
{
    QDir dir(folder);
    // Creates missing parent folders too, and succeeds when the folder is already there.
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error(
            TicketTexts::tr("Não foi possível criar a pasta \"%1\".").arg(dir.absolutePath()).toStdString());
    // The name is the program's, but keep it a plain file name inside the folder.
    const QString base = QString(baseName).replace(u'/', u'_');
    // A base name of "12/3" gives "12_3.pdf" and "12_3.prn".
    TicketFiles files{dir.absoluteFilePath(base + QStringLiteral(".pdf")),
                      dir.absoluteFilePath(base + QStringLiteral(".prn"))};
    writePdf(ticket.pages(), files.pdf, base);
    // The bytes go to a temporary file that takes the final name on commit, so a failed write
    // leaves an earlier .prn as it was.
    QSaveFile raw(files.escp);
    if (!raw.open(QIODevice::WriteOnly) || raw.write(toEscP(ticket.pages())) < 0 || !raw.commit())
        throw std::runtime_error(TicketTexts::tr("Não foi possível gravar o arquivo \"%1\": %2")
                                     .arg(files.escp, raw.errorString())
                                     .toStdString());
    return files;
}

} // namespace tulka::ticket
