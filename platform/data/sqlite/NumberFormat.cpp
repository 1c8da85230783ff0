/*
 * Implements Oracle number format models for formatting and reading numbers. Read turns a model
 * into a Model: the prefixes FM, S and $, one trailing sign element, and the integer and fraction
 * digit masks. Format rounds the value with Digits and lays out the integer part with IntegerPart.
 * It then adds the point, the fraction, the dollar and the sign, or gives '#' repeated to Width
 * when the value does not fit. Parse reads text back, using the model only for the sign style and
 * the point and group characters. Plain gives a number's shortest text.
 */
#include "platform/data/sqlite/NumberFormat.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace oracle_bridge {
namespace {

[[noreturn]] void BadNumberModel() { throw EDatabaseError("ORA-01481: invalid number format model"); }
[[noreturn]] void BadNumber() { throw EDatabaseError("ORA-01722: invalid number"); }

// Default prints a blank or '-' before the digits; S leads or trails with '+' or '-'; MI trails
// with '-' or a blank; PR encloses negatives in angle brackets.
enum class Sign { Default, LeadingS, TrailingS, TrailingMI, Brackets };

struct Model {
    bool fillMode = false;
    bool dollar = false;
    Sign sign = Sign::Default;
    std::string integer;   // the 9, 0, G and ',' before the decimal point, in order
    bool point = false;    // a decimal point stands in the model
    char pointChar = '.';  // what prints for it
    std::string fraction;  // the 9 and 0 after it
};

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view p)
{
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// Splits the model into its prefix and suffix elements and its digit body.
Model Read(std::string_view raw, char decimal)
{
    // The model is upper-cased once, so 'fm9g99' reads as 'FM9G99'.
    const std::string upper = UpperCase(raw);
    std::string_view m = upper;
    Model model;
    // Prefixes may come in any order, as in '$FM' or 'FM$'; S is taken only once, and a leading S
    // rules out any trailing sign.
    for (bool again = true; again;) {
        again = false;
        if (StartsWith(m, "FM")) { model.fillMode = again = true; m.remove_prefix(2); }
        if (StartsWith(m, "S") && model.sign == Sign::Default) { model.sign = Sign::LeadingS; again = true; m.remove_prefix(1); }
        if (StartsWith(m, "$")) { model.dollar = again = true; m.remove_prefix(1); }
    }
    if (model.sign == Sign::Default) {
        // Only one trailing sign element is removed; any other S or letter left in the body fails
        // below as an unknown character.
        if (EndsWith(m, "MI")) { model.sign = Sign::TrailingMI; m.remove_suffix(2); }
        else if (EndsWith(m, "PR")) { model.sign = Sign::Brackets; m.remove_suffix(2); }
        else if (EndsWith(m, "S")) { model.sign = Sign::TrailingS; m.remove_suffix(1); }
    }
    bool digits = false;
    for (char c : m) {
        if (c == '9' || c == '0') {
            (model.point ? model.fraction : model.integer) += c;
            digits = true;
        } else if ((c == 'G' || c == ',') && !model.point) {
            model.integer += c;
        } else if ((c == 'D' || c == '.') && !model.point) {
            model.point = true;
            // D prints the caller's decimal character, while '.' always prints a period.
            model.pointChar = c == 'D' ? decimal : '.';
        } else {
            BadNumberModel();
        }
    }
    // A model must hold at least one 9 or 0, so '$', 'FM' or 'D' alone is rejected.
    if (!digits) BadNumberModel();
    return model;
}

// The value's decimal digits, rounded half away from zero to `decimals` places, from its
// shortest (15 significant digits) form: "1234" and "50" for 1234.5 and 1 decimal. The value
// is finite.
void Digits(double value, size_t decimals, std::string& whole, std::string& fraction)
{
    char buf[64];
    // 1234.5 prints as 1.23450000000000e+03: mantissa '123450000000000' and exponent 3, so the
    // point falls after four digits.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: d.ddddddddddddddde±XX, 15 significant digits
    std::string mantissa;
    mantissa += buf[0];
    mantissa.append(buf + 2, 14);
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    // digits with the point after position exponent + 1
    const long pointAt = exponent + 1;
    std::string all = mantissa;
    long point = pointAt;
    if (point <= 0) {
        // Values below 1 get leading zeros: 0.05 has exponent -2 and point -1, so one '0' is
        // prepended and the point moves to 0.
        all.insert(0, static_cast<size_t>(-point), '0');
        point = 0;
    }
    // Large values are padded up to the point: 1e20 has 15 mantissa digits and its point at 21, so
    // 6 zeros are appended.
    if (static_cast<size_t>(point) > all.size()) all.append(static_cast<size_t>(point) - all.size(), '0');
    const size_t keep = static_cast<size_t>(point) + decimals;
    if (all.size() < keep + 1) all.append(keep + 1 - all.size(), '0');
    // The first dropped digit decides the rounding, and the padding above ensures it exists;
    // rounding the magnitude makes halves go away from zero.
    const bool roundUp = all[keep] >= '5';
    all.resize(keep);
    if (roundUp) {
        size_t i = keep;
        while (i > 0 && all[i - 1] == '9') all[--i] = '0';
        // A carry through all nines adds a leading 1 and moves the point: 9.96 to one decimal
        // keeps '99', the '6' carries to '100' with point 2, giving whole '10' and fraction '0'.
        if (i == 0) {
            all.insert(all.begin(), '1');
            ++point;
        } else {
            ++all[i - 1];
        }
    }
    whole = all.substr(0, static_cast<size_t>(point));
    fraction = all.substr(static_cast<size_t>(point));
    const size_t nz = whole.find_first_not_of('0');
    // Leading zeros go, so a value below 1 has an empty whole part: 0.05 to two decimals gives ''
    // and '05'.
    whole = nz == std::string::npos ? std::string() : whole.substr(nz);
}

size_t Width(const Model& m)
{
    // One position for each model character, one for the dollar, and two for PR's brackets or one
    // for any other sign: '9G999D99' gives 5 + 1 + 2 + 1 = 9.
    return m.integer.size() + (m.point ? 1 : 0) + m.fraction.size() + (m.dollar ? 1 : 0) +
           (m.sign == Sign::Brackets ? 2 : 1);
}

// The integer positions of the model filled right to left from `whole`.
std::string IntegerPart(const Model& m, const std::string& whole, bool showZero, char group)
{
    // From the first 0 of the model up to the point, every digit position prints, with 0 where the
    // value has no digit: 5 in '0999' gives '0005'.
    const size_t firstZero = m.integer.find('0');
    std::string out(m.integer.size(), ' ');
    size_t d = whole.size();
    bool started = false;
    for (size_t i = m.integer.size(); i-- > 0;) {
        const char c = m.integer[i];
        const bool zeroZone = firstZero != std::string::npos && i >= firstZero;
        if (c == 'G' || c == ',') {
            // A group mark prints only while digits remain to its left or inside the zero zone:
            // 1234 in '9G999' gives '1,234', and 12 gives '   12'.
            out[i] = (d > 0 || zeroZone) ? (c == 'G' ? group : ',') : ' ';
            continue;
        }
        if (d > 0) {
            out[i] = whole[--d];
            started = true;
        } else if (zeroZone || (!started && showZero)) {
            out[i] = '0';
            started = true;
        }
    }
    return out;
}

}  // namespace

