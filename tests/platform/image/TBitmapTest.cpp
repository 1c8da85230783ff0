/*
 * Tests TBitmap's BMP reading and writing, its conversion to and from QImage, and its basic pixel
 * access. BmpBuilder writes the known Picture in each supported depth and header form. The decoded
 * pixels are compared with what the format can hold and, where the two agree, with Qt's own BMP
 * reader. Further tests forge run-length data, a prefixed blob header and corrupt headers by
 * patching bytes at fixed offsets, and they check that a failed load leaves the bitmap as it was.
 * Saving, moving pixels into a QImage, copying and resizing are covered too.
 */
#include "BmpBuilder.h"

#include "platform/core/Exceptions.h"
#include "platform/image/TBitmap.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <bit>
#include <sstream>

namespace {

const TPixel kRed = MakePixel(255, 0, 0);
const TPixel kGreen = MakePixel(0, 255, 0);
const TPixel kBlue = MakePixel(0, 0, 255);
const TPixel kWhite = MakePixel(255, 255, 255);
const TPixel kBlack = MakePixel(0, 0, 0);

// A 5 x 3 picture (odd width, so every row is padded) with distinct colours per position.
std::vector<TPixel> Picture()
{
    std::vector<TPixel> p;
    for (int y = 0; y < 3; ++y) {
        // Red steps from 10 to 170 by column and green from 5 to 165 by row, so every position has
        // its own colour.
        for (int x = 0; x < 5; ++x) p.push_back(MakePixel(40 * x + 10, 80 * y + 5, (x * 3 + y * 7) * 11 % 256));
    }
    return p;
}

std::vector<TPixel> PixelsOf(const TBitmap& b)
{
    std::vector<TPixel> out;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) out.push_back(b.Pixel(x, y));
    }
    return out;
}

// The same file read by Qt's own reader, as an independent check of the decoded pixels.
std::vector<TPixel> PixelsByQt(const Bytes& file)
{
    QImage image = QImage::fromData(file.data(), static_cast<int>(file.size()), "BMP");
    // The conversion gives every decoded depth one 32-bit layout before the pixels are read.
    image = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<TPixel> out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) out.push_back(image.pixel(x, y));
    }
    return out;
}

// One file variant for the parameterised decode test; masks are given only for bit-field files.
struct BmpCase {
    const char* name;
    int bpp;
    bool topDown;
    int headerSize;
    std::uint32_t compression;
    std::vector<std::uint32_t> masks;
    bool qtAgrees = true;  // Qt widens 5-bit channels by a shift (31 -> 248), we to 255
};

// Fills the builder with Picture(), as palette indices or as packed values of the format.
BmpBuilder Builder(const BmpCase& c, std::vector<TPixel>& expected)
{
    BmpBuilder b;
    b.width = 5;
    b.height = 3;
    b.bpp = c.bpp;
    b.topDown = c.topDown;
    b.headerSize = c.headerSize;
    b.compression = c.compression;
    b.masks = c.masks;
    expected = Picture();
    // For palette depths, pixel i uses index i mod 2^bpp. The palette takes the first colour seen
    // at each index, and expected is rewritten to that palette colour. For example, at 1 bit pixel
    // 2 reuses index 0 and so expects pixel 0's colour.
    if (c.bpp <= 8) {
        const std::size_t colours = std::size_t{1} << c.bpp;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const std::size_t index = i % colours;
            if (b.palette.size() <= index) b.palette.push_back(expected[i]);
            expected[i] = b.palette[index];
            b.pixels.push_back(static_cast<std::uint32_t>(index));
        }
        return b;
    }
    for (TPixel& p : expected) {
        if (c.bpp == 16) {
            // 5-5-5 (or 5-6-5 with masks): keep values the format can hold exactly.
            const bool six = !c.masks.empty() && c.masks[1] == 0x07E0;
            const int r = PixelRed(p) >> 3, g = six ? PixelGreen(p) >> 2 : PixelGreen(p) >> 3, bl = PixelBlue(p) >> 3;
            b.pixels.push_back(six ? static_cast<std::uint32_t>(r << 11 | g << 5 | bl)
                                   : static_cast<std::uint32_t>(r << 10 | g << 5 | bl));
            // The expectation is the widened stored value, not the original. For example, red 170
            // >> 3 = 21, and 21 * 255 / 31 = 172 in integer division.
            p = MakePixel(r * 255 / 31, six ? g * 255 / 63 : g * 255 / 31, bl * 255 / 31);
        } else if (!c.masks.empty()) {
            // Shifts a channel to the lowest set bit of its mask; mask 0x0000FF00, for example,
            // puts it at bit 8.
            const auto at = [](std::uint32_t mask, int v) { return static_cast<std::uint32_t>(v) << std::countr_zero(mask); };
            b.pixels.push_back(at(c.masks[0], PixelRed(p)) | at(c.masks[1], PixelGreen(p)) | at(c.masks[2], PixelBlue(p)));
        } else {
            b.pixels.push_back(PixelRgb(p));
        }
    }
    return b;
}

