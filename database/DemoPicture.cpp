/*
 * A colour raster of 0xRRGGBB pixels stored row after row in one vector, drawn on by shape and
 * text calls and then written out as a Windows bitmap or a ZPL GRF graphic. Every drawing call
 * ends in Rect, which clips to the raster, so shapes may run past the edges. Disc, Ring and Line
 * plot single pixels or small squares through Rect, and Text draws PixelFont glyphs as squares of
 * `scale` pixels. ToBmp and ToGrf both read the pixels through Pixel: the first as 24-bit colour,
 * the second as one bit a dot with optional scaling.
 */
#include "database/DemoPicture.h"

#include "database/PixelFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Row y starts at index y * width_, so the vector holds width * height values, all set to the
// background.
DemoPicture::DemoPicture(int width, int height, std::uint32_t background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), background)
{
}

// There is no bounds check, so callers must keep x in [0, width) and y in [0, height).
std::uint32_t DemoPicture::Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }

void DemoPicture::Rect(int x, int y, int w, int h, std::uint32_t colour)
{
    // Clipping comes from clamping the loop bounds. A rectangle wholly outside the raster, or one
    // with a zero or negative size, leaves the loops empty.
    for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) pixels_[static_cast<size_t>(j * width_ + i)] = colour;
}

void DemoPicture::Frame(int x, int y, int w, int h, int t, std::uint32_t colour)
{
    // Top, bottom, left and right bands of thickness t lie inside the box, and the corners are
    // painted twice. For example, x 0, w 10 and t 2 give left columns 0 to 1 and right columns 8
    // to 9.
    Rect(x, y, w, t, colour);
    Rect(x, y + h - t, w, t, colour);
    Rect(x, y, t, h, colour);
    Rect(x + w - t, y, t, h, colour);
}

void DemoPicture::Disc(int cx, int cy, int r, std::uint32_t colour)
{
    // Every pixel of the bounding square is tested against the squared radius in integers only.
    // For example, r 1 gives a plus of five pixels.
    for (int j = cy - r; j <= cy + r; ++j)
        for (int i = cx - r; i <= cx + r; ++i)
            if ((i - cx) * (i - cx) + (j - cy) * (j - cy) <= r * r) Rect(i, j, 1, 1, colour);
}

void DemoPicture::Ring(int cx, int cy, int r, int t, std::uint32_t colour)
{
    for (int j = cy - r; j <= cy + r; ++j) {
        for (int i = cx - r; i <= cx + r; ++i) {
            const int d2 = (i - cx) * (i - cx) + (j - cy) * (j - cy);
            // The ring is the points whose squared distance lies between (r-t)² and r², both ends
            // included. For example, r 5 and t 2 keep d2 from 9 to 25.
            if (d2 <= r * r && d2 >= (r - t) * (r - t)) Rect(i, j, 1, 1, colour);
        }
    }
}

void DemoPicture::Line(int x0, int y0, int x1, int y1, int t, std::uint32_t colour)
{
    // Stepping along the longer axis keeps consecutive points at most one pixel apart on it. For
    // example, (0,0) to (4,2) takes 4 steps, and at s 1 y is lround(0.5), which is 1.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int s = 0; s <= steps; ++s) {
        // A zero-length line plots a single square at (x0, y0).
        const double f = steps ? static_cast<double>(s) / steps : 0.0;
        const int x = static_cast<int>(std::lround(x0 + f * (x1 - x0)));
        const int y = static_cast<int>(std::lround(y0 + f * (y1 - y0)));
        // Each point gets a t by t square, so t 3 covers x-1 to x+1. An even t leans one pixel to
        // the right and down.
        Rect(x - t / 2, y - t / 2, t, t, colour);
    }
}

int DemoPicture::TextWidth(std::string_view text, int scale)
{
    // Each character advances kWidth+1 columns and the trailing gap is dropped. For example, "AB"
    // at scale 2 is 2*6*2-2, which is 22.
    return text.empty() ? 0 : static_cast<int>(text.size()) * (PixelFont::kWidth + 1) * scale - scale;
}

