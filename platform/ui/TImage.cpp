/*
 * Paints a picture at its natural size or scaled to the control, optionally centred, and can
 * resize the control to fit each new picture. Sizing decisions happen when a picture or AutoSize
 * is set; placement is decided at paint time.
 */
#include "platform/ui/TImage.h"

#include <QPainter>

TImage::TImage(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    SetBounds(0, 0, 105, 105);
}

void TImage::SetPicture(const QImage& picture)
{
    picture_ = picture;
    // A null picture never resizes the control, so clearing the picture keeps the last size.
    if (autoSize_ && !picture_.isNull())
        SetBounds(Left(), Top(), picture_.width(), picture_.height());
    update();
}

void TImage::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    // Switching AutoSize off does not restore an earlier size; switching it on fits the current
    // picture at once.
    if (autoSize_ && !picture_.isNull())
        SetBounds(Left(), Top(), picture_.width(), picture_.height());
}

void TImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void TImage::SetCenter(bool center)
{
    center_ = center;
    update();
}

void TImage::SetProportional(bool proportional)
{
    proportional_ = proportional;
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // Smooth scaling is turned on only when stretching, since unstretched pictures are drawn at
    // 1:1.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, stretch_);
    QSize size = picture_.size();
    if (stretch_)
        size = proportional_ ? size.scaled(this->size(), Qt::KeepAspectRatio) : this->size();
    QPoint origin(0, 0);
    // Proportional stretching is always centred, here giving origin (0, 25) for that example; an
    // unstretched centred picture larger than the control gets a negative origin and is cropped
    // evenly on both sides.
    if (center_ || (stretch_ && proportional_))
        origin = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
    painter.drawImage(QRect(origin, size), picture_);
}
