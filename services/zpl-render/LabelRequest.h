#pragma once

#include <string>

// What the address of a render asks for: the print density and the label's size.
struct LabelRequest {
    static constexpr double MaxInches = 15.0;

    int dotsPerMm = 8;
    double widthInches = 0;
    double heightInches = 0;
    int index = 0;  // which label of the body, from 0

    // From the address segments "8dpmm", "2.75x1.96" and "0". Raises ZplError (400) naming
    // the segment that is wrong: a density other than 6, 8, 12 or 24 dpmm, a size that is not
    // two plain decimal numbers above 0 and at most MaxInches, an index that is no number.
    static LabelRequest Parse(const std::string& density, const std::string& size, const std::string& index);

    // The label in printer dots, rounded to the nearest dot, at least 1.
    int WidthDots() const;
    int HeightDots() const;
};
