/*
 * Builds, enlarges and turns one-bit masks; each operation returns a new mask and leaves its
 * source as it was. Every mask keeps the byte-padded row layout, so Get and Set index any of them
 * the same way.
 */
#include "services/zpl-render/MonoMask.h"

// The bits start clear, and the width is rounded up to whole bytes per row.
MonoMask::MonoMask(int width, int height)
    : width_(width), height_(height), bytesPerRow_((width + 7) / 8),
      bits_(static_cast<std::size_t>((width + 7) / 8) * static_cast<std::size_t>(height), 0)
{
}

MonoMask MonoMask::FromRows(std::vector<std::uint8_t> bits, int bytesPerRow, int rows)
{
    MonoMask m;
    m.width_ = bytesPerRow * 8;
    m.height_ = rows;
    m.bytesPerRow_ = bytesPerRow;
    m.bits_ = std::move(bits);
    // Short data is padded with clear bytes and extra bytes are dropped, so Row and Get never read
    // past the vector.
    m.bits_.resize(static_cast<std::size_t>(bytesPerRow) * static_cast<std::size_t>(rows), 0);
    return m;
}

MonoMask MonoMask::Magnified(int mx, int my) const
{
    // At 1 by 1 the result is a plain copy.
    if (mx == 1 && my == 1) return *this;
    MonoMask out(width_ * mx, height_ * my);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (!Get(x, y)) continue;
            for (int dy = 0; dy < my; ++dy) {
                for (int dx = 0; dx < mx; ++dx) out.Set(x * mx + dx, y * my + dy);
            }
        }
    }
    return out;
}

MonoMask MonoMask::Rotated(int quarterTurns) const
{
    // Normalised to 0..3, so -1 means three clockwise turns.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns == 0) return *this;
    MonoMask out = turns == 2 ? MonoMask(width_, height_) : MonoMask(height_, width_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (!Get(x, y)) continue;
            if (turns == 1) {
                // Clockwise: the top-left dot of a mask 3 wide and 2 high goes to (1, 0), the new
                // top-right corner.
                out.Set(height_ - 1 - y, x);
            } else if (turns == 2) {
                out.Set(width_ - 1 - x, height_ - 1 - y);
            } else {
                out.Set(y, width_ - 1 - x);
            }
        }
    }
    return out;
}
