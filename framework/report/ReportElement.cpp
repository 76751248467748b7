/*
 * Measures, cuts and paints the texts, pictures and rules of a band. Positions are kept in layout
 * units and turned into device pixels through the render context at painting time. A text gets its
 * content from a source function evaluated against that context, so the same element prints a
 * different value for each row or page. Wrapped texts are laid out anew for measuring, cutting and
 * painting, with the same font, width and device, so that the results agree.
 */
#include "report/ReportElement.h"

#include "report/ReportData.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <limits>
#include <memory>
#include <vector>

namespace tulka::report {

QFont reportFont(qreal pointSize, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    // Lets Qt choose another sans-serif face where Arial is not installed.
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

// ---- ReportElement ----------------------------------------------------------------------

qreal ReportElement::breakAtOrBefore(const RenderContext& ctx, qreal limit) const
{
    const qreal top = m_geometry.top();
    // With limit 100, an element from 90 to 110 moves the cut up to 90; one ending exactly at 100,
    // or starting there, leaves it at 100.
    if (top >= limit || top + requiredHeight(ctx) <= limit)
        return limit;
    return top;
}

// The range is half-open, so an element starting exactly on a cut belongs to the next piece only.
std::optional<qreal> ReportElement::topOnPage(qreal pageY, qreal from, qreal to) const
{
    const qreal top = m_geometry.top();
    if (top < from || top >= to)
        return std::nullopt;
    return pageY + (top - from);
}

// ---- TextElement ------------------------------------------------------------------------

// The wrapped lines of a memo, measured on the device it is printed on.
class TextElement::Layout
{
public:
    struct Line
    {
        // Paragraph and index together find the QTextLine again when painting.
        int paragraph;
        int index;
        qreal top;    // band position
        qreal height; // layout units
    };
    // Held by pointer because QTextLayout cannot be copied; the layouts must live as long as their
    // lines are drawn.
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    std::vector<Line> lines;
    qreal height = 0; // layout units
};

TextElement::TextElement(const QRectF& geometry, Source source, const QFont& f)
    : ReportElement(geometry), font(f), m_source(std::move(source))
{
}

TextElement::Source TextElement::fixed(const QString& text)
{
    return [text](const RenderContext&) {
        return text;
    };
}

TextElement::Source TextElement::column(const QString& name)
{
    // The name is captured by value and the row looked up at each call; outside the detail band,
    // where row is -1, the text is empty.
    return [name](const RenderContext& ctx) {
        return ctx.data && ctx.row >= 0 ? ctx.data->text(ctx.row, name) : QString();
    };
}

TextElement::Source TextElement::system(SystemValue value, const QString& prefix)
{
    return [value, prefix](const RenderContext& ctx) {
        switch (value) {
        case SystemValue::PageNumber:
            return prefix + QString::number(ctx.page);
        case SystemValue::PrintDateTime:
            return prefix + ctx.printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        case SystemValue::PrintDate:
            return prefix + ctx.printedAt.toString(QStringLiteral("dd/MM/yyyy"));
        case SystemValue::PrintTime:
            return prefix + ctx.printedAt.toString(QStringLiteral("HH:mm:ss"));
        case SystemValue::Title:
            return prefix + ctx.title;
        }
        return prefix;
    };
}

QString TextElement::text(const RenderContext& ctx) const
{
    return m_source ? m_source(ctx) : QString();
}

TextElement::Layout TextElement::layout(const RenderContext& ctx) const
{
    Layout out;
    QString body = text(ctx);
    // The pair is replaced first; otherwise each "\r\n" would turn into two line breaks.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    // A word wider than the element is broken inside rather than running past its edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const qreal width = ctx.toDevice(geometry().width());
    qreal y = 0; // device pixels from the element's top
    const QStringList paragraphs = body.split(u'\n');
    for (int p = 0; p < paragraphs.size(); ++p) {
        auto layout = std::make_unique<QTextLayout>(paragraphs[p], font, ctx.device);
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            // y runs on across paragraphs, so every line's position counts from the element's top,
            // which paint relies on.
            line.setPosition(QPointF(0, y));
            out.lines.push_back(
                {p, line.lineNumber(), geometry().top() + ctx.toUnits(y), ctx.toUnits(line.height())});
            y += line.height();
        }
        layout->endLayout();
        out.paragraphs.push_back(std::move(layout));
    }
    out.height = ctx.toUnits(y);
    return out;
}

qreal TextElement::requiredHeight(const RenderContext& ctx) const
{
    // Without stretching, the text is not laid out and the place keeps its height.
    if (!wordWrap || !stretch)
        return geometry().height();
    return qMax(geometry().height(), layout(ctx).height);
}

qreal TextElement::breakAtOrBefore(const RenderContext& ctx, qreal limit) const
{
    if (!wordWrap)
        return ReportElement::breakAtOrBefore(ctx, limit);
    // A memo may be cut between any two of its lines.
    for (const Layout::Line& line : layout(ctx).lines)
        if (line.top < limit && line.top + line.height > limit)
            return line.top;
    return limit;
}

void TextElement::paint(const RenderContext& ctx, qreal bandLeft, qreal pageY, qreal from, qreal to) const
{
    QPainter& p = *ctx.painter;
    p.save();
    p.setFont(font);
    p.setPen(color);
    const qreal left = bandLeft + geometry().left();
    if (!wordWrap) {
        if (const auto top = topOnPage(pageY, from, to)) {
            const QRectF place = ctx.toDevice(QRectF(left, *top, geometry().width(), geometry().height()));
            const QFontMetricsF metrics(font, ctx.device);
            // Shortened with the metrics of the target device, so the cut matches the width
            // actually printed.
            const QString shown = metrics.elidedText(text(ctx), Qt::ElideRight, place.width());
            p.drawText(place,
                       int((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine),
                       shown);
        }
        p.restore();
        return;
    }
    const Layout lay = layout(ctx);
    // A memo that does not stretch drops the lines that would pass its bottom edge; the 0.01 below
    // absorbs rounding.
    const qreal limit = stretch ? std::numeric_limits<qreal>::max() : geometry().bottom();
    for (const Layout::Line& line : lay.lines) {
        // A line goes to the piece that holds its top, so adjoining pieces neither repeat nor lose
        // it.
        if (line.top < from || line.top >= to || line.top + line.height > limit + 0.01)
            continue;
        const QTextLine textLine = lay.paragraphs[size_t(line.paragraph)]->lineAt(line.index);
        // The line knows its own place from the element's top; move it to where this piece prints.
        const qreal elementTopOnPage = pageY + (geometry().top() - from);
        textLine.draw(&p, QPointF(ctx.toDevice(left), ctx.toDevice(elementTopOnPage)));
    }
    p.restore();
}

// ---- PictureElement ---------------------------------------------------------------------

void PictureElement::prepare(const RenderContext&)
{
    // Without a loader, a picture given through setImage stays as it is.
    if (!m_loader)
        return;
    const std::optional<QImage> loaded = m_loader();
    // A loader that returns nothing clears the picture of an earlier printing.
    m_image = loaded ? *loaded : QImage();
}

void PictureElement::paint(const RenderContext& ctx, qreal bandLeft, qreal pageY, qreal from, qreal to) const
{
    const auto top = topOnPage(pageY, from, to);
    if (!top || m_image.isNull())
        return;
    const QRectF place =
        ctx.toDevice(QRectF(bandLeft + geometry().left(), *top, geometry().width(), geometry().height()));
    QSizeF size = m_image.size();
    // A 400 x 400 image in a 200 x 100 place becomes 100 x 100, then is centred with 50 free on
    // each side.
    size.scale(place.size(), Qt::KeepAspectRatio);
    const QRectF target(place.topLeft() +
                            QPointF((place.width() - size.width()) / 2, (place.height() - size.height()) / 2),
                        size);
    ctx.painter->save();
    ctx.painter->setRenderHint(QPainter::SmoothPixmapTransform);
    ctx.painter->drawImage(target, m_image);
    ctx.painter->restore();
}

// ---- RuleElement ------------------------------------------------------------------------

void RuleElement::paint(const RenderContext& ctx, qreal bandLeft, qreal pageY, qreal from, qreal to) const
{
    const auto top = topOnPage(pageY, from, to);
    if (!top)
        return;
    const QRectF place =
        ctx.toDevice(QRectF(bandLeft + geometry().left(), *top, geometry().width(), geometry().height()));
    QPainter& p = *ctx.painter;
    p.save();
    // The pen width is scaled too, so the rule keeps its thickness at any resolution.
    p.setPen(QPen(color, ctx.toDevice(width)));
    // A square place gets a horizontal rule.
    if (place.width() >= place.height())
        p.drawLine(QPointF(place.left(), place.center().y()), QPointF(place.right(), place.center().y()));
    else
        p.drawLine(QPointF(place.center().x(), place.top()), QPointF(place.center().x(), place.bottom()));
    p.restore();
}

} // namespace tulka::report