class BmpFormats : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpFormats, DecodesEveryPixelAsQtDoes)
{
    std::vector<TPixel> expected;
    const Bytes file = Builder(GetParam(), expected).Build();
    TBitmap bitmap;
    // Each variant must decode to 5 x 3 with no alpha flag and the expected pixels. The comparison
    // with Qt is skipped where qtAgrees is false.
    bitmap.LoadFromBytes(file);
    ASSERT_EQ(bitmap.Width(), 5);
    ASSERT_EQ(bitmap.Height(), 3);
    EXPECT_FALSE(bitmap.HasAlpha());
    EXPECT_EQ(PixelsOf(bitmap), expected);
    if (GetParam().qtAgrees) {
        EXPECT_EQ(PixelsOf(bitmap), PixelsByQt(file));
    }
}

// bgrx32_fields places the channels in the upper three bytes, leaving the low byte unused.
INSTANTIATE_TEST_SUITE_P(
    AllDepths, BmpFormats,
    testing::Values(BmpCase{"mono", 1, false, 40, 0, {}}, BmpCase{"nibbles", 4, false, 40, 0, {}},
                    BmpCase{"bytes", 8, false, 40, 0, {}}, BmpCase{"bytes_top_down", 8, true, 40, 0, {}},
                    BmpCase{"rgb555", 16, false, 40, 0, {}, false},
                    BmpCase{"rgb565", 16, false, 40, 3, {0xF800, 0x07E0, 0x001F}, false},
                    BmpCase{"rgb24", 24, false, 40, 0, {}}, BmpCase{"rgb24_top_down", 24, true, 40, 0, {}},
                    BmpCase{"rgb24_core_header", 24, false, 12, 0, {}},
                    BmpCase{"palette_core_header", 4, false, 12, 0, {}},
                    BmpCase{"xrgb32", 32, false, 40, 0, {}}, BmpCase{"xrgb32_v5", 32, true, 124, 0, {}},
                    BmpCase{"bgrx32_fields", 32, false, 40, 3, {0x0000FF00, 0x00FF0000, 0xFF000000}}),
    [](const testing::TestParamInfo<BmpCase>& info) { return info.param.name; });

TEST(Bmp, AlphaMaskInAVersion4HeaderKeepsAlpha)
{
    BmpBuilder b;
    b.width = 2;
    b.height = 1;
    b.bpp = 32;
    b.headerSize = 108;
    b.compression = 3;
    b.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    // Pixel 0 has alpha 0x80 and must be kept as is, which also sets the bitmap's alpha flag.
    b.pixels = {0x80FF0000, 0x00000000};
    TBitmap bitmap;
    bitmap.LoadFromBytes(b.Build());
    EXPECT_TRUE(bitmap.HasAlpha());
    EXPECT_EQ(bitmap.Pixel(0, 0), 0x80FF0000u);
    EXPECT_EQ(bitmap.Pixel(1, 0), 0x00000000u);
}

// Qt leaves the pixels that no run reaches undefined: only the others can be compared.
void ExpectQtAgreesWhereSet(const Bytes& file, const std::vector<TPixel>& expected)
{
    const std::vector<TPixel> byQt = PixelsByQt(file);
    ASSERT_EQ(byQt.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] != 0) {
            EXPECT_EQ(byQt[i], expected[i]) << "pixel " << i;
        }
    }
}

