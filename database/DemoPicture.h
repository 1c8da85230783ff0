#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A small colour raster drawn in code, for the demo data: company logos as Windows bitmaps
// and GRF graphics (one bit a pixel) for Zebra printers. Colours are 0xRRGGBB; (0, 0) is the
// top left corner; drawing outside the raster is clipped.
class DemoPicture {
public:
    DemoPicture(int width, int height, std::uint32_t background = 0xFFFFFF);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t Pixel(int x, int y) const;

    void Rect(int x, int y, int w, int h, std::uint32_t colour);
    void Frame(int x, int y, int w, int h, int thickness, std::uint32_t colour);
    void Disc(int cx, int cy, int radius, std::uint32_t colour);
    void Ring(int cx, int cy, int radius, int thickness, std::uint32_t colour);
    void Line(int x0, int y0, int x1, int y1, int thickness, std::uint32_t colour);
    // Text in the 5 by 7 pixel font, each pixel `scale` by `scale`, one blank column apart.
    void Text(int x, int y, std::string_view text, int scale, std::uint32_t colour);
    static int TextWidth(std::string_view text, int scale);

    // A Windows bitmap file: BITMAPFILEHEADER, BITMAPINFOHEADER, 24 bits a pixel, bottom-up.
    std::vector<std::uint8_t> ToBmp() const;
    // A GRF graphic downloaded to the printer's RAM: ~DGR:NAME.GRF,total,row bytes,hex data,
    // a pixel black when its brightness is under half. Each pixel becomes `scale` by `scale`
    // dots; with `rowLines` the header and every row of hex data but the last end with CR LF.
    std::string ToGrf(const std::string& name, int scale = 1, bool rowLines = false) const;

private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};
