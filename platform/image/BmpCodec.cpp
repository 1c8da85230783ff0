/*
 * Decodes Windows bitmap files into a TBitmap and encodes a TBitmap back into one. Decode runs
 * ReadLayout (file header, info header, masks, palette, start of the pixel data), then
 * CheckPixelData before the bitmap is sized, then either DecodeUncompressed, row by row through
 * DecodeRow, or DecodeRunLength. Header fields are read through Reader, which raises
 * EInvalidGraphic on any read past the end. The Layout that ReadLayout fills is the only state
 * passed between these steps. Encode writes a 40-byte header with 24-bit rows, or a 108-byte
 * header with 32-bit rows and an alpha mask.
 */
#include "platform/image/BmpCodec.h"

#include "platform/core/Exceptions.h"

#include <array>
#include <bit>
#include <string>

namespace {

// Values of the info header's compression field.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;
// The file header holds 'BM', the file size, two reserved words and, at offset 10, where the pixel
// data starts.
constexpr std::size_t kFileHeaderSize = 14;

[[noreturn]] void Invalid(const std::string& why)
{
    throw EInvalidGraphic("Bitmap image is not valid: " + why);
}

// Little-endian reads with bounds checks over the whole file.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;

    // Written as length > size - offset so that a huge offset or length cannot wrap the addition;
    // offset == size with length 0 passes.
    void Need(std::size_t offset, std::size_t length) const
    {
        if (offset > size || length > size - offset) Invalid("the file is truncated");
    }
    std::uint8_t U8(std::size_t offset) const
    {
        Need(offset, 1);
        return data[offset];
    }
    std::uint16_t U16(std::size_t offset) const
    {
        Need(offset, 2);
        return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
    }
    std::uint32_t U32(std::size_t offset) const
    {
        Need(offset, 4);
        return static_cast<std::uint32_t>(data[offset]) | (static_cast<std::uint32_t>(data[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(data[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(data[offset + 3]) << 24);
    }
    std::int32_t S32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
};

// One colour channel of a 16- or 32-bit pixel, given by its bit mask.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t max = 0;

    // shift is the position of the mask's lowest set bit and max is the channel's full value; for
    // example, 0x7C00 gives shift 10 and max 31.
    explicit Channel(std::uint32_t m = 0) : mask(m)
    {
        if (mask != 0) {
            shift = std::countr_zero(mask);
            max = mask >> shift;
        }
    }
    // Scales the masked field to 0..255: with max 31, a field of 16 gives 16 * 255 / 31 = 131. A
    // zero mask yields `absent`.
    int Value(std::uint32_t pixel, int absent) const
    {
        if (max == 0) return absent;
        return static_cast<int>(((pixel & mask) >> shift) * 255u / max);
    }
};

// Everything ReadLayout learns from the headers; height is made positive once topDown is set, and
// bitsOffset counts from the start of the Reader's data.
struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bpp = 0;
    std::uint32_t compression = kRgb;
    std::array<Channel, 4> channels;  // red, green, blue, alpha
    bool alpha = false;
    std::vector<TPixel> palette;
    std::size_t bitsOffset = 0;
};

// Fills the channels in red, green, blue, alpha order from consecutive 32-bit words; with count 3,
// alpha keeps the zero mask from DefaultMasks.
void ReadMasks(const Reader& r, std::size_t at, std::size_t count, Layout& l)
{
    for (std::size_t i = 0; i < count; ++i) l.channels[i] = Channel(r.U32(at + 4 * i));
}

// The masks implied by plain RGB data: 5-5-5 for 16 bits and 8-8-8 otherwise, with no alpha, so a
// plain 32-bit bitmap decodes opaque.
void DefaultMasks(Layout& l)
{
    if (l.bpp == 16) {
        l.channels = {Channel(0x7C00), Channel(0x03E0), Channel(0x001F), Channel(0)};
    } else {
        l.channels = {Channel(0x00FF0000), Channel(0x0000FF00), Channel(0x000000FF), Channel(0)};
    }
}

// Reads the info header and the masks that follow it; returns where the palette starts.
std::size_t ReadInfoHeader(const Reader& r, std::size_t base, Layout& l)
{
    const std::uint32_t headerSize = r.U32(base);
    // The 12-byte core header holds 16-bit width and height; the height is read as signed so a
    // negative one still means top-down. It has no compression field, so compression stays kRgb.
    if (headerSize == 12) {
        l.width = r.U16(base + 4);
        l.height = static_cast<std::int16_t>(r.U16(base + 6));
        l.bpp = r.U16(base + 10);
        return base + headerSize;
    }
    // With 40, any masks follow the header; the larger sizes hold them from offset 40 inside the
    // header.
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124) {
        Invalid("unknown header size " + std::to_string(headerSize));
    }
    // Checked as a whole so that the masks read at base + 40 lie inside the file.
    r.Need(base, headerSize);
    l.width = r.S32(base + 4);
    l.height = r.S32(base + 8);
    l.bpp = r.U16(base + 14);
    l.compression = r.U32(base + 16);
    const bool fields = l.compression == kBitFields || l.compression == kAlphaBitFields;
    DefaultMasks(l);
    std::size_t next = base + headerSize;
    // A 40-byte header leaves the masks after it, so the palette starts past them; compression 6
    // moves it by 16 bytes. Headers of 56 bytes and up also carry an alpha mask.
    if (fields && headerSize == 40) {
        const std::size_t count = l.compression == kAlphaBitFields ? 4 : 3;
        ReadMasks(r, next, count, l);
        next += 4 * count;
    } else if (fields) {
        ReadMasks(r, base + 40, headerSize >= 56 ? 4 : 3, l);
    }
    // Alpha is meant only when the masks come from the file and one of them is given for alpha.
    l.alpha = fields && l.channels[3].mask != 0;
    return next;
}

void CheckLayout(const Layout& l)
{
    // INT32_MIN is rejected because ReadLayout negates a negative height, and that value's
    // negation does not fit in int.
    if (l.width <= 0 || l.height == 0 || l.height == INT32_MIN) {
        Invalid("size " + std::to_string(l.width) + " x " + std::to_string(l.height));
    }
    const int b = l.bpp;
    if (b != 1 && b != 4 && b != 8 && b != 16 && b != 24 && b != 32) Invalid(std::to_string(b) + " bits per pixel");
    const std::uint32_t c = l.compression;
    // Run-length coding is tied to its own depth and bit fields to 16 or 32 bits; plain RGB goes
    // with every depth.
    const bool ok = c == kRgb || (c == kRle8 && b == 8) || (c == kRle4 && b == 4) ||
                    ((c == kBitFields || c == kAlphaBitFields) && (b == 16 || b == 32));
    if (!ok) Invalid("compression " + std::to_string(c) + " with " + std::to_string(b) + " bits per pixel");
    // Run-length data is decoded bottom-up only.
    if ((c == kRle8 || c == kRle4) && l.height < 0) Invalid("a run-length coded bitmap cannot be top-down");
}

void ReadPalette(const Reader& r, std::size_t at, std::size_t entrySize, std::uint32_t used, Layout& l)
{
    // Deeper bitmaps have no palette here; their colours come from the bytes or the masks.
    if (l.bpp > 8) return;
    const std::uint32_t full = 1u << l.bpp;
    // A used count of 0, or one above 2^bpp, means the full table: 8 bits give 256 entries.
    const std::uint32_t count = used == 0 || used > full ? full : used;
    r.Need(at, std::size_t{count} * entrySize);
    l.palette.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t e = at + i * entrySize;
        // Entries are stored blue, green, red; the fourth byte of a 4-byte entry is skipped, and
        // every palette colour is opaque.
        l.palette[i] = MakePixel(r.U8(e + 2), r.U8(e + 1), r.U8(e));
    }
}

