/*
 * Keeps a bitmap's pixels in one calloc'd, row-major block of width x height 32-bit pixels, freed
 * with std::free, and keeps size, alpha flag and block in step through copying, moving and
 * resizing. Every size goes through CheckedArea, and an empty bitmap has a 0 x 0 size and no
 * block. Loading and saving go through BmpCodec. ToQImage and FromQImage copy rows, since TPixel
 * shares its layout with the 32-bit QImage formats, while IntoQImage hands the block itself to the
 * image.
 */
#include "platform/image/TBitmap.h"

#include "platform/core/Exceptions.h"
#include "platform/image/BmpCodec.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <istream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>

TBitmap::TBitmap(int width, int height)
{
    SetSize(width, height);
}

// Allocate runs in the initializer list, so a failed allocation raises before the object exists;
// nothing is copied from an empty source.
TBitmap::TBitmap(const TBitmap& other)
    : width_(other.width_), height_(other.height_), hasAlpha_(other.hasAlpha_), pixels_(Allocate(other.Area()))
{
    if (pixels_) std::memcpy(pixels_.get(), other.pixels_.get(), Area() * sizeof(TPixel));
}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    // Copies first, then moves: a copy that fails to allocate raises with this bitmap unchanged.
    if (this != &other) *this = TBitmap(other);
    return *this;
}

// The source is left 0 x 0, with no pixels and no alpha flag, which is a valid empty bitmap.
TBitmap::TBitmap(TBitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)),
      hasAlpha_(std::exchange(other.hasAlpha_, false)), pixels_(std::move(other.pixels_))
{
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept
{
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    hasAlpha_ = std::exchange(other.hasAlpha_, false);
    pixels_ = std::move(other.pixels_);
    return *this;
}

TBitmap::Pixels TBitmap::Allocate(std::size_t area)
{
    // Zero area gives no block, so empty bitmaps hold a null pointer.
    if (area == 0) return nullptr;
    // calloc hands large blocks over as fresh pages, zero without a write.
    Pixels pixels(static_cast<TPixel*>(std::calloc(area, sizeof(TPixel))));
    if (!pixels) throw EOutOfResources("Out of system resources: no memory for a bitmap of " + std::to_string(area) + " pixels");
    return pixels;
}

// 16384 x 16384 is exactly 2^28 pixels and passes; 20000 x 20000 is 400,000,000 pixels and raises.
std::size_t TBitmap::CheckedArea(int width, int height)
{
    if (width < 0 || height < 0) {
        throw EInvalidGraphic("Invalid bitmap size " + std::to_string(width) + " x " + std::to_string(height));
    }
    const std::int64_t area = std::int64_t{width} * height;
    if (area > MaxPixels) {
        throw EOutOfResources("Out of system resources: a bitmap of " + std::to_string(width) + " x " +
                              std::to_string(height) + " pixels is too large");
    }
    return static_cast<std::size_t>(area);
}

void TBitmap::SetSize(int width, int height)
{
    const std::size_t area = CheckedArea(width, height);
    // A size such as 5 x 0 becomes 0 x 0, so every empty bitmap has the same size.
    if (width == 0 || height == 0) {
        width = height = 0;
    }
    // For the same size the pixels are kept as they are and no new block is made; the alpha flag
    // is never touched here.
    if (width == width_ && height == height_) return;
    Pixels pixels = Allocate(area);
    const int keepW = std::min(width, width_);
    const int keepH = std::min(height, height_);
    // Copied row by row because the row length changes with the width; rows and columns beyond the
    // old size stay zero from Allocate.
    for (int y = 0; y < keepH; ++y) {
        std::memcpy(pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                    pixels_.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_),
                    static_cast<std::size_t>(keepW) * sizeof(TPixel));
    }
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
}

void TBitmap::Fill(TPixel pixel)
{
    // On an empty bitmap the range is empty and nothing is written.
    std::fill(pixels_.get(), pixels_.get() + Area(), pixel);
}

