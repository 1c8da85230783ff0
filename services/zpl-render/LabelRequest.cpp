/*
 * Turns the three address segments of a render into a LabelRequest, refusing any malformed one
 * with a ZplError of status 400, and converts the label's inches into printer dots. Parse checks
 * the density first, then the width and height, then the index, so the first bad segment in that
 * order is the one the error names.
 */
#include "services/zpl-render/LabelRequest.h"

#include "services/zpl-render/ZplError.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// A plain decimal number: digits, optionally a '.' and more digits; nothing else.
bool ParseDecimal(const std::string& text, double& out)
{
    // Signs, exponents, blanks and anything over 32 characters are refused before from_chars sees
    // the text; a lone "." fails the digit check below.
    if (text.empty() || text.size() > 32) return false;
    bool digits = false;
    bool dot = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

double Inches(const std::string& text, const std::string& size)
{
    double v = 0;
    // The negated comparison also refuses 0.
    if (!ParseDecimal(text, v) || !(v > 0) || v > LabelRequest::MaxInches) {
        throw ZplError(400, "invalid label size: " + size + " (width x height in inches, each above 0 and at most 15)");
    }
    return v;
}

int Dots(double inches, int dotsPerMm)
{
    // Inches to millimetres to dots: 2.75 in at 8 dpmm is 558.8, rounded to 559.
    return std::max(1, static_cast<int>(std::lround(inches * 25.4 * dotsPerMm)));
}

}  // namespace

LabelRequest LabelRequest::Parse(const std::string& density, const std::string& size, const std::string& index)
{
    LabelRequest r;
    if (density == "6dpmm") {
        r.dotsPerMm = 6;
    } else if (density == "8dpmm") {
        r.dotsPerMm = 8;
    } else if (density == "12dpmm") {
        r.dotsPerMm = 12;
    } else if (density == "24dpmm") {
        r.dotsPerMm = 24;
    } else {
        throw ZplError(400, "unknown print density: " + density + " (use 6dpmm, 8dpmm, 12dpmm or 24dpmm)");
    }
    // The size splits at its first 'x': "2x3x4" leaves "3x4" as the height, which ParseDecimal
    // refuses.
    const size_t x = size.find('x');
    if (x == std::string::npos) throw ZplError(400, "invalid label size: " + size + " (width x height in inches)");
    r.widthInches = Inches(size.substr(0, x), size);
    r.heightInches = Inches(size.substr(x + 1), size);
    const auto parsed = std::from_chars(index.data(), index.data() + index.size(), r.index);
    // from_chars accepts a leading '-', so "-1" parses and is refused by the sign check; "+1" and
    // "1a" fail to parse whole.
    if (index.empty() || parsed.ec != std::errc() || parsed.ptr != index.data() + index.size() || r.index < 0) {
        throw ZplError(400, "invalid label index: " + index);
    }
    return r;
}

int LabelRequest::WidthDots() const
{
    return Dots(widthInches, dotsPerMm);
}

int LabelRequest::HeightDots() const
{
    return Dots(heightInches, dotsPerMm);
}
