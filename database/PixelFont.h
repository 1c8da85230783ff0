#pragma once

#include <array>
#include <cstdint>

// A 5 by 7 pixel font of the capital letters, the digits, blank, '-', '.', '/' and '&', for
// the demo pictures. Each glyph is 7 rows, the top first; bit 4 is the leftmost pixel.
class PixelFont {
public:
    static constexpr int kWidth = 5;
    static constexpr int kHeight = 7;
    // The glyph of `c` (a blank for a character the font lacks).
    static const std::array<std::uint8_t, 7>& Glyph(char c);
};
