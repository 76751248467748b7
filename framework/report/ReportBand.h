#pragma once

#include "report/ReportElement.h"

#include <QColor>
#include <memory>
#include <vector>

namespace tulka::report {

// A horizontal strip of a page holding elements: the page header and footer printed
// on every page, the column header under the page header, the detail band printed
// once per row and the summary after the last row. A band without height and
// elements is not printed.
class Band
{
public:
    Band() = default;
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    qreal height = 0;  // layout units; stretching elements can make a printed band taller
    QColor background; // none when invalid

    bool isPrinted() const { return height > 0 || !m_elements.empty(); }

    template <typename T, typename... Args> T* add(Args&&... args)
    {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = element.get();
        m_elements.push_back(std::move(element));
        return raw;
    }
    TextElement* addLabel(const QRectF& place, const QString& text, const QFont& font = reportFont(8));
    TextElement* addField(const QRectF& place, const QString& column, const QFont& font = reportFont(8));
    // A column's text wrapped at word boundaries, stretching the band to its whole length.
    TextElement* addMemo(const QRectF& place, const QString& column, const QFont& font = reportFont(8));
    TextElement* addSystem(const QRectF& place, SystemValue value, const QString& prefix = {},
                           const QFont& font = reportFont(8));
    PictureElement* addPicture(const QRectF& place);
    RuleElement* addRule(const QRectF& place);

    void remove(const ReportElement* element);
    const std::vector<std::unique_ptr<ReportElement>>& elements() const { return m_elements; }
    ReportElement* find(const QString& name) const;
    // The right edge of the rightmost element, 0 for an empty band.
    qreal rightmostEdge() const;

    // Printing.
    void prepare(const RenderContext& ctx) const;
    qreal requiredHeight(const RenderContext& ctx) const;
    // The lowest position at or above `limit` where the band can be cut between pages.
    qreal breakAtOrBefore(const RenderContext& ctx, qreal limit) const;
    // Paints band positions [from, to) at page position (left, pageY) across `width`.
    void paint(const RenderContext& ctx, qreal left, qreal width, qreal pageY, qreal from, qreal to) const;

private:
    std::vector<std::unique_ptr<ReportElement>> m_elements;
};

} // namespace tulka::report
