/*
 * Sets up a banded report, holds its row source and sends it to a paint device, a PDF file, a
 * printer or a preview. Each output path opens a painter and hands it with the report to
 * paintReport, which returns the page count kept in m_pageCount. Rows and columns must be in place
 * before output starts. Failures to begin painting surface as exceptions.
 */
#include "report/Report.h"

#include "DbError.h"
#include "Guarded.h"
#include "Messages.h"
#include "report/ReportRenderer.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

namespace tulka::report {

Report::Report() = default;
Report::~Report() = default;

// The row source only watches the dataset and does not own it. Any earlier row source is replaced.
void Report::setDataset(Dataset* dataset)
{
    m_data = std::make_shared<DatasetReportData>(dataset);
}

void Report::setRows(int count, CallbackReportData::TextFunction text)
{
    m_data = std::make_shared<CallbackReportData>(count, std::move(text));
}

// With A4 portrait, 210 x 297 mm becomes about 793.7 x 1122.5 units; landscape swaps the two
// before conversion.
QSizeF Report::paperSize() const
{
    QSizeF mm = QPageSize(page.size).size(QPageSize::Millimeter);
    if (page.orientation == QPageLayout::Landscape)
        mm.transpose();
    return QSizeF(unitsFromMm(mm.width()), unitsFromMm(mm.height()));
}

// A4 portrait with 10 mm margins leaves about 718.1 units, landscape about 1046.9.
qreal Report::contentWidth() const
{
    return paperSize().width() - unitsFromMm(page.marginsMm.left()) - unitsFromMm(page.marginsMm.right());
}

// The returned elements belong to the bands; the pointers last until the element is removed or the
// report is destroyed.
ColumnElements Report::addColumn(const ReportColumn& column, qreal left)
{
    // Bands left without a height get the listing's usual one.
    if (columnHeader.height <= 0)
        columnHeader.height = 17;
    if (detail.height <= 0)
        detail.height = 17;
    // Heights are read after the defaults are applied, so the new elements fill their bands.
    const qreal headerHeight = columnHeader.height;
    const qreal detailHeight = detail.height;
    ColumnElements out;
    out.caption = columnHeader.addLabel(QRectF(left, 0, column.width, headerHeight), column.caption,
                                        reportFont(8, true));
    out.caption->alignment = column.alignment;
    out.value = detail.addField(QRectF(left, 0, column.width, detailHeight), column.column);
    out.value->alignment = column.alignment;
    return out;
}

int Report::render(QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error(tr("Não foi possível iniciar a impressão do relatório.").toStdString());
    // The clock is read once per run, so one moment is passed for the whole printing.
    m_pageCount = paintReport(*this, painter, device,
                              m_printTime.isValid() ? m_printTime : QDateTime::currentDateTime());
    painter.end();
    return m_pageCount;
}

void Report::setUpPrinter(QPrinter& printer) const
{
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(page.size));
    printer.setPageOrientation(page.orientation);
    printer.setDocName(title);
}

void Report::exportPdf(const QString& fileName)
{
    QPdfWriter writer(fileName);
    writer.setPageLayout(QPageLayout(QPageSize(page.size), page.orientation, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("TULKA"));
    // Declared after the writer, so the painter is destroyed first even when painting throws.
    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error(tr("Não foi possível gravar o arquivo \"%1\".").arg(fileName).toStdString());
    m_pageCount = paintReport(*this, painter, writer,
                              m_printTime.isValid() ? m_printTime : QDateTime::currentDateTime());
    painter.end();
}

void Report::print(QPrinter& printer)
{
    setUpPrinter(printer);
    render(printer);
}

// Abort leaves before any QPrinter is created.
void Report::printToDefaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        showWarning(tr("Nenhuma impressora padrão configurada neste computador."));
        throw Abort();
    }
    QPrinter printer(info, QPrinter::HighResolution);
    print(printer);
}

void Report::preview(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(title);
    // The dialog asks for painting again whenever it needs fresh pages, so render can run several
    // times. An exception must not escape into Qt's signal handling, hence guarded.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this, &dialog](QPrinter* target) { guarded(&dialog, [&] { render(*target); }); });
    dialog.exec();
}

} // namespace tulka::report
