/*
 * Turns a weighing or a receipt into a ticket and lets the user print or preview it. The two
 * functions for specific values lay out the document and its title and hand both to printTicket,
 * which picks the branch. The printer branch asks for a destination and copies, then sends raw
 * bytes; the preview branch paints the same pages through Qt each time the preview asks for them.
 * Both open a modal dialog, so the caller waits for the user.
 */
#include "TicketPrinting.h"

#include "EscP.h"
#include "Guarded.h"
#include "TicketPainter.h"
#include "TicketSetupDialog.h"
#include "TicketTexts.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tulka::ticket {

namespace {

bool sendTicket(const TextDocument& ticket, const QString& title, QWidget* parent)
{
    TicketSetupDialog dialog(TicketDestination::fromSettings(), QPrinterInfo::availablePrinterNames(),
                             parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Two copies of a two-page ticket go out as one job, pages 1, 2, 1, 2, each copy beginning
    // with the printer reset that toEscP puts first.
    const QByteArray job = toEscP(ticket.pages());
    sendToPrinter(job.repeated(dialog.copies()), dialog.destination(), title);
    return true;
}

void previewTicket(const TextDocument& ticket, const QString& title, QWidget* parent)
{
    if (ticket.pages().empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(ticketPageLayout(ticket.pages().front().setup()));
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        // Qt does not support an exception leaving a slot, so the painting runs inside guarded
        // instead of letting the throw travel through the preview's event loop.
        guarded(&dialog, [&] {
            QPainter painter;
            if (!painter.begin(target))
                throw TicketPrintError(TicketTexts::tr("Não foi possível iniciar a impressão do ticket."));
            paintPages(painter, *target, ticket.pages());
        });
    });
    dialog.exec();
}

QString ticketTitle(const QString& codigo)
{
    return TicketTexts::tr("Ticket da Pesagem %1").arg(codigo);
}

} // namespace

bool printTicket(const TextDocument& ticket, TicketOutput output, const QString& title, QWidget* parent)
{
    if (output == TicketOutput::Printer)
        return sendTicket(ticket, title, parent);
    previewTicket(ticket, title, parent);
    return true;
}

bool printWeighingTicket(const WeighingTicketValues& values, TicketOutput output, QWidget* parent)
{
    return printTicket(weighingTicket(values), output, ticketTitle(values.codigo), parent);
}

bool printReceiptTicket(const ReceiptTicketValues& values, ReceiptTicketLayout layout, TicketOutput output,
                        QWidget* parent)
{
    return printTicket(receiptTicket(values, layout), output, ticketTitle(values.codigo), parent);
}

} // namespace tulka::ticket
