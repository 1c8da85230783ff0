/*
 * Tests the bitmap operations on TBitmap: StretchedCopy and StretchBlt in Halftone and Nearest
 * modes, RotatedClockwise by quarter turns, and BitBlt. Small grey rows made with Row and read
 * back with GraysOfRow pin exact values. Larger pictures are checked against ExactHalftone, an
 * independent area-mean reference, or against rotation done by index arithmetic, with sizes large
 * enough to span several sections or tiles. Edge cases cover empty and negative sizes, clipping
 * against both bitmaps, the alpha flag and calls from several threads.
 */
#include "platform/core/Exceptions.h"
#include "platform/image/BitmapOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Grey of level v with all three colour channels equal, so GraysOfRow can read the level back from
// the red channel alone.
TPixel Gray(int v)
{
    return MakePixel(v, v, v);
}

TBitmap Row(const std::vector<int>& grays)
{
    // A bitmap one row high whose pixels are the given grey levels, left to right.
    TBitmap b(static_cast<int>(grays.size()), 1);
    for (std::size_t i = 0; i < grays.size(); ++i) b.SetPixel(static_cast<int>(i), 0, Gray(grays[i]));
    return b;
}

std::vector<int> GraysOfRow(const TBitmap& b, int y = 0)
{
    std::vector<int> out;
    for (int x = 0; x < b.Width(); ++x) out.push_back(PixelRed(b.Pixel(x, y)));
    return out;
}

// One single-row stretch case: source greys, target width, mode and expected greys. name becomes
// the suffix of the generated test name.
struct StretchCase {
    const char* name;
    std::vector<int> source;
    int width;
    StretchMode mode;
    std::vector<int> expected;
};

class Stretching : public testing::TestWithParam<StretchCase> {};

TEST_P(Stretching, MapsOneRow)
{
    const StretchCase& c = GetParam();
    const TBitmap out = StretchedCopy(Row(c.source), c.width, 1, c.mode);
    EXPECT_EQ(GraysOfRow(out), c.expected);
}

