#include "TF_Listagem5.h"

#include "DBGrid.h"
#include "DatasetModel.h"
#include "Field.h"
#include "U_TULKA.h"

namespace tulka {

using report::reportFont;

namespace {
// How far the footer's right-hand texts move when the page turns to landscape.
constexpr qreal landscapeShift = 328;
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
    m_title = header.addLabel(QRectF(130, 8, w - 130, 26), QString(), reportFont(14));
    m_title->alignment = Qt::AlignRight;

    report.columnHeader.height = 20;
    report.columnHeader.background = QColor(Qt::lightGray);
    report.detail.height = 17;

    report::Band& footer = report.pageFooter;
    footer.height = 22;
    footer.addRule(QRectF(0, 0, w, 1));
    footer.addLabel(QRectF(0, 4, 260, 16), QStringLiteral(" TULKA - Sistemas Corporativos"), reportFont(10));
    m_footerRight << footer.addLabel(QRectF(w - 380, 4, 64, 16), tr("Emissão:"), reportFont(10))
                  << footer.addSystem(QRectF(w - 314, 4, 140, 16), report::SystemValue::PrintDateTime, {},
                                      reportFont(10))
                  << footer.addLabel(QRectF(w - 120, 4, 60, 16), tr("Página:"), reportFont(10))
                  << footer.addSystem(QRectF(w - 58, 4, 58, 16), report::SystemValue::PageNumber, {}, reportFont(10));
    m_footerRight.last()->alignment = Qt::AlignRight;
}

void TF_Listagem5::setTitle(const QString& title)
{
    report.title = title;
    m_title->setText(title);
}

void TF_Listagem5::CriaRelatorio(DBGrid* grid)
{
    if (!grid || !grid->dataset())
        return;
    report.setDataset(grid->dataset());
    DatasetModel* model = grid->datasetModel();
    for (int c = 0; c < model->columnCount(); ++c) {
        Field* f = model->fieldAt(c);
        if (!f)
            continue;
        const Qt::Alignment align = f->isNumeric() ? Qt::AlignRight : Qt::AlignLeft;
        const qreal left = report.columnHeader.elements().empty() ? 1 : report.columnHeader.rightmostEdge() + 10;
        const qreal width = qMax(grid->columnWidth(c), 20);
        const QString caption = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        report::TextElement* label =
            report.columnHeader.addLabel(QRectF(left, 2, width, 16), caption, reportFont(8, true));
        label->alignment = align;
        report::TextElement* text = report.detail.addField(QRectF(left, 1, width, 15), f->fieldName());
        text->alignment = align;
        if (left + width > report.contentWidth() && report.page.orientation == QPageLayout::Portrait) {
            report.page.orientation = QPageLayout::Landscape;
            for (report::TextElement* e : std::as_const(m_footerRight))
                e->moveBy(landscapeShift, 0);
        }
        if (left + width > report.contentWidth()) {
            // Still too wide: the column is left out of the listing.
            report.columnHeader.remove(label);
            report.detail.remove(text);
            continue;
        }
        m_printed << caption;
    }
    // The rule under the footer follows the page's width.
    for (const auto& e : report.pageFooter.elements())
        if (auto* rule = dynamic_cast<report::RuleElement*>(e.get()))
            rule->setGeometry(QRectF(0, 0, report.contentWidth(), 1));
    m_title->setGeometry(QRectF(130, 8, report.contentWidth() - 130, 26));
}

QStringList TF_Listagem5::printedColumns() const
{
    return m_printed;
}

} // namespace tulka