Layout ReadLayout(const Reader& r)
{
    // 26 bytes are the 14-byte file header plus the smallest info header; the signature is read
    // directly once that size is known.
    if (r.size < kFileHeaderSize + 12 || r.data[0] != 'B' || r.data[1] != 'M') Invalid("no bitmap file header");
    Layout l;
    const std::size_t infoAt = kFileHeaderSize;
    const bool core = r.U32(infoAt) == 12;
    const std::size_t paletteAt = ReadInfoHeader(r, infoAt, l);
    CheckLayout(l);
    l.topDown = l.height < 0;
    if (l.topDown) l.height = -l.height;
    // The used-colours field lies 32 bytes into a Windows info header; the core header has none.
    const std::uint32_t used = core ? 0 : r.U32(infoAt + 32);
    // Core palettes have 3-byte entries and Windows palettes have 4-byte entries.
    ReadPalette(r, paletteAt, core ? 3 : 4, used, l);
    const std::size_t paletteEnd = paletteAt + l.palette.size() * (core ? 3 : 4);
    const std::uint32_t offBits = r.U32(10);
    if (offBits > r.size) Invalid("the pixel data lies beyond the end of the file");
    // Pixel data is never taken from inside the palette: an offset of 0, or one that points back
    // into the headers, falls to the end of the palette.
    l.bitsOffset = offBits >= paletteEnd ? offBits : paletteEnd;
    return l;
}