// The Halftone numbers: halving {0,255,0,255} averages each pair to 127.5, which rounds to 128.
// Enlarging {0,255} to 3 makes the middle pixel cover a third of each source, again 128. The
// Nearest values match sampling at destination pixel centres. Halving gives (x + 0.5) * 2 = 1 and
// 3, so 20 and 40. Enlarging 2 to 5 gives (x + 0.5) * 0.4 = 0.2 to 1.8, floored to 0, 0, 1, 1, 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stretching,
    testing::Values(
        // Halftone reduction averages by covered area: [0, 1.5) and [1.5, 3).
        StretchCase{"halftone_three_to_two", {0, 90, 180}, 2, StretchMode::Halftone, {30, 150}},
        StretchCase{"halftone_halving", {0, 255, 0, 255}, 2, StretchMode::Halftone, {128, 128}},
        StretchCase{"halftone_doubling_keeps_edges", {0, 255}, 4, StretchMode::Halftone, {0, 0, 255, 255}},
        StretchCase{"halftone_enlarging_blends_a_shared_pixel", {0, 255}, 3, StretchMode::Halftone, {0, 128, 255}},
        StretchCase{"nearest_halving_takes_centres", {10, 20, 30, 40}, 2, StretchMode::Nearest, {20, 40}},
        StretchCase{"nearest_enlarging_repeats", {10, 20}, 5, StretchMode::Nearest, {10, 10, 20, 20, 20}},
        StretchCase{"same_size_copies", {1, 2, 3}, 3, StretchMode::Halftone, {1, 2, 3}}),
    [](const testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

// A uniform colour must come out exactly equal at every size, including 1 x 1 and ratios that do
// not divide evenly. This catches weights that do not sum to one and any rounding drift.
TEST(Stretch, FlatAreasStayExactlyFlatAtOddRatios)
{
    TBitmap src(7, 5);
    src.Fill(MakePixel(37, 200, 91));
    for (const auto& size : {std::pair{3, 11}, std::pair{13, 2}, std::pair{1, 1}, std::pair{700, 3}}) {
        const TBitmap out = StretchedCopy(src, size.first, size.second, StretchMode::Halftone);
        for (int y = 0; y < out.Height(); ++y) {
            for (int x = 0; x < out.Width(); ++x) ASSERT_EQ(out.Pixel(x, y), MakePixel(37, 200, 91));
        }
    }
}

TEST(Stretch, ReductionWorksOnBothAxes)
{
    // A 2 x 2 checker of black and white becomes one mid-grey pixel.
    TBitmap src(2, 2);
    src.SetPixel(0, 0, Gray(0));
    src.SetPixel(1, 0, Gray(255));
    src.SetPixel(0, 1, Gray(255));
    src.SetPixel(1, 1, Gray(0));
    // Four pixels, each weighted 1/4: (0 + 255 + 255 + 0) / 4 = 127.5, rounded to 128.
    EXPECT_EQ(StretchedCopy(src, 1, 1, StretchMode::Halftone).Pixel(0, 0), Gray(128));
    // A one-pixel horizontal line on 4 rows halved vertically stays as a grey line.
    TBitmap line(3, 4);
    line.Fill(Gray(255));
    for (int x = 0; x < 3; ++x) line.SetPixel(x, 1, Gray(0));
    // Each output row covers two source rows. Row 0 mixes white row 0 with black row 1 to 128, and
    // row 1 covers two white rows.
    const TBitmap half = StretchedCopy(line, 3, 2, StretchMode::Halftone);
    EXPECT_EQ(GraysOfRow(half, 0), (std::vector<int>{128, 128, 128}));
    EXPECT_EQ(GraysOfRow(half, 1), (std::vector<int>{255, 255, 255}));
}

// The stretch pixel by pixel from its definition: each channel the area-weighted mean of the
// source pixels a destination pixel covers.
TPixel ExactHalftone(const TBitmap& src, int w, int h, int x, int y)
{
    // sx and sy are source pixels per destination pixel. Destination (x, y) covers the source span
    // [x*sx, (x+1)*sx) by [y*sy, (y+1)*sy).
    const double sx = double(src.Width()) / w, sy = double(src.Height()) / h;
    double sum[4] = {0, 0, 0, 0};
    for (int j = int(y * sy); j < src.Height() && j < (y + 1) * sy; ++j) {
        // cy is the height of the overlap between source row j and that span. The loop stops at
        // the span's end or at the bitmap edge, whichever comes first.
        const double cy = std::min<double>(j + 1, (y + 1) * sy) - std::max<double>(j, y * sy);
        for (int i = int(x * sx); i < src.Width() && i < (x + 1) * sx; ++i) {
            // c is the overlap area divided by the whole span area, so the weights over one
            // destination pixel sum to one. For example, with sx = 1.5 source pixel 1 weighs 0.5 /
            // 1.5 = 1/3 in destination 0.
            const double c = cy * (std::min<double>(i + 1, (x + 1) * sx) - std::max<double>(i, x * sx)) / (sx * sy);
            const TPixel p = src.Pixel(i, j);
            sum[0] += c * PixelRed(p), sum[1] += c * PixelGreen(p), sum[2] += c * PixelBlue(p), sum[3] += c * PixelAlpha(p);
        }
    }
    // Adding 0.5 before truncating rounds the non-negative channel means to the nearest integer.
    return MakePixel(int(sum[0] + 0.5), int(sum[1] + 0.5), int(sum[2] + 0.5), int(sum[3] + 0.5));
}

TEST(Stretch, LargePicturesMatchTheAreaMeanOnEveryRowSection)
{
    // Large enough to be stretched in several sections side by side.
    TBitmap src(700, 500);
    for (int y = 0; y < src.Height(); ++y) {
        // Red ramps along x and green along y. Blue alternates 0 and 255 in blocks of 9 x 5, which
        // gives hard edges for the area mean.
        for (int x = 0; x < src.Width(); ++x) src.SetPixel(x, y, MakePixel(x * 7 % 256, y * 3 % 256, (x / 9 + y / 5) % 2 ? 255 : 0));
    }
    // The sizes cover mild and strong reduction, enlargement, exact doubling and the very uneven
    // 13 x 997.
    for (const auto& [w, h] : {std::pair{630, 450}, std::pair{70, 50}, std::pair{770, 550}, std::pair{1400, 1000}, std::pair{13, 997}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const TBitmap out = StretchedCopy(src, w, h, StretchMode::Halftone);
        int worst = 0;
        // Only every 3rd column of every 7th row is compared, which keeps the slow reference
        // affordable.
        for (int y = 0; y < h; y += 7) {
            for (int x = 0; x < w; x += 3) {
                const TPixel a = out.Pixel(x, y), b = ExactHalftone(src, w, h, x, y);
                // Shifts 0, 8 and 16 pick out the three low bytes, the colour channels; the alpha
                // byte is not compared.
                for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            }
        }
        EXPECT_LE(worst, 2);
    }
}

TEST(Stretch, CallersOnSeveralThreadsGetTheSamePictures)
{
    TBitmap src(640, 480);
    for (int y = 0; y < src.Height(); ++y) {
        for (int x = 0; x < src.Width(); ++x) src.SetPixel(x, y, MakePixel(x % 256, y % 256, (x ^ y) % 256));
    }
    // The expected picture is made on the calling thread first. Four threads then stretch the same
    // source at once, and leaving the inner block joins them before any result is read.
    const TBitmap expected = StretchedCopy(src, 577, 433, StretchMode::Halftone);
    std::vector<TBitmap> results(4);
    {
        std::vector<std::jthread> callers;
        // Each lambda writes only its own slot r of results, while src is shared and only read.
        for (TBitmap& r : results) callers.emplace_back([&] { r = StretchedCopy(src, 577, 433, StretchMode::Halftone); });
    }
    for (const TBitmap& r : results) EXPECT_EQ(r, expected);
}

TEST(Stretch, SizesAndClipping)
{
    const TBitmap src = Row({10, 20, 30, 40});
    // Zero width gives an empty bitmap while -1 raises. An empty source stretched to 2 x 2 yields
    // all-zero pixels.
    EXPECT_TRUE(StretchedCopy(src, 0, 5, StretchMode::Halftone).Empty());
    EXPECT_THROW(StretchedCopy(src, -1, 5, StretchMode::Halftone), EInvalidGraphic);
    EXPECT_EQ(StretchedCopy(TBitmap(), 2, 2, StretchMode::Halftone).Pixel(1, 1), 0u);

    // Only the destination pixels inside dst are drawn; the mapping stays that of dstRect.
    TBitmap dst(3, 1);
    // With the rectangle read as left, top, right, bottom, dstRect is 4 wide over a 4-wide source,
    // which is a 1:1 mapping. The pixel for destination x -1 falls outside dst and is dropped,
    // leaving 20, 30, 40.
    StretchBlt(dst, Rect(-1, 0, 3, 1), src, Rect(0, 0, 4, 1), StretchMode::Nearest);
    EXPECT_EQ(GraysOfRow(dst), (std::vector<int>{20, 30, 40}));
    // A source rectangle reaching past src is clipped to it first.
    TBitmap dst2(2, 1);
    // The source rectangle 2..10 becomes 2..4, two pixels mapped onto a two-pixel target.
    StretchBlt(dst2, Rect(0, 0, 2, 1), src, Rect(2, 0, 10, 1), StretchMode::Nearest);
    EXPECT_EQ(GraysOfRow(dst2), (std::vector<int>{30, 40}));
    // An empty rectangle draws nothing.
    StretchBlt(dst2, Rect(0, 0, 0, 1), src, Rect(0, 0, 4, 1), StretchMode::Nearest);
    EXPECT_EQ(GraysOfRow(dst2), (std::vector<int>{30, 40}));
}

TEST(Stretch, KeepsTheAlphaFlag)
{
    TBitmap src(2, 2);
    src.SetHasAlpha(true);
    // A uniform half-transparent red must come through unchanged, alpha byte included, at a size
    // that is not a multiple of the source.
    src.Fill(0x80FF0000u);
    const TBitmap out = StretchedCopy(src, 5, 3, StretchMode::Halftone);
    EXPECT_TRUE(out.HasAlpha());
    EXPECT_EQ(out.Pixel(4, 2), 0x80FF0000u);
}

// A 3 x 2 bitmap whose pixels are numbered 1..6 row by row.
TBitmap Numbered()
{
    TBitmap b(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) b.SetPixel(x, y, static_cast<TPixel>(1 + y * 3 + x));
    }
    return b;
}

// Every pixel in row-major order, for whole-bitmap comparisons.
std::vector<TPixel> All(const TBitmap& b)
{
    std::vector<TPixel> out;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) out.push_back(b.Pixel(x, y));
    }
    return out;
}

