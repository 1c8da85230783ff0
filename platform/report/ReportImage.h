#pragma once

#include "platform/report/ReportItem.h"

#include <QImage>

enum class ImageFit {
    Stretch,  // fills the box, proportions changed as needed
    Scale,    // as large as fits the box with its proportions kept, centred
    Natural,  // at its own size (from its dots per inch, 96 when it has none) from the top-left, cut at the box
};

// A picture. An item without a picture prints nothing but its background and frame.
class ReportImage : public ReportItem {
public:
    ReportImage(const QRectF& geometry, QImage picture = QImage());

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture) { picture_ = picture; }
    ImageFit Fit() const { return fit_; }
    void SetFit(ImageFit fit) { fit_ = fit; }

    ItemLayout Layout(ItemContext& context) const override;

private:
    QRectF PictureRect() const;

    QImage picture_;
    ImageFit fit_ = ImageFit::Stretch;
};