// An index beyond a short palette reads as opaque black.
TPixel PaletteColour(const Layout& l, std::uint32_t index)
{
    return index < l.palette.size() ? l.palette[index] : MakePixel(0, 0, 0);
}

TPixel MaskedColour(const Layout& l, std::uint32_t v)
{
    return MakePixel(l.channels[0].Value(v, 0), l.channels[1].Value(v, 0), l.channels[2].Value(v, 0),
                     l.alpha ? l.channels[3].Value(v, 255) : 255);
}

void DecodeRow(const std::uint8_t* row, const Layout& l, TPixel* out)
{
    for (int x = 0; x < l.width; ++x) {
        const std::size_t ux = static_cast<std::size_t>(x);
        switch (l.bpp) {
        // 1 bit: the most significant bit is the leftmost pixel, so x = 10 reads bit 5 of byte 1.
        case 1: out[x] = PaletteColour(l, (row[ux / 8] >> (7 - ux % 8)) & 1u); break;
        // 4 bits: the high nibble comes first.
        case 4: out[x] = PaletteColour(l, ux % 2 == 0 ? row[ux / 2] >> 4 : row[ux / 2] & 0x0Fu); break;
        case 8: out[x] = PaletteColour(l, row[ux]); break;
        // 16 bits: little-endian words, split through the masks.
        case 16: out[x] = MaskedColour(l, static_cast<std::uint32_t>(row[2 * ux] | (row[2 * ux + 1] << 8))); break;
        // 24 bits: blue, green, red, always opaque.
        case 24: out[x] = MakePixel(row[3 * ux + 2], row[3 * ux + 1], row[3 * ux]); break;
        // 32 bits, the only depth left after CheckLayout.
        default: {
            const std::uint8_t* p = row + 4 * ux;
            out[x] = MaskedColour(l, static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                         (static_cast<std::uint32_t>(p[2]) << 16) |
                                         (static_cast<std::uint32_t>(p[3]) << 24));
        }
        }
    }
}

// Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, rounded to 128,
// which is 16 bytes.
std::size_t Stride(const Layout& l)
{
    return ((static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.bpp) + 31) / 32) * 4;
}

// Checked before anything is allocated, so that a damaged size field cannot ask for memory.
void CheckPixelData(const Reader& r, const Layout& l)
{
    // Multiplied in 64 bits so the product cannot overflow before the comparison.
    if (std::int64_t{l.width} * l.height > TBitmap::MaxPixels) {
        Invalid("size " + std::to_string(l.width) + " x " + std::to_string(l.height) + " is too large");
    }
    // Run-length data has no fixed length; DecodeRunLength stops at the end of the data instead.
    if (l.compression == kRle8 || l.compression == kRle4) return;
    // lastRow is the row without padding: 5 pixels of 24 bits need 15 of their 16 bytes.
    const std::size_t lastRow = (static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.bpp) + 7) / 8;
    // The last row's padding may be missing; its pixels may not.
    r.Need(l.bitsOffset, Stride(l) * static_cast<std::size_t>(l.height - 1) + lastRow);
}

void DecodeUncompressed(const Reader& r, const Layout& l, TBitmap& bitmap)
{
    const std::size_t stride = Stride(l);
    for (int row = 0; row < l.height; ++row) {
        // Stored rows run bottom-up unless the height was negative, so in a bottom-up file the
        // first stored row becomes y = height - 1.
        const int y = l.topDown ? row : l.height - 1 - row;
        DecodeRow(r.data + l.bitsOffset + stride * static_cast<std::size_t>(row), l, bitmap.ScanLine(y));
    }
}

// Run-length coded 4- and 8-bit data. Rows run bottom-up; pixels that no run reaches stay
// all bits zero. A stream that ends early ends the picture there.
void DecodeRunLength(const Reader& r, const Layout& l, TBitmap& bitmap)
{
    const bool four = l.compression == kRle4;
    int x = 0;
    int y = 0;
    // y counts rows from the bottom and is mapped onto the scan line. Pixels outside the bitmap
    // are dropped, but x still advances, so an overlong run or delta cannot write past a row.
    auto put = [&](std::uint32_t index) {
        if (x < l.width && y < l.height) bitmap.ScanLine(l.height - 1 - y)[x] = PaletteColour(l, index);
        ++x;
    };
    std::size_t pos = l.bitsOffset;
    // Each step needs a full two-byte pair.
    while (pos + 1 < r.size && y < l.height) {
        const std::uint8_t count = r.data[pos];
        const std::uint8_t value = r.data[pos + 1];
        pos += 2;
        // Encoded run: count pixels of one index, or, at 4 bits, the two nibbles of value in turn.
        if (count > 0) {
            for (int i = 0; i < count; ++i) put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0Fu) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (pos + 1 >= r.size) break;
            x += r.data[pos];
            y += r.data[pos + 1];
            pos += 2;
        } else {
            // Absolute run of `value` literal indices, two per byte at 4 bits, with the bytes
            // padded to an even count: 3 bytes at 8 bits advance 4, and 5 nibbles take 3 bytes and
            // also advance 4.
            const std::size_t bytes = four ? (value + 1u) / 2u : value;
            if (pos + bytes > r.size) break;
            for (int i = 0; i < value; ++i) {
                const std::uint8_t b = r.data[pos + (four ? static_cast<std::size_t>(i) / 2 : static_cast<std::size_t>(i))];
                put(four ? (i % 2 == 0 ? b >> 4 : b & 0x0Fu) : b);
            }
            pos += (bytes + 1) & ~std::size_t{1};
        }
    }
}

