/*
 * Defines the 32-bit colour numbers the controls use, and the conversion to and from QColor. A
 * plain colour packs red in the low byte, green in the next byte and blue above it. A system
 * colour sets the top bit and carries a palette index in the low byte. clNone and clDefault lie
 * outside both ranges.
 */
#pragma once

#include <cstdint>

class QColor;

// Colours as the platform numbers them: 0x00BBGGRR for a plain colour, or a system colour
// (0x80000000 plus the system index), which is resolved from the current palette.
using TColor = std::int32_t;

constexpr TColor RGB(int r, int g, int b)
{
    // Each part is masked to a byte before shifting, so RGB(0x1FF, 0, 0) gives 0xFF rather than
    // spilling into green, and RGB(0x12, 0x34, 0x56) gives 0x00563412.
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// Built from an unsigned value, so the flag is the sign bit of the int32_t; ToQColor tests it with
// &.
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor clInfoBk = clSystemColor | 24;
// Neither has the system bit, and ToQColor tests both before anything else, since clNone's low
// three bytes would otherwise read as plain white.
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
