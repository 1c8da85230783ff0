/*
 * Draws a finished report's pages onto any Qt paint device. Each page is a list of primitives
 * measured in millimetres. Paint scales them by the device's logical dots per inch over the
 * millimetres per inch. It hands each primitive to PrimitivePainter through std::visit, which
 * picks the drawing call for its kind. RenderPage makes a white image of the paper's size at a
 * rounded resolution and paints one page into it. Page checks the index for both.
 */
#include "platform/report/ReportDocument.h"

#include "platform/core/Exceptions.h"
#include "platform/report/FontMapper.h"
#include "platform/report/ReportUnits.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Draws primitives given in millimetres on a device of `dotsPerMm` units per millimetre.
struct PrimitivePainter {
    QPainter& painter;
    double dotsPerMm;

    QPointF Map(QPointF mm) const { return mm * dotsPerMm; }
    QRectF Map(const QRectF& mm) const { return QRectF(Map(mm.topLeft()), mm.size() * dotsPerMm); }
    QPen Pen(const QColor& color, double widthMm) const
    {
        // Widths are scaled to device units but kept at least one unit wide, so a thin frame still
        // shows on a low-resolution screen; at 96 dpi the default 25.4/96 mm frame is exactly 1
        // unit.
        QPen p(color, std::max(widthMm * dotsPerMm, 1.0));
        // Flat caps end a line exactly at its end points, so frame lines meeting at a corner do
        // not stick out by half the pen width.
        p.setCapStyle(Qt::FlatCap);
        return p;
    }

    void operator()(const TextRun& t) const
    {
        // Saving and restoring keeps one run's clip and font from reaching the next run.
        painter.save();
        if (t.clip) painter.setClipRect(Map(*t.clip), Qt::IntersectClip);
        painter.setFont(FontMapper::ToQFont(t.font));
        painter.setPen(t.font.color);
        // Only the horizontal part of the alignment is kept; the text sits at the rect's top on
        // one line and may spill past the rect, so only the optional clip limits it.
        const int flags = static_cast<int>(t.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                          Qt::TextSingleLine | Qt::TextDontClip;
        painter.drawText(Map(t.rect), flags, t.text);
        painter.restore();
    }
    void operator()(const LineRun& l) const
    {
        painter.setPen(Pen(l.color, l.width));
        painter.drawLine(Map(l.from), Map(l.to));
    }
    void operator()(const RectRun& r) const
    {
        const QRectF box = Map(r.rect);
        // The fill goes through fillRect, which ignores pen and brush, before any outline is drawn
        // over it.
        if (r.fill) painter.fillRect(box, *r.fill);
        if (r.outline) {
            painter.setPen(Pen(*r.outline, r.outlineWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
        }
    }
    void operator()(const ImageRun& i) const
    {
        if (i.image.isNull()) return;
        painter.save();
        if (i.clip) painter.setClipRect(Map(*i.clip), Qt::IntersectClip);
        painter.drawImage(Map(i.rect), i.image);
        painter.restore();
    }
};

}  // namespace

ReportDocument::ReportDocument(QString title, QPageSize pageSize, QPageLayout::Orientation orientation,
                               std::vector<ReportPage> pages)
    : title_(std::move(title)), pageSize_(std::move(pageSize)), orientation_(orientation), pages_(std::move(pages))
{
}

QSizeF ReportDocument::PaperSizeMm() const
{
    const QSizeF portrait = pageSize_.size(QPageSize::Millimeter);
    return orientation_ == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

const ReportPage& ReportDocument::Page(int index) const
{
    if (index < 0 || index >= PageCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return pages_[static_cast<size_t>(index)];
}

void ReportDocument::Paint(QPainter& painter, int index) const
{
    const ReportPage& p = Page(index);
    const QPaintDevice* device = painter.device();
    // Without a device, the resolution falls back to ReportUnits::kReportPixelsPerInch.
    const double dpi = device ? device->logicalDpiX() : ReportUnits::kReportPixelsPerInch;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const PrimitivePainter draw{painter, dpi / ReportUnits::kMillimetresPerInch};
    for (const PagePrimitive& primitive : p.primitives) std::visit(draw, primitive);
    painter.restore();
}

QImage ReportDocument::RenderPage(int index, double dpi) const
{
    // Devices report whole dots per inch, and fonts scale by that figure: round here too.
    dpi = std::max(1.0, std::round(dpi));
    // Example: A4 portrait, 210 × 297 mm at 96 dpi, is 210 × 96 / 25.4 ≈ 793.7, rounded to 794
    // pixels wide, and 1122.5, rounded to 1123 high.
    const QSizeF paper = PaperSizeMm() * (dpi / ReportUnits::kMillimetresPerInch);
    QImage image(std::max(1, static_cast<int>(std::lround(paper.width()))),
                 std::max(1, static_cast<int>(std::lround(paper.height()))), QImage::Format_RGB32);
    // The image records its resolution too, dpi / 0.0254 dots per metre (96 dpi gives 3780), so
    // Paint, reading logicalDpiX from the image, maps millimetres at that same dpi.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // Paint draws no background, so this white fill is the paper.
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter, index);
    return image;
}
