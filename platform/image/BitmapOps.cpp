#include "platform/image/BitmapOps.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Area weights of one axis: destination index i reads taps [offset[i], offset[i+1]) of
// (source index, weight), the weights of one index summing to 1 << 16.
struct AxisTaps {
    std::vector<int> offset;
    std::vector<int> source;
    std::vector<std::uint32_t> weight;
};

constexpr std::uint32_t kOne = 1u << 16;

AxisTaps HalftoneTaps(int srcStart, int srcLen, int dstLen)
{
    AxisTaps t;
    t.offset.reserve(static_cast<std::size_t>(dstLen) + 1);
    const double scale = static_cast<double>(srcLen) / dstLen;
    for (int i = 0; i < dstLen; ++i) {
        t.offset.push_back(static_cast<int>(t.source.size()));
        const double a = i * scale;
        const double b = std::min<double>(srcLen, (i + 1) * scale);
        const int first = std::min(srcLen - 1, static_cast<int>(a));
        const int last = std::max(first, std::min(srcLen - 1, static_cast<int>(b - 1e-9)));
        std::uint32_t sum = 0;
        std::size_t heaviest = t.weight.size();
        for (int j = first; j <= last; ++j) {
            const double cover = std::min<double>(b, j + 1) - std::max<double>(a, j);
            const auto w = static_cast<std::uint32_t>(std::max(0.0, cover / (b - a)) * kOne + 0.5);
            if (heaviest == t.weight.size() || w > t.weight[heaviest]) heaviest = t.weight.size();
            t.source.push_back(srcStart + j);
            t.weight.push_back(w);
            sum += w;
        }
        // Rounding rest to the heaviest tap, so that a flat area stays exactly flat.
        t.weight[heaviest] += kOne - sum;
    }
    t.offset.push_back(static_cast<int>(t.source.size()));
    return t;
}

AxisTaps NearestTaps(int srcStart, int srcLen, int dstLen)
{
    AxisTaps t;
    for (int i = 0; i < dstLen; ++i) {
        t.offset.push_back(i);
        const auto s = static_cast<int>((std::int64_t{2} * i + 1) * srcLen / (std::int64_t{2} * dstLen));
        t.source.push_back(srcStart + std::min(s, srcLen - 1));
        t.weight.push_back(kOne);
    }
    t.offset.push_back(dstLen);
    return t;
}

AxisTaps Taps(int srcStart, int srcLen, int dstLen, StretchMode mode)
{
    return mode == StretchMode::Halftone ? HalftoneTaps(srcStart, srcLen, dstLen)
                                         : NearestTaps(srcStart, srcLen, dstLen);
}

TPixel Blend(const TPixel* const* pixels, const std::uint32_t* weights, int count)
{
    std::uint64_t a = 0, r = 0, g = 0, b = 0;
    for (int k = 0; k < count; ++k) {
        const TPixel p = *pixels[k];
        const std::uint64_t w = weights[k];
        a += w * (p >> 24);
        r += w * ((p >> 16) & 0xFF);
        g += w * ((p >> 8) & 0xFF);
        b += w * (p & 0xFF);
    }
    const std::uint64_t half = kOne / 2;
    return static_cast<TPixel>((((a + half) >> 16) << 24) | (((r + half) >> 16) << 16) |
                               (((g + half) >> 16) << 8) | ((b + half) >> 16));
}

TRect Intersect(const TRect& a, const TRect& b)
{
    return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                 std::min(a.Bottom, b.Bottom)};
}

// One source row reduced horizontally onto the destination columns [colFrom, colTo).
void StretchRow(const TPixel* srcRow, const AxisTaps& h, int colFrom, int colTo, TPixel* out)
{
    std::vector<const TPixel*> taps;
    for (int x = colFrom; x < colTo; ++x) {
        const int first = h.offset[static_cast<std::size_t>(x)];
        const int count = h.offset[static_cast<std::size_t>(x) + 1] - first;
        if (count == 1) {
            out[x - colFrom] = srcRow[h.source[static_cast<std::size_t>(first)]];
            continue;
        }
        taps.resize(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) taps[static_cast<std::size_t>(k)] = srcRow + h.source[static_cast<std::size_t>(first + k)];
        out[x - colFrom] = Blend(taps.data(), h.weight.data() + first, count);
    }
}

}  // namespace

