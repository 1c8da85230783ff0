#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

// The dots of a GRF graphic as a test reads it, the plain way: "~DGR:NAME.GRF,total,row
// bytes," (the command in either letter case) and hexadecimal data, line ends skipped. For
// checking what a render shows.
struct GrfGraphic {
    int rowBytes = 0;
    int rows = 0;
    std::vector<bool> dots;  // rowBytes * 8 a row, top row first

    int Width() const { return rowBytes * 8; }
    // Whether the dot is set; false outside the graphic.
    bool Black(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= Width() || y >= rows) return false;
        return dots[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x)];
    }

    static GrfGraphic Parse(const std::string& grf)
    {
        GrfGraphic g;
        const std::size_t a = grf.find(',');
        const std::size_t b = grf.find(',', a + 1);
        const std::size_t c = grf.find(',', b + 1);
        if (c == std::string::npos) return g;
        const long total = std::atol(grf.substr(a + 1, b - a - 1).c_str());
        g.rowBytes = std::atoi(grf.substr(b + 1, c - b - 1).c_str());
        if (g.rowBytes <= 0) return g;
        g.rows = static_cast<int>(total / g.rowBytes);
        g.dots.reserve(static_cast<std::size_t>(total) * 8);
        int high = -1;
        for (std::size_t i = c + 1; i < grf.size() && g.dots.size() < static_cast<std::size_t>(total) * 8; ++i) {
            const char ch = grf[i];
            const int nibble = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (nibble < 0) continue;
            if (high < 0) {
                high = nibble;
                continue;
            }
            const int byte = high << 4 | nibble;
            high = -1;
            for (int bit = 7; bit >= 0; --bit) g.dots.push_back(((byte >> bit) & 1) != 0);
        }
        return g;
    }
};