TEST(Rotate, QuarterTurnsKeepEveryPixel)
{
    // 1 2 3        clockwise:  4 1      half:  6 5 4      anticlockwise:  3 6
    // 4 5 6                    5 2             3 2 1                      2 5
    //                          6 3                                        1 4
    const TBitmap b = Numbered();
    const TBitmap cw = RotatedClockwise(b, 1);
    EXPECT_EQ(cw.Width(), 2);
    EXPECT_EQ(cw.Height(), 3);
    EXPECT_EQ(All(cw), (std::vector<TPixel>{4, 1, 5, 2, 6, 3}));
    EXPECT_EQ(All(RotatedClockwise(b, 2)), (std::vector<TPixel>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(All(RotatedClockwise(b, 3)), (std::vector<TPixel>{3, 6, 2, 5, 1, 4}));
    // Turn counts wrap modulo 4 in both directions: -1 equals 3, and 4 is the identity.
    EXPECT_EQ(RotatedClockwise(b, -1), RotatedClockwise(b, 3));
    EXPECT_EQ(RotatedClockwise(b, 4), b);
    EXPECT_EQ(RotatedClockwise(RotatedClockwise(b, 1), 1), RotatedClockwise(b, 2));
    EXPECT_TRUE(RotatedClockwise(TBitmap(), 1).Empty());
}

TEST(Rotate, LargerThanOneTile)
{
    TBitmap b(150, 70);
    for (int y = 0; y < 70; ++y) {
        // Each value encodes its own position as y * 1000 + x, so any misplaced pixel shows up.
        for (int x = 0; x < 150; ++x) b.SetPixel(x, y, static_cast<TPixel>(y * 1000 + x));
    }
    const TBitmap cw = RotatedClockwise(b, 1);
    for (int y = 0; y < cw.Height(); ++y) {
        // Turned clockwise, output column x reads source row 69 - x (the last row becomes the
        // first column), and output row y reads source column y.
        for (int x = 0; x < cw.Width(); ++x) ASSERT_EQ(cw.Pixel(x, y), b.Pixel(y, 69 - x));
    }
}

TEST(Rotate, LargePicturesTurnOnEveryRowSection)
{
    TBitmap b(800, 500);
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) b.SetPixel(x, y, static_cast<TPixel>(y * 1000 + x));
    }
    const TBitmap cw = RotatedClockwise(b, 1);
    const TBitmap half = RotatedClockwise(b, 2);
    const TBitmap ccw = RotatedClockwise(b, 3);
    // The turned pictures are 500 wide and 800 high. Anticlockwise, output (x, y) comes from
    // source (799 - y, x).
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 500; ++x) {
            ASSERT_EQ(cw.Pixel(x, y), b.Pixel(y, 499 - x));
            ASSERT_EQ(ccw.Pixel(x, y), b.Pixel(799 - y, x));
        }
    }
    EXPECT_EQ(RotatedClockwise(half, 2), b);
    // One quarter turn followed by two more, plus the turn already in cw, makes four turns and
    // must give back the original.
    EXPECT_EQ(RotatedClockwise(RotatedClockwise(cw, 1), 2), b);
}