Bytes RunLengthFile(int bpp, int width, int height, const Bytes& data, std::vector<TPixel> palette)
{
    BmpBuilder b;
    b.width = width;
    b.height = height;
    b.bpp = bpp;
    b.palette = std::move(palette);
    b.pixels.assign(static_cast<std::size_t>(width * height), 0);
    Bytes file = b.Build();  // then cut to the header and palette
    // The kept bytes are the 14-byte file header, the 40-byte info header and 4 bytes per palette
    // entry. The pixel-data offset that Build wrote already points just past them.
    file.resize(14 + 40 + b.palette.size() * 4);
    // Byte 30 is the low byte of the compression field: 1 for 8-bit run-length data, 2 for 4-bit.
    file[30] = static_cast<std::uint8_t>(bpp == 8 ? 1 : 2);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

TEST(Bmp, RunLengthCodedEightBits)
{
    // Bottom row: a run of 2 x index 1, then 3 literal pixels (2, 1, 2) padded to a word,
    // end of line. A delta of (1, 1) skips the middle row to the top row's second pixel,
    // then a run of 2 x index 2, end of picture.
    const Bytes data{2, 1, 0, 3, 2, 1, 2, 0, 0, 0, 0, 2, 1, 1, 2, 2, 0, 1};
    const Bytes file = RunLengthFile(8, 5, 3, data, {kBlack, kRed, kGreen});
    TBitmap b;
    b.LoadFromBytes(file);
    const TPixel unset = 0;  // pixels that no run reaches stay all bits zero
    const std::vector<TPixel> expected{
        unset, kGreen, kGreen, unset, unset,  // top row: the delta landed at x 1
        unset,  unset,  unset,  unset,  unset,   // middle row: skipped
        kRed,   kRed,   kGreen, kRed,   kGreen,  // bottom row
    };
    EXPECT_EQ(PixelsOf(b), expected);
    ExpectQtAgreesWhereSet(file, expected);
}

TEST(Bmp, RunLengthCodedFourBits)
{
    // A run of 5 alternating indices 1 and 2; then 3 literal nibbles 2, 1, 2 (two bytes).
    const Bytes data{5, 0x12, 0, 0, 0, 3, 0x21, 0x20, 0, 1};
    const Bytes file = RunLengthFile(4, 5, 2, data, {kBlack, kRed, kBlue});
    TBitmap b;
    b.LoadFromBytes(file);
    // The bottom row, listed second, is the run of five: index 1 then 2 alternating, so red, blue,
    // red, blue, red, then end of line. The top row gets the literals 2, 1, 2 (blue, red, blue)
    // and its last two pixels stay unset before end of picture.
    const std::vector<TPixel> expected{kBlue, kRed, kBlue, 0, 0, kRed, kBlue, kRed, kBlue, kRed};
    EXPECT_EQ(PixelsOf(b), expected);
    ExpectQtAgreesWhereSet(file, expected);
}

TEST(Bmp, GraphicFieldHeaderOfADatabaseBlobIsSkipped)
{
    BmpBuilder b;
    b.width = 1;
    b.height = 1;
    b.pixels = {PixelRgb(kBlue)};
    const Bytes file = b.Build();
    // The prefix is the bytes 1, 0, 0, 1 and then the file length as 32 bits. The load must read
    // the file after these 8 bytes and decode its one blue pixel.
    Bytes blob{1, 0, 0, 1};
    BmpBuilder::Put32(blob, static_cast<std::uint32_t>(file.size()));
    blob.insert(blob.end(), file.begin(), file.end());
    TBitmap bitmap;
    bitmap.LoadFromBytes(blob);
    EXPECT_EQ(bitmap.Pixel(0, 0), kBlue);
}

Bytes ValidFile()
{
    std::vector<TPixel> unused;
    return Builder(BmpCase{"", 8, false, 40, 0, {}}, unused).Build();
}

// Overwrites width bytes starting at at with value, least significant first. file is taken by
// value, so each case patches its own copy.
Bytes Patched(Bytes file, std::size_t at, std::uint32_t value, int width = 4)
{
    for (int i = 0; i < width; ++i) file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    return file;
}

struct CorruptCase {
    const char* name;
    Bytes file;
};

TEST(Bmp, CorruptFilesRaiseAndLeaveTheBitmapAsItWas)
{
    const Bytes good = ValidFile();
    // Each 8-bit row is 5 pixel bytes plus 3 padding bytes. Dropping 4 bytes therefore cuts into
    // the last pixel, while dropping 3 (shortPadding below) removes padding only.
    Bytes cutPixels = good;
    cutPixels.pop_back();
    cutPixels.pop_back();
    cutPixels.pop_back();
    cutPixels.pop_back();  // the last row's padding may go; a pixel may not
    // 60 bytes end inside the palette, which starts at 14 + 40 = 54.
    Bytes cutPalette(good.begin(), good.begin() + 60);
    // Offsets follow the layout Build writes: 0 signature, 10 pixel-data offset, 14 header size,
    // 18 width, 22 height, 28 bits per pixel, 30 compression. This case pairs run-length
    // compression with height -3, a top-down file.
    Bytes rleTopDown = Patched(Patched(good, 30, 1), 22, static_cast<std::uint32_t>(-3));
    const CorruptCase cases[] = {
        {"no signature", Patched(good, 0, 'X', 1)},
        {"only a file header", Bytes(good.begin(), good.begin() + 14)},
        {"pixel data cut", cutPixels},
        {"palette cut", cutPalette},
        {"zero width", Patched(good, 18, 0)},
        {"zero height", Patched(good, 22, 0)},
        {"seven bits per pixel", Patched(good, 28, 7, 2)},
        {"unknown header size", Patched(good, 14, 64)},
        {"unknown compression", Patched(good, 30, 4)},
        {"run-length top-down", rleTopDown},
        {"pixel data offset past the end", Patched(good, 10, 100000)},
        {"large size with no data", Patched(Patched(good, 18, 10000), 22, 10000)},
        {"size over the limit", Patched(Patched(good, 18, 30000), 22, 30000)},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a filled 2 x 2 bitmap, so the comparison with before shows that a
        // failed load changed nothing.
        TBitmap bitmap(2, 2);
        bitmap.Fill(kRed);
        const TBitmap before = bitmap;
        EXPECT_THROW(bitmap.LoadFromBytes(c.file), EInvalidGraphic);
        EXPECT_EQ(bitmap, before);
    }
    TBitmap fine;
    Bytes shortPadding = good;
    shortPadding.resize(good.size() - 3);
    EXPECT_NO_THROW(fine.LoadFromBytes(shortPadding));
}

TEST(Bmp, NoBytesGiveAnEmptyBitmap)
{
    // Empty input is no error: a non-empty bitmap becomes empty, and saving it gives zero bytes.
    TBitmap bitmap(3, 3);
    bitmap.LoadFromBytes(Bytes{});
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_TRUE(bitmap.SaveToBytes().empty());
}

TBitmap Sample(bool alpha)
{
    TBitmap b(5, 3);
    b.SetHasAlpha(alpha);
    const std::vector<TPixel> p = Picture();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const TPixel px = p[static_cast<std::size_t>(y * 5 + x)];
            // With alpha, the top byte is set to x * 60, so alpha runs from 0 to 240 across each
            // row.
            b.SetPixel(x, y, alpha ? (px & 0x00FFFFFF) | (static_cast<TPixel>(x * 60) << 24) : px);
        }
    }
    return b;
}

