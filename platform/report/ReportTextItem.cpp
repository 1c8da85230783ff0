/*
 * Lays out one text item. The font is picked, the text is split into wrapped or explicit lines,
 * and PlacedBox sizes and moves the box. Then the primitives are emitted in drawing order:
 * background, one TextRun per non-empty line, then frame. A run is clipped to the box only when
 * that line overflows it.
 */
#include "platform/report/ReportTextItem.h"

#include "platform/report/TextMeasurer.h"

#include <algorithm>

namespace {

// Millimetres of slack against rounding, so a line ending exactly on a box edge is neither cut nor
// dropped.
constexpr double kTolerance = 1e-6;

}  // namespace

QRectF ReportTextItem::PlacedBox(ItemContext& context, const ReportFont& font, const QStringList& lines) const
{
    QRectF box = Geometry();
    // Without wrap, the box takes the widest line's width. For example, a box from 10 to 50 with a
    // 20 mm line: right-aligned it keeps its right edge at 50 and starts at 30; centred it keeps
    // its centre at 30 and starts at 20.
    if (autoSize_ && !WordWrap()) {
        double widest = 0;
        for (const QString& line : lines) widest = std::max(widest, context.measurer.Width(font, line));
        const double right = box.right();
        const double centre = box.center().x();
        box.setWidth(widest);
        if (alignment_ & Qt::AlignRight)
            box.moveRight(right);
        else if (alignment_ & Qt::AlignHCenter)
            box.moveLeft(centre - widest / 2);
    }
    // This runs after auto size, so it uses the possibly narrowed width; left alignment puts the
    // box at the band's left edge 0.
    if (alignToBand_) {
        if (alignment_ & Qt::AlignRight)
            box.moveRight(context.bandWidth);
        else if (alignment_ & Qt::AlignHCenter)
            box.moveLeft((context.bandWidth - box.width()) / 2);
        else
            box.moveLeft(0);
    }
    if (stretch_) {
        // The box only grows, never shrinks. For example, 5 lines of 4 mm need 20 mm, so a 12 mm
        // box becomes 20 mm high, while a 25 mm box stays 25.
        const double needed = static_cast<double>(lines.size()) * context.measurer.LineHeight(font);
        box.setHeight(std::max(box.height(), needed));
    }
    return box;
}

ItemLayout ReportTextItem::Layout(ItemContext& context) const
{
    const ReportFont& font = font_ ? *font_ : context.reportFont;
    const QString content = Text(context);
    const QStringList lines =
        WordWrap() ? context.measurer.Wrap(font, content, Width()) : TextMeasurer::ExplicitLines(content);
    ItemLayout out;
    out.box = PlacedBox(context, font, lines);
    const QRectF& box = out.box;
    AddBackground(box, out.primitives);
    const double lineHeight = context.measurer.LineHeight(font);
    // Only a box that neither stretches nor auto-sizes cuts lines below its bottom. With auto
    // size, lines past the bottom are still emitted unclipped.
    const bool clipBelow = !stretch_ && !autoSize_;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double lineTop = box.top() + static_cast<double>(i) * lineHeight;
        // Line tops only increase, so once one line starts at or below the bottom, every later
        // line would too.
        if (clipBelow && lineTop >= box.bottom() - kTolerance) break;
        // An empty line produces no run but still takes its line height, since the next top is
        // computed from `i`.
        if (lines.at(i).isEmpty()) continue;
        TextRun run{QRectF(box.left(), lineTop, box.width(), lineHeight), lines.at(i), font, alignment_, std::nullopt};
        const bool tooWide = !autoSize_ && !WordWrap() && context.measurer.Width(font, lines.at(i)) > box.width() + kTolerance;
        const bool tooLow = clipBelow && lineTop + lineHeight > box.bottom() + kTolerance;
        // Lines that fit carry no clip; only an overflowing line is clipped to the box.
        if (tooWide || tooLow) run.clip = box;
        out.primitives.push_back(std::move(run));
    }
    AddFrame(box, out.primitives);
    return out;
}
