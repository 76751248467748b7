/*
 * Turns a grid into a printable listing. The constructor lays out the fixed bands for a portrait
 * page; CriaRelatorio then measures the grid's visible columns, lets layoutListing choose
 * orientation, type size and column positions, and adds one header label and one detail field for
 * each column that got a place. The page width can change on the way, so fitToPage runs at the end
 * of both and moves the title, rule and footer texts to the current width. The element pointers
 * kept as members are what make that second pass possible.
 */
#include "TF_Listagem5.h"

#include "DBGrid.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "Field.h"
#include "U_TULKA.h"
#include "report/ListingLayout.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QRegularExpression>

namespace tulka {

using report::reportFont;

namespace {

// Texts are measured at the layout unit's resolution (96 dpi) at this size and scaled.
constexpr qreal referenceSize = 8;
// Rows read to measure a column; beyond them a listing's widths hardly change.
constexpr int measuredRows = 5000;
// Added after scaling, so the gap stays 4 units whatever the type size.
constexpr qreal textPadding = 4;

// Width of the widest piece that wrapping at blanks cannot break; empty or blank text gives 0.
qreal longestWord(const QFontMetricsF& m, const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    qreal widest = 0;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        widest = qMax(widest, m.horizontalAdvance(word));
    return widest;
}

} // namespace

TF_Listagem5::TF_Listagem5()
{
    report.page.orientation = QPageLayout::Portrait;
    report.page.marginsMm = QMarginsF(10, 10, 10, 10);
    const qreal w = report.contentWidth();

    report::Band& header = report.pageHeader;
    header.height = 48;
    // The company logo, read once before the first page; none leaves the place empty.
    header.addPicture(QRectF(0, 0, 120, 44))->setLoader([] { return LogotipoEmpresa(); });
    m_title = header.addLabel(QRectF(130, 2, w - 130, 26), QString(), reportFont(14));
    m_title->alignment = Qt::AlignRight;
    m_subtitle = header.addLabel(QRectF(130, 28, w - 130, 18), QString(), reportFont(10));
    m_subtitle->alignment = Qt::AlignRight;

    report.columnHeader.height = 20;
    report.columnHeader.background = QColor(Qt::lightGray);
    report.detail.height = 17;

    report::Band& footer = report.pageFooter;
    footer.height = 22;
    m_rule = footer.addRule(QRectF(0, 0, w, 1));
    footer.addLabel(QRectF(0, 4, 260, 16), QStringLiteral(" TULKA - Sistemas Corporativos"), reportFont(10));
    // The order of these four must match the offsets in fitToPage, which pairs them by index.
    m_footerRight << footer.addLabel(QRectF(0, 4, 70, 16), tr("Emissão:"), reportFont(10))
                  << footer.addSystem(QRectF(0, 4, 190, 16), report::SystemValue::PrintDateTime, {},
                                      reportFont(10))
                  << footer.addLabel(QRectF(0, 4, 66, 16), tr("Página:"), reportFont(10))
                  << footer.addSystem(QRectF(0, 4, 58, 16), report::SystemValue::PageNumber, {},
                                      reportFont(10));
    m_footerRight.last()->alignment = Qt::AlignRight;
    fitToPage();
}

void TF_Listagem5::fitToPage()
{
    // The footer's right-hand texts keep to the right edge; the date and time print whole.
    const qreal w = report.contentWidth();
    // The offsets follow the element widths: the 70-wide label at w - 396 ends at w - 326, where
    // the date starts, and the 58-wide page number at w - 58 ends exactly at the right edge.
    // Changing a width in the constructor means changing these too.
    const qreal lefts[] = {w - 396, w - 326, w - 128, w - 58};
    for (qsizetype i = 0; i < m_footerRight.size(); ++i) {
        QRectF g = m_footerRight[i]->geometry();
        g.moveLeft(lefts[i]);
        m_footerRight[i]->setGeometry(g);
    }
    m_rule->setGeometry(QRectF(0, 0, w, 1));
    m_title->setGeometry(QRectF(130, 2, w - 130, 26));
    m_subtitle->setGeometry(QRectF(130, 28, w - 130, 18));
}

void TF_Listagem5::setTitle(const QString& title)
{
    report.title = title;
    m_title->setText(title);
}

void TF_Listagem5::setSubtitle(const QString& subtitle)
{
    m_subtitle->setText(subtitle);
}

void TF_Listagem5::CriaRelatorio(DBGrid* grid)
{
    // Without a grid or dataset the report keeps its fixed bands and gets no columns.
    if (!grid || !grid->dataset())
        return;
    Dataset* data = grid->dataset();
    report.setDataset(data);
    DatasetModel* model = grid->datasetModel();

    // Every column the user can see on the grid, in the grid's order.
    struct Column
    {
        Field* field;
        QString caption;
    };
    QList<Column> columns;
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        // The user may have dragged columns, so the screen position is translated to the model's
        // column before the field, caption and hidden state are looked up.
        const int c = grid->horizontalHeader()->logicalIndex(visual);
        Field* f = model->fieldAt(c);
        if (!f || grid->isColumnHidden(c))
            continue;
        columns.append({f, model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()});
    }

