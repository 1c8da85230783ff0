#pragma once

#include "services/zpl-render/MonoMask.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How a field marks the label: black dots, white dots, or dots turned over (^FR, ^LR).
enum class MarkMode { Black, White, Reverse };

// The label being printed: white, one bit per dot (a set bit is a black dot), rows top to
// bottom with the leftmost dot in a byte's most significant bit. The bits past the label's
// width in a row's last byte stay clear.
class LabelCanvas {
public:
    LabelCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsBlack(int x, int y) const { return (Row(y)[x / 8] >> (7 - x % 8)) & 1u; }

    // The mask's set dots placed with its top-left corner at (x, y); what falls off the
    // label is cut away.
    void Apply(const MonoMask& mask, int x, int y, MarkMode mode);
    void FillRect(int x, int y, int width, int height, MarkMode mode);
    // The whole label turned upside down (^POI).
    void TurnUpsideDown();

    // A one-bit greyscale PNG of the label.
    std::string EncodePng() const;

private:
    std::uint8_t* Row(int y) { return bits_.data() + static_cast<std::size_t>(y) * rowBytes_; }
    const std::uint8_t* Row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * rowBytes_; }
    // Marks the dots of `bits` (leftmost dot in the most significant bit) on byte `index` of
    // row `row`.
    void Mark(std::uint8_t* row, std::size_t index, std::uint8_t bits, MarkMode mode) const;

    int width_;
    int height_;
    std::size_t rowBytes_;
    std::uint8_t lastByteMask_;  // the dots of a row's last byte that lie on the label
    std::vector<std::uint8_t> bits_;
};
