#include "platform/image/BitmapOps.h"

#include "platform/core/Exceptions.h"
#include "platform/image/ImageSections.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The taps of one axis: destination index i reads Count(i) source pixels from first[i] on,
// with the 8-bit weights weight[start[i]] ... weight[start[i + 1] - 1], which sum to 256.
struct AxisTaps {
    std::vector<int> first;
    std::vector<int> start;
    std::vector<std::uint16_t> weight;
    int maxCount = 1;

    int Count(std::size_t i) const { return start[i + 1] - start[i]; }
    const std::uint16_t* Weights(std::size_t i) const { return weight.data() + start[i]; }
};

constexpr std::uint32_t kOne = 256;

// Area weights. In units of 1/dstLen, source pixel j spans [j * dstLen, (j + 1) * dstLen) and
// destination pixel i spans [i * srcLen, (i + 1) * srcLen). Each weight is the step of the
// rounded running coverage, so the weights of a pixel sum to exactly 256 (a flat area stays
// exactly flat) and each lies within one 256th of its exact share.
AxisTaps HalftoneTaps(int srcStart, int srcLen, int dstLen)
{
    AxisTaps t;
    const std::int64_t s = srcLen;
    const std::int64_t d = dstLen;
    t.first.reserve(static_cast<std::size_t>(dstLen));
    t.start.reserve(static_cast<std::size_t>(dstLen) + 1);
    for (std::int64_t i = 0; i < d; ++i) {
        const std::int64_t a = i * s;
        const std::int64_t b = a + s;
        const std::int64_t first = a / d;
        const std::int64_t last = (b - 1) / d;
        t.first.push_back(srcStart + static_cast<int>(first));
        t.start.push_back(static_cast<int>(t.weight.size()));
        std::int64_t covered = 0;
        std::int64_t given = 0;
        for (std::int64_t j = first; j <= last; ++j) {
            covered += std::min(b, (j + 1) * d) - std::max(a, j * d);
            const std::int64_t total = (kOne * covered + s / 2) / s;
            t.weight.push_back(static_cast<std::uint16_t>(total - given));
            given = total;
        }
        t.maxCount = std::max(t.maxCount, static_cast<int>(last - first + 1));
    }
    t.start.push_back(static_cast<int>(t.weight.size()));
    return t;
}

AxisTaps NearestTaps(int srcStart, int srcLen, int dstLen)
{
    AxisTaps t;
    for (int i = 0; i < dstLen; ++i) {
        const auto s = static_cast<int>((std::int64_t{2} * i + 1) * srcLen / (std::int64_t{2} * dstLen));
        t.first.push_back(srcStart + std::min(s, srcLen - 1));
        t.start.push_back(i);
        t.weight.push_back(kOne);
    }
    t.start.push_back(dstLen);
    return t;
}

AxisTaps Taps(int srcStart, int srcLen, int dstLen, StretchMode mode)
{
    return mode == StretchMode::Halftone ? HalftoneTaps(srcStart, srcLen, dstLen)
                                         : NearestTaps(srcStart, srcLen, dstLen);
}

// A pixel spread over four 16-bit lanes (blue, red, green, alpha), so that one 64-bit
// multiplication weighs all four channels: a channel times weights summing to 256 stays
// below 65536 in its lane.
inline std::uint64_t Spread(TPixel p)
{
    return (p & 0x00FF00FFull) | (static_cast<std::uint64_t>(p & 0xFF00FF00u) << 24);
}

// The weighted sum back to a pixel, each channel rounded.
inline TPixel Gather(std::uint64_t sum)
{
    const std::uint64_t v = ((sum + 0x0080008000800080ull) >> 8) & 0x00FF00FF00FF00FFull;
    return static_cast<TPixel>(v | (v >> 24));
}

// One row stretched onto the destination columns [colFrom, colTo); `src` holds the source
// columns from `srcOffset` on.
void StretchRow(const TPixel* src, int srcOffset, const AxisTaps& h, int colFrom, int colTo, TPixel* out)
{
    for (int x = colFrom; x < colTo; ++x) {
        const auto i = static_cast<std::size_t>(x);
        const TPixel* p = src + (h.first[i] - srcOffset);
        const std::uint16_t* w = h.Weights(i);
        switch (h.Count(i)) {
        case 1:
            *out++ = p[0];
            break;
        case 2:
            *out++ = Gather(w[0] * Spread(p[0]) + w[1] * Spread(p[1]));
            break;
        default: {
            std::uint64_t sum = 0;
            for (int k = 0; k < h.Count(i); ++k) sum += w[k] * Spread(p[k]);
            *out++ = Gather(sum);
        }
        }
    }
}

