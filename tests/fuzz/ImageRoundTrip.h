#pragma once

#include "FuzzInput.h"

#include "platform/image/TBitmap.h"

// What the image decoder targets share: two bitmaps show the same picture when they have
// the same size and the same pixels (the alpha byte counted only where the first one has
// an alpha channel).
inline void CheckSamePicture(const TBitmap& decoded, const TBitmap& again, const char* property)
{
    FuzzCheck(decoded.Width() == again.Width() && decoded.Height() == again.Height(), property);
    const TPixel mask = decoded.HasAlpha() ? 0xFFFFFFFFu : 0x00FFFFFFu;
    for (int y = 0; y < decoded.Height(); ++y) {
        const TPixel* a = decoded.ScanLine(y);
        const TPixel* b = again.ScanLine(y);
        for (int x = 0; x < decoded.Width(); ++x) FuzzCheck((a[x] & mask) == (b[x] & mask), property);
    }
}
