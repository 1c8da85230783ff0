#pragma once

#include "platform/image/TBitmap.h"

#include <cstddef>
#include <cstdint>

// Windows bitmap files: 1, 4, 8 (plain or run-length coded), 16, 24 and 32 bits per pixel,
// bottom-up or top-down, with the OS/2 core header or the Windows headers up to version 5.
class BmpCodec {
public:
    // Raises EInvalidGraphic for anything that is not a complete, valid bitmap. No bytes at
    // all give an empty bitmap. A database BLOB's 8-byte graphic-field header is skipped.
    static TBitmap Decode(const std::uint8_t* data, std::size_t size);
    static Bytes Encode(const TBitmap& bitmap);
};
