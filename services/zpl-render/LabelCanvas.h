#pragma once

#include "services/zpl-render/MonoMask.h"

#include <QImage>

#include <string>

// How a field marks the label: black dots, white dots, or dots turned over (^FR, ^LR).
enum class MarkMode { Black, White, Reverse };

// The label being printed: white, one byte per dot, every dot 0 (black) or 255 (white).
class LabelCanvas {
public:
    LabelCanvas(int width, int height);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool IsBlack(int x, int y) const { return image_.constScanLine(y)[x] == 0; }

    // The mask's set dots placed with its top-left corner at (x, y); what falls off the
    // label is cut away.
    void Apply(const MonoMask& mask, int x, int y, MarkMode mode);
    void FillRect(int x, int y, int width, int height, MarkMode mode);
    // The whole label turned upside down (^POI).
    void TurnUpsideDown();

    const QImage& Image() const { return image_; }
    // An 8-bit greyscale PNG of the label.
    std::string EncodePng() const;

private:
    static void Mark(uchar& dot, MarkMode mode);
    QImage image_;
};
