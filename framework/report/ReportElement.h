#pragma once

#include "report/ReportContext.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

namespace tulka::report {

// One thing printed in a band, placed in layout units relative to the band's top-left.
// A band can be cut across pages (a long memo); elements tell where a cut may fall
// and paint only their part of each piece.
class ReportElement
{
public:
    explicit ReportElement(const QRectF& geometry) : m_geometry(geometry) {}
    virtual ~ReportElement() = default;
    ReportElement(const ReportElement&) = delete;
    ReportElement& operator=(const ReportElement&) = delete;

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QRectF& geometry() const { return m_geometry; }
    void setGeometry(const QRectF& r) { m_geometry = r; }
    void moveBy(qreal dx, qreal dy) { m_geometry.translate(dx, dy); }

    // Runs once before the first page of every printing.
    virtual void prepare(const RenderContext&) {}
    // The height the element needs for the current row; more than its geometry when it stretches.
    virtual qreal requiredHeight(const RenderContext&) const { return m_geometry.height(); }
    // The lowest band position at or above `limit` where the band may be cut without cutting
    // through this element; an element that cannot be cut moves whole to the next piece.
    virtual qreal breakAtOrBefore(const RenderContext& ctx, qreal limit) const;
    // Paints the part of the element lying in band positions [from, to); band position
    // `from` lands on page position `pageY` and the band starts at page position `bandLeft`.
    virtual void paint(const RenderContext& ctx, qreal bandLeft, qreal pageY, qreal from, qreal to) const = 0;

protected:
    // Where the element's top lands on the page, or nullopt when its top is outside [from, to).
    std::optional<qreal> topOnPage(qreal pageY, qreal from, qreal to) const;

private:
    QString m_name;
    QRectF m_geometry;
};

// Values the report itself supplies.
enum class SystemValue
{
    PageNumber,
    PrintDateTime,
    PrintDate,
    PrintTime,
    Title
};

// A text: fixed, a column of the row being printed, or a value of the report. Single
// line texts are cut to their width (with an ellipsis); a memo wraps its words and, when
// it stretches, makes its band as tall as the whole text.
class TextElement : public ReportElement
{
public:
    using Source = std::function<QString(const RenderContext&)>;

    TextElement(const QRectF& geometry, Source source, const QFont& font);

    static Source fixed(const QString& text);
    static Source column(const QString& column);
    static Source system(SystemValue value, const QString& prefix = {});

    void setSource(Source source) { m_source = std::move(source); }
    void setText(const QString& text) { m_source = fixed(text); }
    QString text(const RenderContext& ctx) const;

    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black;
    bool wordWrap = false;
    bool stretch = false; // only with wordWrap

    qreal requiredHeight(const RenderContext& ctx) const override;
    qreal breakAtOrBefore(const RenderContext& ctx, qreal limit) const override;
    void paint(const RenderContext& ctx, qreal bandLeft, qreal pageY, qreal from, qreal to) const override;

private:
    class Layout;
    Layout layout(const RenderContext& ctx) const;

    Source m_source;
};

// A picture scaled into its place, keeping its proportions. A loader runs once before the
// first page (a company logo read from the database); no picture leaves the place empty.
class PictureElement : public ReportElement
{
public:
    explicit PictureElement(const QRectF& geometry) : ReportElement(geometry) {}

    void setImage(const QImage& image) { m_image = image; }
    void setLoader(std::function<std::optional<QImage>()> loader) { m_loader = std::move(loader); }
    const QImage& image() const { return m_image; }

    void prepare(const RenderContext& ctx) override;
    void paint(const RenderContext& ctx, qreal bandLeft, qreal pageY, qreal from, qreal to) const override;

private:
    QImage m_image;
    std::function<std::optional<QImage>()> m_loader;
};

// A straight rule along the middle of its place: horizontal when wider than tall.
class RuleElement : public ReportElement
{
public:
    explicit RuleElement(const QRectF& geometry) : ReportElement(geometry) {}
    QColor color = Qt::black;
    qreal width = 1.0; // layout units

    void paint(const RenderContext& ctx, qreal bandLeft, qreal pageY, qreal from, qreal to) const override;
};

} // namespace tulka::report
