#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A one-bit picture: a set bit is a dot to mark. Rows run top to bottom, each BytesPerRow()
// bytes, the most significant bit of a byte leftmost (the layout of ZPL graphic data).
class MonoMask {
public:
    MonoMask() = default;
    MonoMask(int width, int height);
    // `bits` holds `rows` rows of `bytesPerRow` bytes; the mask is bytesPerRow * 8 dots wide.
    static MonoMask FromRows(std::vector<std::uint8_t> bits, int bytesPerRow, int rows);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BytesPerRow() const { return bytesPerRow_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    std::size_t ByteCount() const { return bits_.size(); }

    // The BytesPerRow() bytes of row y.
    const std::uint8_t* Row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bytesPerRow_); }

    bool Get(int x, int y) const
    {
        return (bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(bytesPerRow_) + static_cast<std::size_t>(x / 8)] >>
                (7 - x % 8)) & 1u;
    }
    void Set(int x, int y)
    {
        bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(bytesPerRow_) + static_cast<std::size_t>(x / 8)] |=
            static_cast<std::uint8_t>(0x80u >> (x % 8));
    }

    // Each dot becomes mx by my dots.
    MonoMask Magnified(int mx, int my) const;
    // Turned clockwise by quarterTurns quarter turns.
    MonoMask Rotated(int quarterTurns) const;

private:
    int width_ = 0;
    int height_ = 0;
    int bytesPerRow_ = 0;
    std::vector<std::uint8_t> bits_;
};