// out = the weighted rows, `width` pixels each, channel by channel; `sums` is scratch space of
// 4 * width entries. A channel times weights summing to 256 fits in 16 bits.
void BlendRows(const TPixel* const* rows, const std::uint16_t* w, int count, std::size_t width, TPixel* out,
               std::uint16_t* __restrict sums)
{
    if (count == 1) {
        std::memcpy(out, rows[0], width * sizeof(TPixel));
        return;
    }
    const std::size_t n = width * sizeof(TPixel);
    const auto* __restrict first = reinterpret_cast<const std::uint8_t*>(rows[0]);
    const std::uint16_t w0 = w[0];
    for (std::size_t i = 0; i < n; ++i) sums[i] = static_cast<std::uint16_t>(w0 * first[i]);
    for (int k = 1; k < count; ++k) {
        const auto* __restrict row = reinterpret_cast<const std::uint8_t*>(rows[k]);
        const std::uint16_t wk = w[k];
        for (std::size_t i = 0; i < n; ++i) sums[i] = static_cast<std::uint16_t>(sums[i] + wk * row[i]);
    }
    auto* __restrict bytes = reinterpret_cast<std::uint8_t*>(out);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>((sums[i] + 128u) >> 8);
}

TRect Intersect(const TRect& a, const TRect& b)
{
    return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                 std::min(a.Bottom, b.Bottom)};
}

// Source rows stretched horizontally, each made once while the destination rows need it.
// Destination rows read source rows in ascending order, so maxCount slots suffice.
class StretchedRows {
public:
    StretchedRows(const TBitmap& src, const AxisTaps& h, int colFrom, int colTo, int slots)
        : src_(src), h_(h), colFrom_(colFrom), colTo_(colTo),
          direct_(h.weight.size() == h.first.size() && IsIdentity(h, colFrom, colTo)),
          rows_(direct_ ? 0 : static_cast<std::size_t>(slots), std::vector<TPixel>(static_cast<std::size_t>(colTo - colFrom))),
          rowOf_(rows_.size(), -1)
    {
    }

    const TPixel* Row(int sy)
    {
        if (direct_) return src_.ScanLine(sy) + h_.first[static_cast<std::size_t>(colFrom_)];
        const std::size_t slot = static_cast<std::size_t>(sy) % rows_.size();
        if (rowOf_[slot] != sy) {
            StretchRow(src_.ScanLine(sy), 0, h_, colFrom_, colTo_, rows_[slot].data());
            rowOf_[slot] = sy;
        }
        return rows_[slot].data();
    }

private:
    // One tap per column, on consecutive source columns: the rows can be read as they are.
    static bool IsIdentity(const AxisTaps& h, int colFrom, int colTo)
    {
        for (int x = colFrom + 1; x < colTo; ++x) {
            if (h.first[static_cast<std::size_t>(x)] != h.first[static_cast<std::size_t>(x) - 1] + 1) return false;
        }
        return true;
    }

    const TBitmap& src_;
    const AxisTaps& h_;
    int colFrom_;
    int colTo_;
    bool direct_;
    std::vector<std::vector<TPixel>> rows_;
    std::vector<int> rowOf_;
};

}  // namespace

namespace {

// One stretch, destination row by destination row. Reductions blend the source rows first
// and stretch the blended row; enlargements stretch each source row once and blend those:
// whichever weighs fewer pixels.
class Stretch {
public:
    Stretch(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& from, const TRect& visible, StretchMode mode)
        : dst_(dst), dstRect_(dstRect), src_(src), visible_(visible),
          h_(Taps(from.Left, from.Width(), dstRect.Width(), mode)), v_(Taps(from.Top, from.Height(), dstRect.Height(), mode)),
          colFrom_(visible.Left - dstRect.Left), colTo_(visible.Right - dstRect.Left),
          srcFrom_(h_.first[static_cast<std::size_t>(colFrom_)]),
          srcTo_(h_.first[static_cast<std::size_t>(colTo_) - 1] + h_.Count(static_cast<std::size_t>(colTo_) - 1))
    {
        // A blended pixel costs about a quarter of a stretched one: the blend is vectorised.
        const double hTaps = double(h_.weight.size()) / double(h_.first.size());
        const double vTaps = double(v_.weight.size()) / double(v_.first.size());
        const double stretched = double(visible.Width()) * hTaps * 4;
        const double stretchFirst = from.Height() * stretched + double(visible.Height()) * visible.Width() * vTaps;
        const double blendFirst = visible.Height() * (double(srcTo_ - srcFrom_) * vTaps + stretched);
        blendFirst_ = blendFirst < stretchFirst;
    }

