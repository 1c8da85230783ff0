#pragma once

#include "platform/image/TBitmap.h"
#include "platform/image/TRect.h"

// How StretchBlt maps source pixels onto destination pixels.
enum class StretchMode {
    // Each destination pixel is the area-weighted average of the source pixels it covers
    // (GDI's HALFTONE): reductions keep thin lines as grey, enlargements keep edges sharp.
    Halftone,
    // Each destination pixel takes the source pixel under its centre (GDI's COLORONCOLOR).
    Nearest,
};

// Stretches the part srcRect of src onto the part dstRect of dst. srcRect is first clipped to
// src; destination pixels outside dst are left out. An empty rectangle on either side, or an
// empty source, draws nothing. src and dst may not be the same bitmap.
void StretchBlt(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect, StretchMode mode);

// The whole of src stretched onto a new bitmap of width x height (an empty one when either is
// 0; a negative size raises EInvalidGraphic). The copy keeps src's alpha flag.
TBitmap StretchedCopy(const TBitmap& src, int width, int height, StretchMode mode);

// Copies srcRect of src to dst with its top-left corner at (x, y), clipped to both bitmaps.
void BitBlt(TBitmap& dst, int x, int y, const TBitmap& src, const TRect& srcRect);

// src turned clockwise by quarterTurns quarter turns (any integer; negative turns go
// anticlockwise). Every pixel is kept: one turn of a w x h bitmap gives h x w.
TBitmap RotatedClockwise(const TBitmap& src, int quarterTurns);
