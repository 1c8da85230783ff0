/*
 * Assembles BMP file bytes field by field for the decoder tests. The public fields choose the
 * header variant, depth, row order, compression masks, palette and pixels. Build writes the info
 * header, then the palette, then the packed rows from Rows, and finally the 14-byte file header,
 * whose size and offset depend on the parts already built. Put16 and Put32 write little-endian
 * integers, and tests also use them to forge headers.
 */
#pragma once

#include "platform/image/TBitmap.h"

#include <cstdint>
#include <vector>

// Writes small Windows bitmap files for the tests, independently of the codec under test.
// Pixels are given as palette indices (1, 4, 8 bits) or as colours (16, 24, 32 bits).
class BmpBuilder {
public:
    // Build expects pixels to hold width * height values.
    int width = 0;
    int height = 0;
    int bpp = 24;
    bool topDown = false;
    int headerSize = 40;                 // 12 (core), 40, 108 or 124
    std::uint32_t compression = 0;       // 0 plain, 3 bit fields
    std::vector<std::uint32_t> masks;    // for bit fields: red, green, blue[, alpha]
    // Written as blue, green, red plus a zero byte, or without the zero byte for the 12-byte
    // header.
    std::vector<TPixel> palette;
    std::vector<std::uint32_t> pixels;   // row-major, top row first

    Bytes Build() const
    {
        Bytes info;
        Put32(info, static_cast<std::uint32_t>(headerSize));
        // A negative stored height marks a top-down file.
        const int storedHeight = topDown ? -height : height;
        // The 12-byte core header holds only width, height, planes and depth, each as a 16-bit
        // field.
        if (headerSize == 12) {
            Put16(info, static_cast<std::uint32_t>(width));
            Put16(info, static_cast<std::uint32_t>(storedHeight));
            Put16(info, 1);
            Put16(info, static_cast<std::uint32_t>(bpp));
        } else {
            Put32(info, static_cast<std::uint32_t>(width));
            Put32(info, static_cast<std::uint32_t>(storedHeight));
            Put16(info, 1);
            Put16(info, static_cast<std::uint32_t>(bpp));
            Put32(info, compression);
            // Next come image size 0, the two resolution fields, the palette count and an
            // important-colours field of 0.
            Put32(info, 0);
            Put32(info, 2835);
            Put32(info, 2835);
            Put32(info, static_cast<std::uint32_t>(palette.size()));
            Put32(info, 0);
            // Headers of 108 or 124 bytes carry four mask slots (red, green, blue, alpha), with
            // zeros where fewer masks are given. The rest of the header is zero-filled up to
            // headerSize.
            if (headerSize > 40) {
                for (int i = 0; i < 4; ++i) Put32(info, i < static_cast<int>(masks.size()) ? masks[static_cast<std::size_t>(i)] : 0);
                info.resize(static_cast<std::size_t>(headerSize), 0);
            } else if (compression == 3) {
                for (std::uint32_t m : masks) Put32(info, m);
            }
        }
        std::vector<TPixel> entries = palette;
        // The core header has no palette count, so the palette is padded with zeros to 2^bpp
        // entries, for example 16 entries for 4 bits.
        if (headerSize == 12 && bpp <= 8) entries.resize(std::size_t{1} << bpp, 0);  // no count field
        for (TPixel p : entries) {
            info.push_back(static_cast<std::uint8_t>(PixelBlue(p)));
            info.push_back(static_cast<std::uint8_t>(PixelGreen(p)));
            info.push_back(static_cast<std::uint8_t>(PixelRed(p)));
            if (headerSize != 12) info.push_back(0);
        }
        // The file header holds the signature, the total size, a reserved zero, and the offset of
        // the pixel data, which comes right after header and palette.
        Bytes file{'B', 'M'};
        const Bytes rows = Rows();
        Put32(file, static_cast<std::uint32_t>(14 + info.size() + rows.size()));
        Put32(file, 0);
        Put32(file, static_cast<std::uint32_t>(14 + info.size()));
        file.insert(file.end(), info.begin(), info.end());
        file.insert(file.end(), rows.begin(), rows.end());
        return file;
    }

    // Writes little-endian; only the low 16 bits of v are written.
    static void Put16(Bytes& out, std::uint32_t v)
    {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    static void Put32(Bytes& out, std::uint32_t v)
    {
        Put16(out, v & 0xFFFF);
        Put16(out, v >> 16);
    }

private:
    Bytes Rows() const
    {
        // Rows are padded to a multiple of 4 bytes. For example, 5 pixels at 24 bits take 15
        // bytes, padded to 16; at 1 bit they take 1 byte, padded to 4.
        const std::size_t stride = ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bpp) + 31) / 32) * 4;
        Bytes out;
        for (int r = 0; r < height; ++r) {
            // In bottom-up files the last picture row is stored first.
            const int y = topDown ? r : height - 1 - r;
            Bytes row(stride, 0);
            for (int x = 0; x < width; ++x) {
                const std::uint32_t v = pixels[static_cast<std::size_t>(y * width + x)];
                const auto ux = static_cast<std::size_t>(x);
                switch (bpp) {
                // Pixels fill each byte from the most significant bit (1 bit) or from the high
                // nibble (4 bits).
                case 1: row[ux / 8] |= static_cast<std::uint8_t>((v & 1) << (7 - ux % 8)); break;
                case 4: row[ux / 2] |= static_cast<std::uint8_t>(ux % 2 == 0 ? (v & 15) << 4 : v & 15); break;
                case 8: row[ux] = static_cast<std::uint8_t>(v); break;
                case 16:
                    row[2 * ux] = static_cast<std::uint8_t>(v);
                    row[2 * ux + 1] = static_cast<std::uint8_t>(v >> 8);
                    break;
                // 24 and 32 bits write the low 3 or 4 bytes of the value, least significant first.
                default:
                    for (std::size_t k = 0; k < static_cast<std::size_t>(bpp / 8); ++k) {
                        row[ux * static_cast<std::size_t>(bpp / 8) + k] = static_cast<std::uint8_t>(v >> (8 * k));
                    }
                }
            }
            out.insert(out.end(), row.begin(), row.end());
        }
        return out;
    }
};