    void Run()
    {
        const std::int64_t work = std::int64_t{visible_.Width()} * visible_.Height() + std::int64_t{src_.Width()} * src_.Height() / 4;
        std::vector<Section> sections;
        for (int i = SectionCount(visible_.Height(), work); i > 0; --i) sections.push_back(MakeSection());
        RunSections(static_cast<int>(sections.size()), visible_.Height(), [&](int index, int first, int last) {
            Section& s = sections[static_cast<std::size_t>(index)];
            for (int y = visible_.Top + first; y < visible_.Top + last; ++y) Row(s, y);
        });
    }

private:
    // What the rows of one section work in, made before the workers start so that they
    // allocate nothing.
    struct Section {
        std::optional<StretchedRows> stretched;
        std::vector<const TPixel*> lines;
        std::vector<std::uint16_t> sums;
        std::vector<TPixel> blended;
    };

    Section MakeSection() const
    {
        Section s;
        s.lines.resize(static_cast<std::size_t>(v_.maxCount));
        const int blendWidth = blendFirst_ ? srcTo_ - srcFrom_ : colTo_ - colFrom_;
        if (v_.maxCount > 1) s.sums.resize(static_cast<std::size_t>(blendWidth) * sizeof(TPixel));
        if (blendFirst_) {
            s.blended.resize(static_cast<std::size_t>(blendWidth));
        } else {
            s.stretched.emplace(src_, h_, colFrom_, colTo_, v_.maxCount);
        }
        return s;
    }

    void Row(Section& s, int y) const
    {
        const auto dy = static_cast<std::size_t>(y - dstRect_.Top);
        const int count = v_.Count(dy);
        TPixel* out = dst_.ScanLine(y) + visible_.Left;
        if (!blendFirst_) {
            for (int k = 0; k < count; ++k) s.lines[static_cast<std::size_t>(k)] = s.stretched->Row(v_.first[dy] + k);
            BlendRows(s.lines.data(), v_.Weights(dy), count, static_cast<std::size_t>(colTo_ - colFrom_), out, s.sums.data());
            return;
        }
        for (int k = 0; k < count; ++k) s.lines[static_cast<std::size_t>(k)] = src_.ScanLine(v_.first[dy] + k) + srcFrom_;
        const TPixel* blended = s.lines[0];
        if (count > 1) {
            BlendRows(s.lines.data(), v_.Weights(dy), count, s.blended.size(), s.blended.data(), s.sums.data());
            blended = s.blended.data();
        }
        StretchRow(blended, srcFrom_, h_, colFrom_, colTo_, out);
    }

    TBitmap& dst_;
    const TRect dstRect_;
    const TBitmap& src_;
    const TRect visible_;
    const AxisTaps h_;
    const AxisTaps v_;
    const int colFrom_;
    const int colTo_;
    const int srcFrom_;  // the source columns the visible destination columns read: [srcFrom_, srcTo_)
    const int srcTo_;
    bool blendFirst_ = false;
};

}  // namespace

void StretchBlt(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect, StretchMode mode)
{
    const TRect from = Intersect(srcRect, Bounds(0, 0, src.Width(), src.Height()));
    const TRect visible = Intersect(dstRect, Bounds(0, 0, dst.Width(), dst.Height()));
    if (from.IsEmpty() || dstRect.IsEmpty() || visible.IsEmpty()) return;
    Stretch(dst, dstRect, src, from, visible, mode).Run();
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
    const int outW = out.Width();
    const int outH = out.Height();
    const auto stride = static_cast<std::ptrdiff_t>(w);
    const TPixel* const base = src.ScanLine(0);
    TPixel* const target = out.ScanLine(0);
    // Output pixel (x, y) reads the source at first + x * step + y * next.
    std::ptrdiff_t first = 0, step = 0, next = 0;
    if (turns == 1) {
        first = (h - 1) * stride, step = -stride, next = 1;
    } else if (turns == 2) {
        first = (h - 1) * stride + (w - 1), step = -1, next = -stride;
    } else {
        first = w - 1, step = stride, next = -1;
    }
    constexpr int kTile = 64;  // keeps both sides of the copy in cache
    RunSections(SectionCount(outH, std::int64_t{outW} * outH), outH, [&](int, int rowFrom, int rowTo) {
        for (int ty = rowFrom; ty < rowTo; ty += kTile) {
            const int tyEnd = std::min(rowTo, ty + kTile);
            for (int tx = 0; tx < outW; tx += kTile) {
                const int txEnd = std::min(outW, tx + kTile);
                for (int y = ty; y < tyEnd; ++y) {
                    TPixel* line = target + static_cast<std::ptrdiff_t>(y) * outW;
                    const TPixel* from = base + first + y * next;
                    for (int x = tx; x < txEnd; ++x) line[x] = from[x * step];
                }
            }
        }
    });
    return out;
}
