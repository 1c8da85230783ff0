#include "services/zpl-render/LabelCanvas.h"

#include "services/zpl-render/ZplError.h"

#include <png.h>

#include <algorithm>
#include <cstring>

LabelCanvas::LabelCanvas(int width, int height) : image_(width, height, QImage::Format_Grayscale8)
{
    if (image_.isNull()) throw ZplError(500, "no memory for a label of this size");
    image_.fill(255);
}

void LabelCanvas::Mark(uchar& dot, MarkMode mode)
{
    switch (mode) {
    case MarkMode::Black: dot = 0; break;
    case MarkMode::White: dot = 255; break;
    case MarkMode::Reverse: dot = static_cast<uchar>(255 - dot); break;
    }
}

void LabelCanvas::Apply(const MonoMask& mask, int x, int y, MarkMode mode)
{
    const int fromY = std::max(0, -y);
    const int toY = std::min(mask.Height(), Height() - y);
    const int fromX = std::max(0, -x);
    const int toX = std::min(mask.Width(), Width() - x);
    for (int my = fromY; my < toY; ++my) {
        uchar* line = image_.scanLine(y + my);
        for (int mx = fromX; mx < toX; ++mx) {
            if (mask.Get(mx, my)) Mark(line[x + mx], mode);
        }
    }
}

void LabelCanvas::FillRect(int x, int y, int width, int height, MarkMode mode)
{
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(Width(), x + width);
    const int y1 = std::min(Height(), y + height);
    for (int row = y0; row < y1; ++row) {
        uchar* line = image_.scanLine(row);
        for (int col = x0; col < x1; ++col) Mark(line[col], mode);
    }
}

void LabelCanvas::TurnUpsideDown()
{
    image_ = image_.mirrored(true, true);
}

std::string LabelCanvas::EncodePng() const
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(Width());
    png.height = static_cast<png_uint_32>(Height());
    png.format = PNG_FORMAT_GRAY;
    const auto stride = static_cast<png_int_32>(image_.bytesPerLine());
    png_alloc_size_t size = 0;
    if (png_image_write_get_memory_size(png, size, 0, image_.constBits(), stride, nullptr) == 0) {
        const std::string message = png.message;
        png_image_free(&png);
        throw ZplError(500, "PNG encoding failed: " + message);
    }
    std::string out(size, '\0');
    if (png_image_write_to_memory(&png, out.data(), &size, 0, image_.constBits(), stride, nullptr) == 0) {
        const std::string message = png.message;
        png_image_free(&png);
        throw ZplError(500, "PNG encoding failed: " + message);
    }
    png_image_free(&png);
    out.resize(size);
    return out;
}