bool NumberFormat::IsNumberModel(std::string_view model)
{
    try {
        // The decimal character changes only what D prints, not whether the model reads, so any
        // character serves here.
        Read(model, '.');
        return true;
    } catch (const EDatabaseError&) {
        return false;
    }
}

std::string NumberFormat::Format(double value, std::string_view rawModel, char decimal, char group)
{
    const Model m = Read(rawModel, decimal);
    // No model holds an infinite value (SQLite gives one for an overflow, 1e308 * 10).
    if (!std::isfinite(value)) return std::string(Width(m), '#');
    std::string whole, fraction;
    // The value is rounded to the model's fraction length before the fit test, so 99.96 in '99.9'
    // becomes 100.0 and prints '#####'.
    Digits(value, m.fraction.size(), whole, fraction);
    const size_t integerDigits = static_cast<size_t>(std::count_if(m.integer.begin(), m.integer.end(),
                                                                   [](char c) { return c == '9' || c == '0'; }));
    if (whole.size() > integerDigits) return std::string(Width(m), '#');
    // A value that rounds to zero prints unsigned: -0.04 in '9.9' gives '  .0'.
    const bool negative = value < 0 && (whole.find_first_not_of('0') != std::string::npos ||
                                        fraction.find_first_not_of('0') != std::string::npos);
    // A zero value shows one 0 when nothing else would show it.
    const bool showZero = whole.empty() && fraction.empty();
    std::string body = IntegerPart(m, whole, showZero, group);
    if (m.point) body += m.pointChar;
    std::string frac = fraction;
    if (m.fillMode) {
        size_t keep = frac.size();
        while (keep > 0 && frac[keep - 1] == '0' && m.fraction[keep - 1] == '9') --keep;
        frac.resize(keep);
    }
    body += frac;
    // The sign and dollar go after the leading blanks, next to the first printed character: -12 in
    // '9999' gives '  -12'.
    const size_t lead = body.find_first_not_of(' ');
    std::string blanks = body.substr(0, lead == std::string::npos ? body.size() : lead);
    std::string rest = lead == std::string::npos ? std::string() : body.substr(lead);
    if (m.dollar) rest = std::string("$") + rest;
    std::string out;
    switch (m.sign) {
    case Sign::Default: out = blanks + (negative ? "-" : " ") + rest; break;
    case Sign::LeadingS: out = blanks + (negative ? "-" : "+") + rest; break;
    case Sign::TrailingS: out = blanks + rest + (negative ? "-" : "+"); break;
    case Sign::TrailingMI: out = blanks + rest + (negative ? "-" : " "); break;
    case Sign::Brackets: out = negative ? blanks + "<" + rest + ">" : blanks + " " + rest + " "; break;
    }
    // FM passes the result through Trim, removing the padding and the blank sign position.
    return m.fillMode ? Trim(out) : out;
}