    // Measured once at the reference size, in layout units.
    QImage unitDevice(1, 1, QImage::Format_RGB32);
    // QImage takes dots per metre: 96 per inch / 0.0254 gives 3779.5, rounded to 3780.
    unitDevice.setDotsPerMeterX(qRound(report::kUnitsPerInch / 0.0254));
    unitDevice.setDotsPerMeterY(qRound(report::kUnitsPerInch / 0.0254));
    const QFontMetricsF bold(reportFont(referenceSize, true), &unitDevice);
    const QFontMetricsF plain(reportFont(referenceSize), &unitDevice);
    QList<report::ListingColumnSize> reference;
    // A closed dataset counts as no rows, which leaves the widths to the captions alone.
    const int rows = data->isActive() ? qMin(data->recordCount(), measuredRows) : 0;
    for (const Column& col : std::as_const(columns)) {
        // Captions are measured in bold because the header prints in bold; the row texts below can
        // only widen these starting values.
        report::ListingColumnSize s{bold.horizontalAdvance(col.caption), longestWord(bold, col.caption)};
        for (int row = 0; row < rows; ++row) {
            const QString text = col.field->displayTextOf(data->valueAt(row, col.field->index()));
            s.natural = qMax(s.natural, plain.horizontalAdvance(text));
            s.word = qMax(s.word, longestWord(plain, text));
        }
        reference << s;
    }
    // The layout tries sizes and orientations through these two callbacks, so the rows are read
    // just once. A text 80 units wide at the reference size 8 counts as 80 * 6 / 8 + 4 = 64 units
    // at size 6.
    const report::ListingLayout layout = report::layoutListing(
        [&](qreal size) {
            QList<report::ListingColumnSize> scaled;
            for (const auto& s : std::as_const(reference))
                scaled.append({s.natural * size / referenceSize + textPadding,
                               s.word * size / referenceSize + textPadding});
            return scaled;
        },
        [this](QPageLayout::Orientation o) {
            // contentWidth reads the orientation from the page, so it is switched for the question
            // and put back; the real choice is applied after the layout returns.
            const QPageLayout::Orientation kept = report.page.orientation;
            report.page.orientation = o;
            const qreal w = report.contentWidth();
            report.page.orientation = kept;
            return w;
        });

    report.page.orientation = layout.orientation;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (layout.lefts[i] < 0)
            continue; // does not fit even cut to a few letters
        const Column& col = columns[i];
        const Qt::Alignment align = col.field->isNumeric() ? Qt::AlignRight : Qt::AlignLeft;
        const QRectF header(layout.lefts[i], 2, layout.widths[i], 16);
        report::TextElement* label =
            report.columnHeader.addLabel(header, col.caption, reportFont(layout.pointSize, true));
        label->alignment = align;
        report::TextElement* text =
            report.detail.addField(QRectF(layout.lefts[i], 1, layout.widths[i], 15), col.field->fieldName(),
                                   reportFont(layout.pointSize));
        text->alignment = align;
        // Header and detail wrap together, and stretch lets both grow beyond their fixed heights.
        if (layout.wrap) {
            label->wordWrap = label->stretch = true;
            text->wordWrap = text->stretch = true;
        }
        m_printed << col.caption;
    }
    // The layout may have turned the page, which leaves the title, rule and footer placed for the
    // old width.
    fitToPage();
}

QStringList TF_Listagem5::printedColumns() const
{
    return m_printed;
}

} // namespace tulka