TEST(Copy, BitBltClipsToBothBitmaps)
{
    const TBitmap src = Numbered();
    TBitmap dst(3, 3);
    // Placed at (-1, 1), source column 0 lands left of dst and is dropped. dst rows 1 and 2 get
    // source rows 0 and 1 in columns 0 and 1, giving 2 3 and 5 6, and everything else stays 0.
    BitBlt(dst, -1, 1, src, Rect(0, 0, 3, 2));
    EXPECT_EQ(All(dst), (std::vector<TPixel>{0, 0, 0, 2, 3, 0, 5, 6, 0}));

    TBitmap dst2(2, 2);
    // Rect(2, 1, 9, 9) is clipped to the source's last pixel, 6, which is copied to (0, 0).
    BitBlt(dst2, 0, 0, src, Rect(2, 1, 9, 9));
    EXPECT_EQ(All(dst2), (std::vector<TPixel>{6, 0, 0, 0}));

    // Within one bitmap the copy reads the pixels as they were before it.
    TBitmap self = Numbered();
    // Moving the whole 3 x 2 picture right by one: columns 1 and 2 get the old columns 0 and 1,
    // column 0 keeps its values, and the old column 2 falls off the edge.
    BitBlt(self, 1, 0, self, Rect(0, 0, 3, 2));
    EXPECT_EQ(All(self), (std::vector<TPixel>{1, 1, 2, 4, 4, 5}));
}

}  // namespace