void StretchBlt(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect, StretchMode mode)
{
    const TRect from = Intersect(srcRect, Bounds(0, 0, src.Width(), src.Height()));
    const TRect visible = Intersect(dstRect, Bounds(0, 0, dst.Width(), dst.Height()));
    if (from.IsEmpty() || dstRect.IsEmpty() || visible.IsEmpty()) return;
    const AxisTaps h = Taps(from.Left, from.Width(), dstRect.Width(), mode);
    const AxisTaps v = Taps(from.Top, from.Height(), dstRect.Height(), mode);
    const int colFrom = visible.Left - dstRect.Left;
    const int colTo = visible.Right - dstRect.Left;
    const auto width = static_cast<std::size_t>(colTo - colFrom);
    // Source rows stretched horizontally, made once each on first use.
    std::vector<std::vector<TPixel>> rows(static_cast<std::size_t>(src.Height()));
    auto row = [&](int sy) -> const TPixel* {
        auto& r = rows[static_cast<std::size_t>(sy)];
        if (r.empty()) {
            r.resize(width);
            StretchRow(src.ScanLine(sy), h, colFrom, colTo, r.data());
        }
        return r.data();
    };
    std::vector<const TPixel*> taps;
    int released = from.Top;
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        const auto dy = static_cast<std::size_t>(y - dstRect.Top);
        const int first = v.offset[dy];
        const int count = v.offset[dy + 1] - first;
        TPixel* out = dst.ScanLine(y) + visible.Left;
        // Rows above the current tap window are not read again.
        for (; released < v.source[static_cast<std::size_t>(first)]; ++released) {
            std::vector<TPixel>().swap(rows[static_cast<std::size_t>(released)]);
        }
        if (count == 1) {
            std::memcpy(out, row(v.source[static_cast<std::size_t>(first)]), width * sizeof(TPixel));
            continue;
        }
        std::vector<const TPixel*> lines(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) lines[static_cast<std::size_t>(k)] = row(v.source[static_cast<std::size_t>(first + k)]);
        taps.resize(static_cast<std::size_t>(count));
        for (std::size_t x = 0; x < width; ++x) {
            for (std::size_t k = 0; k < taps.size(); ++k) taps[k] = lines[k] + x;
            out[x] = Blend(taps.data(), v.weight.data() + first, count);
        }
    }
}

TBitmap StretchedCopy(const TBitmap& src, int width, int height, StretchMode mode)
{
    TBitmap out(width, height);
    out.SetHasAlpha(src.HasAlpha());
    StretchBlt(out, Bounds(0, 0, out.Width(), out.Height()), src, Bounds(0, 0, src.Width(), src.Height()), mode);
    return out;
}

void BitBlt(TBitmap& dst, int x, int y, const TBitmap& src, const TRect& srcRect)
{
    TRect from = Intersect(srcRect, Bounds(0, 0, src.Width(), src.Height()));
    // Destination of the clipped source, then clipped to dst and mapped back.
    const int dx = x + (from.Left - srcRect.Left);
    const int dy = y + (from.Top - srcRect.Top);
    const TRect to = Intersect(Bounds(dx, dy, from.Width(), from.Height()), Bounds(0, 0, dst.Width(), dst.Height()));
    if (to.IsEmpty()) return;
    from.Left += to.Left - dx;
    from.Top += to.Top - dy;
    const bool overlapping = &dst == &src;
    const TBitmap copy = overlapping ? src : TBitmap();
    const TBitmap& source = overlapping ? copy : src;
    for (int row = 0; row < to.Height(); ++row) {
        std::memcpy(dst.ScanLine(to.Top + row) + to.Left, source.ScanLine(from.Top + row) + from.Left,
                    static_cast<std::size_t>(to.Width()) * sizeof(TPixel));
    }
}

TBitmap RotatedClockwise(const TBitmap& src, int quarterTurns)
{
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns == 0 || src.Empty()) return src;
    const int w = src.Width();
    const int h = src.Height();
    TBitmap out = turns == 2 ? TBitmap(w, h) : TBitmap(h, w);
    out.SetHasAlpha(src.HasAlpha());
    constexpr int kTile = 64;  // keeps both sides of the copy in cache
    for (int ty = 0; ty < h; ty += kTile) {
        for (int tx = 0; tx < w; tx += kTile) {
            for (int y = ty; y < std::min(h, ty + kTile); ++y) {
                const TPixel* line = src.ScanLine(y);
                for (int x = tx; x < std::min(w, tx + kTile); ++x) {
                    if (turns == 1) {
                        out.ScanLine(x)[h - 1 - y] = line[x];
                    } else if (turns == 2) {
                        out.ScanLine(h - 1 - y)[w - 1 - x] = line[x];
                    } else {
                        out.ScanLine(w - 1 - x)[y] = line[x];
                    }
                }
            }
        }
    }
    return out;
}