// Little-endian writers for Encode's headers.
void Put16(Bytes& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFFu);
    Put16(out, v >> 16);
}

}  // namespace

TBitmap BmpCodec::Decode(const std::uint8_t* data, std::size_t size)
{
    TBitmap bitmap;
    if (size == 0) return bitmap;
    Reader r{data, size};
    // A BLOB written by a graphic field starts with {count 1, type 0x0100, size of the rest}.
    if (size > 8 && r.U16(0) == 1 && r.U16(2) == 0x0100 && r.U32(4) == size - 8) {
        // From here on, every offset, including offBits, counts from the start of the bitmap file
        // behind the BLOB header.
        r = Reader{data + 8, size - 8};
    }
    const Layout l = ReadLayout(r);
    CheckPixelData(r, l);
    // SetSize gives zeroed pixels, which run-length decoding relies on for the pixels that no run
    // reaches.
    bitmap.SetSize(l.width, l.height);
    bitmap.SetHasAlpha(l.alpha);
    if (l.compression == kRle8 || l.compression == kRle4) {
        DecodeRunLength(r, l, bitmap);
    } else {
        DecodeUncompressed(r, l, bitmap);
    }
    return bitmap;
}

Bytes BmpCodec::Encode(const TBitmap& bitmap)
{
    Bytes out;
    if (bitmap.Empty()) return out;
    const bool alpha = bitmap.HasAlpha();
    // The 108 bytes are the 40 basic bytes, 16 of masks, 4 of colour space and 48 of end points
    // and gamma. Compression is then bit fields with an alpha mask, which Decode reads back as
    // alpha.
    const std::uint32_t headerSize = alpha ? 108 : 40;
    const std::size_t stride = alpha ? static_cast<std::size_t>(bitmap.Width()) * 4
                                     : (static_cast<std::size_t>(bitmap.Width()) * 3 + 3) & ~std::size_t{3};
    const std::size_t imageSize = stride * static_cast<std::size_t>(bitmap.Height());
    const std::size_t offBits = kFileHeaderSize + headerSize;
    out.reserve(offBits + imageSize);
    out.push_back('B');
    out.push_back('M');
    // File size, two reserved words, then where the pixels start.
    Put32(out, static_cast<std::uint32_t>(offBits + imageSize));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(offBits));
    Put32(out, headerSize);
    Put32(out, static_cast<std::uint32_t>(bitmap.Width()));
    Put32(out, static_cast<std::uint32_t>(bitmap.Height()));  // bottom-up
    Put16(out, 1);
    Put16(out, alpha ? 32 : 24);
    Put32(out, alpha ? kBitFields : kRgb);
    Put32(out, static_cast<std::uint32_t>(imageSize));
    Put32(out, 3780);  // 96 dpi
    Put32(out, 3780);
    // No palette: colours used and colours important are both 0.
    Put32(out, 0);
    Put32(out, 0);
    if (alpha) {
        for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Put32(out, mask);
        Put32(out, 0x73524742);  // 'sRGB'
        out.insert(out.end(), 48, 0);  // end points and gamma, unused with sRGB
    }
    // Rows are written from the bottom scan line up, to match the positive height.
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        const TPixel* line = bitmap.ScanLine(y);
        const std::size_t start = out.size();
        for (int x = 0; x < bitmap.Width(); ++x) {
            out.push_back(static_cast<std::uint8_t>(PixelBlue(line[x])));
            out.push_back(static_cast<std::uint8_t>(PixelGreen(line[x])));
            out.push_back(static_cast<std::uint8_t>(PixelRed(line[x])));
            // Bytes land as blue, green, red, alpha, in the order the masks above describe.
            if (alpha) out.push_back(static_cast<std::uint8_t>(PixelAlpha(line[x])));
        }
        // Pads the row out to the stride with zeros.
        out.resize(start + stride, 0);
    }
    return out;
}