void DemoPicture::Text(int x, int y, std::string_view text, int scale, std::uint32_t colour)
{
    for (char c : text) {
        const auto& glyph = PixelFont::Glyph(c);
        // Bit 0x10 is column 0, the leftmost, and each lit bit becomes a scale by scale square.
        for (int row = 0; row < PixelFont::kHeight; ++row)
            for (int col = 0; col < PixelFont::kWidth; ++col)
                if (glyph[static_cast<size_t>(row)] & (0x10 >> col)) Rect(x + col * scale, y + row * scale, scale, scale, colour);
        x += (PixelFont::kWidth + 1) * scale;
    }
}

namespace {
// BMP header fields are little-endian, so the lowest byte goes first.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
}  // namespace

std::vector<std::uint8_t> DemoPicture::ToBmp() const
{
    // Each BMP row is padded to a multiple of 4 bytes. For example, width 5 is 15 bytes of colour,
    // padded to 16.
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(width_) * 3 + 3) / 4 * 4;
    const std::uint32_t dataSize = rowSize * static_cast<std::uint32_t>(height_);
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // The file size is the 14-byte file header plus the 40-byte info header plus the pixel data.
    Put32(out, 54 + dataSize);
    Put32(out, 0);
    // The pixel data starts right after both headers; the value that follows is the info header
    // size.
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width_));
    // A positive height marks the bitmap as bottom-up, which is why the loop below starts at the
    // last raster row.
    Put32(out, static_cast<std::uint32_t>(height_));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // no compression
    Put32(out, dataSize);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // Pixels are written blue, green, red, taken from the low byte upward.
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t c = Pixel(x, y);
            out.push_back(static_cast<std::uint8_t>(c));
            out.push_back(static_cast<std::uint8_t>(c >> 8));
            out.push_back(static_cast<std::uint8_t>(c >> 16));
        }
        // These zero bytes fill each row up to rowSize.
        out.insert(out.end(), rowSize - static_cast<std::uint32_t>(width_) * 3, 0);
    }
    return out;
}

std::string DemoPicture::ToGrf(const std::string& name, int scale, bool rowLines) const
{
    // The width is in printer dots after scaling, and the row length is rounded up to whole bytes.
    // For example, width 10 at scale 2 is 20 dots, which is 3 bytes.
    const int width = width_ * scale;
    const int rowBytes = (width + 7) / 8;
    char header[160];
    // The total is rowBytes times the scaled height, printed with at least five digits; the row
    // byte count gets three.
    std::snprintf(header, sizeof header, "~DGR:%s.GRF,%05lld,%03d,%s", name.c_str(),
                  static_cast<long long>(rowBytes) * height_ * scale, rowBytes, rowLines ? "\r\n" : "");
    std::string out = header;
    out.reserve(out.size() + static_cast<size_t>(height_ * scale) * static_cast<size_t>(rowBytes * 2 + 2));
    static const char kHex[] = "0123456789ABCDEF";
    std::string row;
    for (int y = 0; y < height_; ++y) {
        row.clear();
        for (int b = 0; b < rowBytes; ++b) {
            int byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                // A dot maps back to its source pixel by integer division. Dots past the width in
                // the last byte stay 0, which is white.
                const int x = (b * 8 + bit) / scale;
                if (b * 8 + bit >= width) continue;
                const std::uint32_t c = Pixel(x, y);
                // Brightness weights red 30, green 59 and blue 11 percent. For example, pure red
                // gives 76, which prints black.
                const int brightness = static_cast<int>(((c >> 16) & 0xFF) * 30 + ((c >> 8) & 0xFF) * 59 + (c & 0xFF) * 11) / 100;
                if (brightness < 128) byte |= 0x80 >> bit;
            }
            row += kHex[byte >> 4];
            row += kHex[byte & 0xF];
        }
        // Each source row repeats `scale` times down the page. CR LF follows every hex line except
        // the very last one.
        for (int k = 0; k < scale; ++k) {
            out += row;
            if (rowLines && (y + 1 < height_ || k + 1 < scale)) out += "\r\n";
        }
    }
    return out;
}