TPixel TBitmap::Pixel(int x, int y) const
{
    if (x < 0 || x >= width_ || y < 0 || y >= height_) {
        throw EInvalidGraphic("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the bitmap");
    }
    // Row-major order: pixel (x, y) is at y * width + x.
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void TBitmap::SetPixel(int x, int y, TPixel pixel)
{
    if (x < 0 || x >= width_ || y < 0 || y >= height_) {
        throw EInvalidGraphic("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the bitmap");
    }
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = pixel;
}

TPixel* TBitmap::ScanLine(int y)
{
    // Reuses the const version's range check.
    return const_cast<TPixel*>(std::as_const(*this).ScanLine(y));
}

const TPixel* TBitmap::ScanLine(int y) const
{
    if (y < 0 || y >= height_) throw EInvalidGraphic("Scan line index out of range: " + std::to_string(y));
    return pixels_.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
}

// Decode builds the whole bitmap before it is moved in, so a failed decode leaves this bitmap as
// it was.
void TBitmap::LoadFromBytes(const void* data, std::size_t size)
{
    *this = BmpCodec::Decode(static_cast<const std::uint8_t*>(data), size);
}

void TBitmap::LoadFromStream(std::istream& in)
{
    // Reads to the end of the stream. Reaching the end sets eof and fail, which is expected, so
    // only bad() counts as a read error.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw EInvalidGraphic("Bitmap image is not valid: the stream could not be read");
    LoadFromBytes(bytes);
}

Bytes TBitmap::SaveToBytes() const
{
    return BmpCodec::Encode(*this);
}

void TBitmap::SaveToStream(std::ostream& out) const
{
    const Bytes bytes = SaveToBytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

QImage TBitmap::ToQImage() const
{
    if (Empty()) return QImage();
    // Each row is copied as it stands: ARGB32 and RGB32 keep 0xAARRGGBB in 32-bit words, the
    // layout of TPixel.
    QImage image(width_, height_, hasAlpha_ ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A null image means Qt could not allocate one of this size.
    if (image.isNull()) throw EOutOfResources("Out of system resources: no image of this size can be made");
    for (int y = 0; y < height_; ++y) {
        std::memcpy(image.scanLine(y), ScanLine(y), static_cast<std::size_t>(width_) * sizeof(TPixel));
    }
    return image;
}

QImage TBitmap::IntoQImage(TBitmap&& bitmap)
{
    if (bitmap.Empty()) return QImage();
    // Moved into a local first, so the argument is empty from here on, and if this raises, the
    // local frees the pixels.
    TBitmap taken = std::move(bitmap);
    // The image uses the block in place, with rows of width * 4 bytes, and calls std::free on it
    // when its last copy goes.
    QImage image(reinterpret_cast<uchar*>(taken.pixels_.get()), taken.width_, taken.height_,
                 static_cast<qsizetype>(taken.width_) * static_cast<qsizetype>(sizeof(TPixel)),
                 taken.hasAlpha_ ? QImage::Format_ARGB32 : QImage::Format_RGB32, std::free, taken.pixels_.get());
    if (image.isNull()) throw EOutOfResources("Out of system resources: no image of this size can be made");
    // The image frees the pixels from here on.
    static_cast<void>(taken.pixels_.release());
    return image;
}

TBitmap TBitmap::FromQImage(const QImage& image)
{
    TBitmap bitmap;
    if (image.isNull()) return bitmap;
    const bool alpha = image.hasAlphaChannel();
    // Converted so that every row holds 0xAARRGGBB words; RGB32 sets alpha to 255.
    const QImage converted = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    bitmap.SetSize(converted.width(), converted.height());
    bitmap.SetHasAlpha(alpha);
    for (int y = 0; y < bitmap.height_; ++y) {
        std::memcpy(bitmap.ScanLine(y), converted.constScanLine(y),
                    static_cast<std::size_t>(bitmap.width_) * sizeof(TPixel));
    }
    return bitmap;
}

bool TBitmap::operator==(const TBitmap& other) const
{
    // Compares every byte of every pixel, alpha included, even when the alpha flag is off.
    return width_ == other.width_ && height_ == other.height_ && hasAlpha_ == other.hasAlpha_ &&
           std::equal(pixels_.get(), pixels_.get() + Area(), other.pixels_.get());
}
