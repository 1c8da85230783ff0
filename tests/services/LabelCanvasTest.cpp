/*
 * Checks LabelCanvas against a plain grid of booleans. 300 seeded random rectangles and masks, in
 * black, reverse and white, are drawn on both, and the two must agree dot for dot after each mask.
 * Afterwards the canvas is turned upside down and compared with a rotated copy of the grid. Its
 * PNG is then decoded and compared dot by dot.
 */
#include "services/zpl-render/LabelCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The label as one flag a dot, kept the slow way beside the canvas.
using DotGrid = std::vector<std::vector<bool>>;

void MarkDot(DotGrid& dots, int x, int y, MarkMode mode)
{
    // Dots off the grid are dropped, as the canvas is expected to clip them. dots[0] is read only
    // after y is known to be in range, so the grid has at least one row by then.
    if (y < 0 || y >= static_cast<int>(dots.size()) || x < 0 || x >= static_cast<int>(dots[0].size())) return;
    std::vector<bool>::reference dot = dots[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    // Black sets the dot, White clears it and Reverse flips it.
    dot = mode == MarkMode::Black ? true : mode == MarkMode::White ? false : !dot;
}

void ExpectSame(const LabelCanvas& canvas, const DotGrid& dots)
{
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            ASSERT_EQ(canvas.IsBlack(x, y), dots[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) << x << "," << y;
        }
    }
}

TEST(LabelCanvas, MasksAndBoxesAtEveryBitOffsetAndEdge)
{
    std::mt19937 random(7);
    const int width = 45, height = 23;  // rows that end inside a byte
    LabelCanvas canvas(width, height);
    DotGrid dots(height, std::vector<bool>(width, false));
    const MarkMode modes[] = {MarkMode::Black, MarkMode::Reverse, MarkMode::White};
    for (int round = 0; round < 300; ++round) {
        const MarkMode mode = modes[round % 3];
        // Origins range over -20..49 and -12..27, so marks start before, inside and past the 45 x
        // 23 label.
        const int x = static_cast<int>(random() % 70) - 20;
        const int y = static_cast<int>(random() % 40) - 12;
        // Every fourth round is a rectangle 0..29 wide and 0..11 high, so empty boxes are tried
        // too. It is checked at the next mask round; round 299 is a mask round, so the last
        // rectangle is checked as well.
        if (round % 4 == 0) {
            const int w = static_cast<int>(random() % 30), h = static_cast<int>(random() % 12);
            canvas.FillRect(x, y, w, h, mode);
            for (int r = y; r < y + h; ++r) {
                for (int c = x; c < x + w; ++c) MarkDot(dots, c, r, mode);
            }
            continue;
        }
        // Mask widths are whole bytes (8, 16, 24 or 32 dots) and heights are 1 to 9 rows.
        MonoMask mask(8 * static_cast<int>(1 + random() % 4), static_cast<int>(1 + random() % 9));
        for (int my = 0; my < mask.Height(); ++my) {
            for (int mx = 0; mx < mask.Width(); ++mx) {
                if (random() % 3 == 0) mask.Set(mx, my);
            }
        }
        canvas.Apply(mask, x, y, mode);
        for (int my = 0; my < mask.Height(); ++my) {
            for (int mx = 0; mx < mask.Width(); ++mx) {
                if (mask.Get(mx, my)) MarkDot(dots, x + mx, y + my, mode);
            }
        }
        ExpectSame(canvas, dots);
    }
    // Upside down, and the PNG holding exactly these dots.
    canvas.TurnUpsideDown();
    DotGrid turned(height, std::vector<bool>(width, false));
    for (int y = 0; y < height; ++y) {
        // Turning maps (x, y) to (width-1-x, height-1-y), e.g. (0, 0) to (44, 22).
        for (int x = 0; x < width; ++x) turned[static_cast<std::size_t>(height - 1 - y)][static_cast<std::size_t>(width - 1 - x)] = dots[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    }
    ExpectSame(canvas, turned);
    const std::string png = canvas.EncodePng();
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
    ASSERT_EQ(image.size(), QSize(width, height));
    for (int y = 0; y < height; ++y) {
        // A PNG pixel counts as black only when its gray is exactly 0.
        for (int x = 0; x < width; ++x) ASSERT_EQ(qGray(image.pixel(x, y)) == 0, canvas.IsBlack(x, y)) << x << "," << y;
    }
}

}  // namespace
