/*
 * Lays out a picture item: its background, then the picture placed by its fit mode, then its
 * frame, all in millimetres on the band.
 */
#include "platform/report/ReportImage.h"

#include "platform/report/ReportUnits.h"

#include <algorithm>

ReportImage::ReportImage(const QRectF& geometry, QImage picture) : ReportItem(geometry), picture_(std::move(picture)) {}

QRectF ReportImage::PictureRect() const
{
    const QRectF box = Geometry();
    switch (fit_) {
    case ImageFit::Stretch:
        return box;
    case ImageFit::Scale: {
        // Scale keeps proportions: a 400 × 200 picture in a 50 × 50 mm box gets min(0.125, 0.25) =
        // 0.125, so it is 50 × 25 mm, centred with 12.5 mm above and below.
        const double scale = std::min(box.width() / picture_.width(), box.height() / picture_.height());
        QRectF r(0, 0, picture_.width() * scale, picture_.height() * scale);
        r.moveCenter(box.center());
        return r;
    }
    case ImageFit::Natural: {
        const auto mmPer = [](int dotsPerMeter) {
            // Millimetres per pixel are 1000 / dots per metre, so 3780 gives about 0.265 mm; an
            // image without a resolution uses one report pixel.
            return dotsPerMeter > 0 ? 1000.0 / dotsPerMeter : ReportUnits::PixelsToMm(1);
        };
        return QRectF(box.topLeft(), QSizeF(picture_.width() * mmPer(picture_.dotsPerMeterX()),
                                            picture_.height() * mmPer(picture_.dotsPerMeterY())));
    }
    }
    return box;
}

ItemLayout ReportImage::Layout(ItemContext&) const
{
    ItemLayout out;
    out.box = Geometry();
    AddBackground(out.box, out.primitives);
    if (!picture_.isNull() && out.box.width() > 0 && out.box.height() > 0) {
        const QRectF target = PictureRect();
        // A picture reaching past the box, as Natural may, is clipped to the box; one inside it
        // gets no clip.
        const bool overflows = !out.box.contains(target);
        out.primitives.push_back(ImageRun{target, picture_, overflows ? std::optional<QRectF>(out.box) : std::nullopt});
    }
    AddFrame(out.box, out.primitives);
    return out;
}