TEST(Bmp, SavedFilesLoadBackAndQtReadsThem)
{
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "with alpha" : "without alpha");
        const TBitmap original = Sample(alpha);
        std::stringstream stream;
        // The stream round trip must reproduce the bitmap exactly, alpha included, and Qt must be
        // able to read the saved file. Pixel (4, 2) carries alpha 240 in the alpha case.
        original.SaveToStream(stream);
        TBitmap loaded;
        loaded.LoadFromStream(stream);
        EXPECT_EQ(loaded, original);
        const std::string bytes = stream.str();
        const QImage byQt = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP");
        ASSERT_FALSE(byQt.isNull());
        EXPECT_EQ(TBitmap::FromQImage(byQt.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32)).Pixel(4, 2),
                  original.Pixel(4, 2));
    }
}

TEST(Bitmap, QImageBothWays)
{
    const TBitmap b = Sample(false);
    const QImage image = b.ToQImage();
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(3, 1), b.Pixel(3, 1));
    EXPECT_EQ(TBitmap::FromQImage(image), b);

    // An 8-bit grey QImage loads without the alpha flag, with the grey level in all three colour
    // channels.
    QImage gray(2, 1, QImage::Format_Grayscale8);
    gray.setPixel(0, 0, qRgb(0, 0, 0));
    gray.setPixel(1, 0, qRgb(200, 200, 200));
    const TBitmap fromGray = TBitmap::FromQImage(gray);
    EXPECT_FALSE(fromGray.HasAlpha());
    EXPECT_EQ(fromGray.Pixel(1, 0), MakePixel(200, 200, 200));

    const TBitmap withAlpha = Sample(true);
    EXPECT_EQ(withAlpha.ToQImage().format(), QImage::Format_ARGB32);
    EXPECT_TRUE(TBitmap::FromQImage(withAlpha.ToQImage()).HasAlpha());
    EXPECT_TRUE(TBitmap().ToQImage().isNull());
}