std::string NumberFormat::Plain(double value, char decimal)
{
    std::string text = FloatToStr(value);
    // The zero before the point is dropped: 0.5 gives '.5' and -0.25 gives '-.25'.
    if (StartsWith(text, "0.")) text.erase(0, 1);
    else if (StartsWith(text, "-0.")) text.erase(1, 1);
    const size_t point = text.find('.');
    if (point != std::string::npos) text[point] = decimal;
    return text;
}

double NumberFormat::Parse(std::string_view rawText, std::string_view rawModel, char decimal, char group)
{
    // With an empty model, only a sign, digits, one decimal character and an exponent are
    // accepted; a model also strips brackets, a trailing sign, group marks, '$' and blanks.
    std::string text = Trim(rawText);
    char pointChar = decimal;
    bool negative = false;
    if (!rawModel.empty()) {
        const Model m = Read(rawModel, decimal);
        pointChar = m.point ? m.pointChar : decimal;
        // Without G in the model, the comma is the group mark stripped, so '1,234' reads as 1234
        // under '9,999'.
        const char groupChar = m.integer.find('G') != std::string::npos ? group : ',';
        if (m.sign == Sign::Brackets && text.size() >= 2 && text.front() == '<' && text.back() == '>') {
            negative = true;
            text = text.substr(1, text.size() - 2);
        }
        if ((m.sign == Sign::TrailingMI || m.sign == Sign::TrailingS) && !text.empty() &&
            (text.back() == '-' || text.back() == '+')) {
            negative = text.back() == '-';
            text.pop_back();
        }
        std::string cleaned;
        for (char c : text)
            if (c != groupChar && c != '$' && c != ' ') cleaned += c;
        text = cleaned;
    }
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        // A leading sign combines with one found earlier, so '<-5>' under a PR model reads as 5.
        negative = negative != (text[0] == '-');
        text.erase(0, 1);
    }
    std::string normal;
    bool digits = false, point = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') { normal += c; digits = true; }
        else if (c == pointChar && !point) { normal += '.'; point = true; }
        else if ((c == 'e' || c == 'E') && digits && i + 1 < text.size()) { normal += text.substr(i); break; }
        else BadNumber();
    }
    double v = 0;
    // Text with no digit, such as '' or '.', raises ORA-01722.
    if (!digits || !TryStrToFloat(normal, v)) BadNumber();
    return negative ? -v : v;
}

}  // namespace oracle_bridge
