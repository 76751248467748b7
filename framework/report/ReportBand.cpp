/*
 * Builds and owns the elements of one horizontal strip and combines their answers when the strip
 * is measured, cut and painted. The add methods return raw pointers for further set-up while the
 * band keeps ownership. During printing, elements are prepared, then asked for height and cut
 * positions, and finally painted piece by piece.
 */
#include "report/ReportBand.h"

#include <QPainter>
#include <algorithm>

namespace tulka::report {

TextElement* Band::addLabel(const QRectF& place, const QString& text, const QFont& font)
{
    return add<TextElement>(place, TextElement::fixed(text), font);
}

TextElement* Band::addField(const QRectF& place, const QString& column, const QFont& font)
{
    return add<TextElement>(place, TextElement::column(column), font);
}

// The place's height is only a minimum here, since stretch lets the text outgrow it.
TextElement* Band::addMemo(const QRectF& place, const QString& column, const QFont& font)
{
    auto* memo = add<TextElement>(place, TextElement::column(column), font);
    memo->wordWrap = true;
    memo->stretch = true;
    return memo;
}

TextElement* Band::addSystem(const QRectF& place, SystemValue value, const QString& prefix, const QFont& font)
{
    return add<TextElement>(place, TextElement::system(value, prefix), font);
}

PictureElement* Band::addPicture(const QRectF& place)
{
    return add<PictureElement>(place);
}

RuleElement* Band::addRule(const QRectF& place)
{
    return add<RuleElement>(place);
}

// Destroys the element, so pointers to it dangle afterwards; an unknown or null pointer removes
// nothing.
void Band::remove(const ReportElement* element)
{
    std::erase_if(m_elements, [element](const auto& e) { return e.get() == element; });
}

// The match is exact and case-sensitive, and the first element added wins when names repeat.
ReportElement* Band::find(const QString& name) const
{
    for (const auto& e : m_elements)
        if (e->name() == name)
            return e.get();
    return nullptr;
}

qreal Band::rightmostEdge() const
{
    qreal edge = 0;
    for (const auto& e : m_elements)
        edge = std::max(edge, e->geometry().right());
    return edge;
}

void Band::prepare(const RenderContext& ctx) const
{
    for (const auto& e : m_elements)
        e->prepare(ctx);
}

qreal Band::requiredHeight(const RenderContext& ctx) const
{
    // A stretching element pushes the band's bottom down by as much as it outgrows its place.
    qreal growth = 0;
    // The largest growth counts, not the sum: a memo placed 17 high that needs 45 grows a band of
    // 17 by 28, to 45.
    for (const auto& e : m_elements)
        growth = std::max(growth, e->requiredHeight(ctx) - e->geometry().height());
    return height + growth;
}

qreal Band::breakAtOrBefore(const RenderContext& ctx, qreal limit) const
{
    qreal cut = limit;
    // Each element is asked about the same limit and the smallest answer wins: answers of 100, 88
    // and 95 give 88.
    for (const auto& e : m_elements)
        cut = std::min(cut, e->breakAtOrBefore(ctx, limit));
    return cut;
}

void Band::paint(const RenderContext& ctx, qreal left, qreal width, qreal pageY, qreal from, qreal to) const
{
    // Filled first so that the elements draw over it, and only as tall as this piece.
    if (background.isValid())
        ctx.painter->fillRect(ctx.toDevice(QRectF(left, pageY, width, to - from)), background);
    for (const auto& e : m_elements)
        e->paint(ctx, left, pageY, from, to);
}

} // namespace tulka::report
