#pragma once

#include "platform/image/TBitmap.h"

#include <cstddef>
#include <iosfwd>
#include <string_view>

// A PNG picture held as a bitmap. Decoding and encoding go through libpng (and zlib).
class TPngImage {
public:
    // Every colour type, bit depth and interlacing; samples are taken as stored (16-bit ones
    // rounded to 8 bits, no gamma correction). The bitmap HasAlpha() when the file has an alpha
    // channel or a transparent colour. Anything that is not a complete, valid PNG (a bad signature or
    // checksum, a truncated stream, a picture over TBitmap::MaxPixels) raises EInvalidGraphic
    // and leaves the picture unchanged.
    void LoadFromBytes(const void* data, std::size_t size);
    void LoadFromBytes(const Bytes& data) { LoadFromBytes(data.data(), data.size()); }
    void LoadFromBytes(std::string_view data) { LoadFromBytes(data.data(), data.size()); }
    void LoadFromStream(std::istream& in);

    // An 8-bit RGB file, RGBA when the bitmap HasAlpha(). Raises EInvalidGraphic when the
    // picture is empty.
    Bytes SaveToBytes() const;

    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }
    bool Empty() const { return bitmap_.Empty(); }

    const TBitmap& Bitmap() const { return bitmap_; }
    void Assign(const TBitmap& bitmap) { bitmap_ = bitmap; }

private:
    TBitmap bitmap_;
};