TEST(Bitmap, IntoQImageTakesThePixelsOverAndCopiesStayDeep)
{
    for (bool alpha : {false, true}) {
        TBitmap b = Sample(alpha);
        const TBitmap copy = b;
        // Address of row 0 before the move; an equal constBits afterwards shows the QImage uses
        // that same pixel buffer.
        const uchar* pixels = reinterpret_cast<const uchar*>(b.ScanLine(0));
        const QImage image = TBitmap::IntoQImage(std::move(b));
        EXPECT_EQ(image.constBits(), pixels);  // no copy made
        EXPECT_TRUE(b.Empty());  // a moved-from bitmap is empty
        EXPECT_EQ(image.format(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        EXPECT_EQ(TBitmap::FromQImage(image), copy);
    }
    EXPECT_TRUE(TBitmap::IntoQImage(TBitmap()).isNull());

    // Copy assignment is deep, so a later write to original leaves assigned unchanged. Moving
    // leaves the source empty.
    TBitmap original = Sample(false);
    TBitmap assigned;
    assigned = original;
    original.SetPixel(0, 0, kWhite);
    EXPECT_NE(assigned.Pixel(0, 0), kWhite);
    TBitmap moved = std::move(assigned);
    EXPECT_TRUE(assigned.Empty());
    EXPECT_EQ(moved.Width(), original.Width());
}

TEST(Bitmap, SetSizeKeepsTheSharedPartAndZeroesTheRest)
{
    TBitmap b(2, 2);
    b.Fill(kWhite);
    // The overlap of the old and new sizes, pixels (0, 0) and (1, 0), keeps its values, and the
    // new column is zero. A zero dimension empties the bitmap completely, a negative one raises
    // EInvalidGraphic, and 32768 x 32768 raises EOutOfResources.
    b.SetSize(3, 1);
    EXPECT_EQ(b.Pixel(0, 0), kWhite);
    EXPECT_EQ(b.Pixel(1, 0), kWhite);
    EXPECT_EQ(b.Pixel(2, 0), 0u);
    b.SetSize(0, 5);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 0);
    EXPECT_THROW(b.SetSize(-1, 2), EInvalidGraphic);
    EXPECT_THROW(b.SetSize(1 << 15, 1 << 15), EOutOfResources);
}

TEST(Bitmap, PixelAccessOutsideRaises)
{
    TBitmap b(2, 3);
    // ScanLine(y) gives row y as a writable pixel array that matches what Pixel reads. Coordinates
    // past either edge, and negative ones, raise EInvalidGraphic.
    b.ScanLine(2)[1] = kGreen;
    EXPECT_EQ(b.Pixel(1, 2), kGreen);
    EXPECT_THROW(b.Pixel(2, 0), EInvalidGraphic);
    EXPECT_THROW(b.Pixel(0, -1), EInvalidGraphic);
    EXPECT_THROW(b.SetPixel(0, 3, kRed), EInvalidGraphic);
    EXPECT_THROW(b.ScanLine(3), EInvalidGraphic);
}

}  // namespace
