/*
 * Formats a double by a display format. The format is split on unquoted ';' into sections, and the
 * section for the value's sign is picked. Parse reads that section into literal prefix and suffix
 * and digit counts, and Digits renders the number with '.' grouping and ',' before the decimals.
 * The negative section receives the magnitude, so its own text supplies any sign.
 */
#include "platform/ui/DisplayFormat.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Section {
    std::string prefix;
    std::string suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
    bool hasDigits = false;
};

// A ';' inside quotes stays part of its section, and the quotes are kept for Parse to strip. An
// empty format gives one empty section.
std::vector<std::string> SplitSections(std::string_view format)
{
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : format) {
        if (quote) {
            if (c == quote)
                quote = 0;
            sections.back() += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            sections.back() += c;
        } else if (c == ';') {
            sections.emplace_back();
        } else {
            sections.back() += c;
        }
    }
    return sections;
}

Section Parse(const std::string& text)
{
    Section section;
    bool inNumber = false;
    bool afterNumber = false;
    bool inDecimals = false;
    char quote = 0;
    for (char c : text) {
        // Text before the first digit character is the prefix; everything after it, quoted or not,
        // is the suffix.
        std::string& literal = afterNumber || inNumber ? section.suffix : section.prefix;
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                literal += c;
            continue;
        }
        bool numeric = c == '0' || c == '#' || c == '.' || c == ',';
        // Once a non-digit character follows the number, later digit characters are literal suffix
        // text: "0 x0" has the suffix " x0".
        if (numeric && !afterNumber) {
            inNumber = true;
            section.hasDigits = section.hasDigits || c == '0' || c == '#';
            if (c == '.')
                inDecimals = true;
            else if (c == ',' && !inDecimals)
                section.thousands = true;
            else if (c == '0' && !inDecimals)
                ++section.minIntegerDigits;
            else if (inDecimals && (c == '0' || c == '#')) {
                ++section.maxDecimals;
                if (c == '0')
                    section.minDecimals = section.maxDecimals;
            }
            continue;
        }
        if (inNumber)
            afterNumber = true;
        if (c == '\'' || c == '"')
            quote = c;
        else
            (afterNumber ? section.suffix : section.prefix) += c;
    }
    return section;
}

std::string Digits(const Section& section, double value)
{
    char buffer[64];
    // printf rounds to maxDecimals, then trailing zeros beyond minDecimals are cut: 2.5 with
    // "#.##" becomes "2.50" and then "2,5".
    std::snprintf(buffer, sizeof buffer, "%.*f", section.maxDecimals, value);
    std::string fixed = buffer;
    size_t point = fixed.find('.');
    std::string integral = point == std::string::npos ? fixed : fixed.substr(0, point);
    std::string decimals = point == std::string::npos ? std::string() : fixed.substr(point + 1);
    while (static_cast<int>(decimals.size()) > section.minDecimals && !decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    // A lone zero integral part is dropped when no '0' is required before the point, so "#.00"
    // gives ",50" for 0.5; a result left empty becomes "0".
    if (integral == "0" && section.minIntegerDigits == 0)
        integral.clear();
    while (static_cast<int>(integral.size()) < section.minIntegerDigits)
        integral.insert(integral.begin(), '0');
    if (section.thousands) {
        // Separators go every three digits counting from the right: "1234567" becomes "1.234.567".
        for (int i = static_cast<int>(integral.size()) - 3; i > 0; i -= 3)
            integral.insert(static_cast<size_t>(i), 1, '.');
    }
    std::string result = integral;
    if (!decimals.empty())
        result += "," + decimals;
    return result.empty() ? std::string("0") : result;
}

}  // namespace

std::string FormatFloat(std::string_view format, double value)
{
    std::vector<std::string> sections = SplitSections(format);
    size_t which = 0;
    // The negative and zero sections are used only when present and non-empty; otherwise the first
    // section formats the value.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty())
        which = 1;
    else if (value == 0 && sections.size() >= 3 && !sections[2].empty())
        which = 2;
    Section section = Parse(sections[which]);
    // A section with no '0' or '#' prints only its literal text.
    if (!section.hasDigits)
        return section.prefix + section.suffix;
    // In the negative section the magnitude is shown. In the first section a negative value gets
    // '-' after the prefix.
    double shown = which == 1 ? std::fabs(value) : value;
    std::string sign = shown < 0 ? "-" : "";
    return section.prefix + sign + Digits(section, std::fabs(shown)) + section.suffix;
}
