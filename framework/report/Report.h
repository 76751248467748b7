#pragma once

#include "report/ReportBand.h"
#include "report/ReportData.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace tulka {
class Dataset;
}

namespace tulka::report {

struct PageSetup
{
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10}; // left, top, right, bottom
};

// One column of a tabular report: its caption in the column header and the value under it.
struct ReportColumn
{
    QString caption;
    QString column; // the data column printed in the detail band
    qreal width = 80;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct ColumnElements
{
    TextElement* caption = nullptr;
    TextElement* value = nullptr;
};

// A banded report: page header, column header, one detail band per row, summary and
// page footer on pages of a given size, orientation and margins. Layout positions are
// in layout units (1/96 inch) relative to each band, inside the margins.
class Report
{
    Q_DECLARE_TR_FUNCTIONS(Report)
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    PageSetup page;
    QString title;
    Band pageHeader;
    Band columnHeader;
    Band detail;
    Band summary;
    Band pageFooter;

    // The rows of the detail band.
    void setData(std::shared_ptr<ReportData> data) { m_data = std::move(data); }
    void setDataset(Dataset* dataset);
    void setRows(int count, CallbackReportData::TextFunction text);
    const ReportData* data() const { return m_data.get(); }

    // The paper and the printable width between the margins, in layout units, for the current orientation.
    QSizeF paperSize() const;
    qreal contentWidth() const;

    // Adds a column: its caption (bold) in the column header and its value in the detail band,
    // both at `left` with the column's width and alignment.
    ColumnElements addColumn(const ReportColumn& column, qreal left);

    // The time "printed at" texts show; the moment printing starts when not set.
    void setPrintTime(const QDateTime& at) { m_printTime = at; }

    // Paints every page on a device already set up for this report's page; the number of pages.
    int render(QPagedPaintDevice& device);
    // Sets the printer's paper and orientation to this report's (whole paper, own margins).
    void setUpPrinter(QPrinter& printer) const;
    // Writes the report as a PDF file; throws when the file cannot be written.
    void exportPdf(const QString& fileName);
    void print(QPrinter& printer);
    // Straight to the system's default printer; refuses with a message when there is none.
    void printToDefaultPrinter();
    // The print preview, modal; the user can print from it.
    void preview(QWidget* parent = nullptr);

    int pageCount() const { return m_pageCount; }

private:
    std::shared_ptr<ReportData> m_data;
    QDateTime m_printTime;
    int m_pageCount = 0;
};

} // namespace tulka::report
