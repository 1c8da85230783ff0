#pragma once

#include "platform/core/Variant.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iosfwd>
#include <memory>
#include <string_view>

class QImage;

// One pixel: 0xAARRGGBB (the layout of QRgb). Alpha counts only in a bitmap that HasAlpha().
using TPixel = std::uint32_t;

constexpr TPixel MakePixel(int r, int g, int b, int a = 255)
{
    return (static_cast<TPixel>(a & 0xFF) << 24) | (static_cast<TPixel>(r & 0xFF) << 16) |
           (static_cast<TPixel>(g & 0xFF) << 8) | static_cast<TPixel>(b & 0xFF);
}
constexpr int PixelRed(TPixel p) { return static_cast<int>((p >> 16) & 0xFF); }
constexpr int PixelGreen(TPixel p) { return static_cast<int>((p >> 8) & 0xFF); }
constexpr int PixelBlue(TPixel p) { return static_cast<int>(p & 0xFF); }
constexpr int PixelAlpha(TPixel p) { return static_cast<int>(p >> 24); }
// The colour without its alpha byte, for comparisons that must not depend on it.
constexpr TPixel PixelRgb(TPixel p) { return p & 0x00FFFFFFu; }

// A device-independent bitmap of 32-bit pixels, rows top to bottom.
//
// A new bitmap, and every pixel that SetSize adds, is all bits zero: black (and transparent,
// when HasAlpha()). Pixels loaded from a source without alpha carry alpha 255 (except those
// that no run of a run-length coded bitmap reaches, which stay zero). Copies are deep; a
// moved-from bitmap is empty. Sizes are limited to MaxPixels pixels; a larger one raises
// EOutOfResources. A new bitmap's pixels come zeroed from the system without being written,
// so making a large one costs no more than the pixels then drawn into it.
class TBitmap {
public:
    static constexpr std::int64_t MaxPixels = std::int64_t{1} << 28;

    TBitmap() = default;
    TBitmap(int width, int height);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;
    ~TBitmap() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Keeps the pixels that the old and the new size share. A negative size raises
    // EInvalidGraphic; 0 on either side gives an empty bitmap.
    void SetSize(int width, int height);
    void Clear() { SetSize(0, 0); }
    void Fill(TPixel pixel);

    // Whether the alpha byte is meant (PNG with transparency, 32-bit BMP with an alpha mask).
    bool HasAlpha() const { return hasAlpha_; }
    void SetHasAlpha(bool hasAlpha) { hasAlpha_ = hasAlpha; }

    // Both raise EInvalidGraphic outside the bitmap.
    TPixel Pixel(int x, int y) const;
    void SetPixel(int x, int y, TPixel pixel);
    // The Width() pixels of row y (0 = top). Raises EInvalidGraphic for a row outside.
    TPixel* ScanLine(int y);
    const TPixel* ScanLine(int y) const;

    // A Windows bitmap file (optionally behind the 8-byte graphic-field header of a database
    // BLOB). No bytes at all give an empty bitmap; anything else that is not a valid bitmap
    // raises EInvalidGraphic and leaves this bitmap unchanged.
    void LoadFromBytes(const void* data, std::size_t size);
    void LoadFromBytes(const Bytes& data) { LoadFromBytes(data.data(), data.size()); }
    void LoadFromBytes(std::string_view data) { LoadFromBytes(data.data(), data.size()); }
    void LoadFromStream(std::istream& in);

    // A Windows bitmap file: 24 bits per pixel, or 32 with an alpha mask when HasAlpha().
    // An empty bitmap saves as no bytes.
    Bytes SaveToBytes() const;
    void SaveToStream(std::ostream& out) const;

    // Deep copies. FromQImage takes any format; HasAlpha follows the image's alpha channel.
    QImage ToQImage() const;
    static TBitmap FromQImage(const QImage& image);
    // The image takes over the pixels without copying them; the bitmap is left empty.
    static QImage IntoQImage(TBitmap&& bitmap);

    // Same size, same alpha flag and the same pixels.
    bool operator==(const TBitmap& other) const;

private:
    struct FreePixels {
        void operator()(TPixel* p) const { std::free(p); }
    };
    using Pixels = std::unique_ptr<TPixel[], FreePixels>;

    static std::size_t CheckedArea(int width, int height);
    // `area` zeroed pixels (none for 0); raises EOutOfResources when the system has no memory.
    static Pixels Allocate(std::size_t area);
    std::size_t Area() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }

    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    Pixels pixels_;
};
