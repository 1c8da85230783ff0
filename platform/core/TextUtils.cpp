/*
 * Converts, trims, searches and splits UTF-8 text byte by byte, treating only ASCII letters and
 * blanks specially. The numeric parsers stack: TryStrToInt64 trims and parses, TryStrToInt narrows
 * its result, and the Str* forms raise EConvertError where the Try* forms return false. FloatToStr
 * goes the other way through snprintf. QString does the full Unicode case change.
 */
#include "platform/core/TextUtils.h"

#include "platform/core/Exceptions.h"

#include <QString>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The unsigned cast keeps UTF-8 bytes from 128 up out of the blanks, so trimming never cuts into a
// multibyte character; tab, CR and LF are all blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

[[noreturn]] void NotInteger(std::string_view s)
{
    throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
}

[[noreturn]] void NotFloat(std::string_view s)
{
    throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
}

}  // namespace

std::string Trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::string TrimLeft(std::string_view s)
{
    size_t b = 0;
    while (b < s.size() && IsBlank(s[b])) ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s)
{
    size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1])) --e;
    return std::string(s.substr(0, e));
}

std::string UpperCase(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = UpperAscii(c);
    return out;
}

std::string LowerCase(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

std::string AnsiUpperCase(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toUpper().toStdString();
}

std::string AnsiLowerCase(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toLower().toStdString();
}

std::string IntToStr(std::int64_t v) { return std::to_string(v); }

std::string FloatToStr(double v)
{
    // Special values and zero come first: zero returns "0" so that -0.0 does not print as "-0".
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    if (v == 0) return "0";
    char buf[64];
    // Fifteen significant digits hide binary noise, so 0.1+0.2 prints "0.3"; %g switches to an
    // exponent below 1e-4 or from 1e15 up.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string text = buf;
    const size_t e = text.find('e');
    if (e == std::string::npos) return text;
    // Rewrite C's "1e-05" / "1.5e+20" as the platform's "1E-5" / "1.5E20".
    std::string mantissa = text.substr(0, e);
    // atoi drops the '+' sign and leading zeros: "1e-05" gives -5, and "1.5e+20" gives 20.
    const int exponent = std::atoi(text.c_str() + e + 1);
    return mantissa + "E" + std::to_string(exponent);
}

bool TryStrToInt64(std::string_view raw, std::int64_t& out)
{
    const std::string s = Trim(raw);
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // from_chars reads no leading '+', so it is skipped here.
    if (*b == '+') ++b;
    // Hexadecimal "$FF" as the platform reads it.
    if (b < e && *b == '$') {
        auto r = std::from_chars(b + 1, e, out, 16);
        // A lone "$" is refused; "$FF" gives 255.
        return r.ec == std::errc() && r.ptr == e && b + 1 < e;
    }
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

bool TryStrToInt(std::string_view s, std::int32_t& out)
{
    std::int64_t v;
    // The text is parsed as 64-bit first, so an out-of-range text fails instead of wrapping:
    // "2147483648" gives false.
    if (!TryStrToInt64(s, v) || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

std::int32_t StrToInt(std::string_view s)
{
    std::int32_t v;
    if (!TryStrToInt(s, v)) NotInteger(s);
    return v;
}

std::int64_t StrToInt64(std::string_view s)
{
    std::int64_t v;
    if (!TryStrToInt64(s, v)) NotInteger(s);
    return v;
}

std::int32_t StrToIntDef(std::string_view s, std::int32_t def)
{
    std::int32_t v;
    return TryStrToInt(s, v) ? v : def;
}

bool TryStrToFloat(std::string_view raw, double& out)
{
    const std::string s = Trim(raw);
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    if (*b == '+') ++b;
    if (b == e) return false;
    // Only plain decimal forms: no "inf", "nan" or hexadecimal floats.
    for (const char* p = b; p < e; ++p) {
        const char c = *p;
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return false;
    }
    auto r = std::from_chars(b, e, out);
    // ptr == e refuses a partly read text such as "1.2.3"; an overflowing "1e999" fails through
    // ec.
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

double StrToFloat(std::string_view s)
{
    double v;
    if (!TryStrToFloat(s, v)) NotFloat(s);
    return v;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    if (from.empty()) return std::string(text);
    std::string out;
    size_t pos = 0;
    for (;;) {
        const size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        // Resuming after the match keeps the inserted text out of the search: "aaa" with "a"
        // replaced by "aa" gives six a's, and matches never overlap.
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

size_t FindIgnoreCase(std::string_view hay, std::string_view needle, size_t from)
{
    // An empty needle matches at `from` itself while that is within the text.
    if (needle.empty()) return from <= hay.size() ? from : std::string_view::npos;
    if (needle.size() > hay.size()) return std::string_view::npos;
    // The bound stops before a window would run past the end; a `from` past the end runs no
    // iteration.
    for (size_t i = from; i + needle.size() <= hay.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() && UpperAscii(hay[i + k]) == UpperAscii(needle[k])) ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view from, std::string_view to)
{
    if (from.empty()) return std::string(text);
    std::string out;
    size_t pos = 0;
    for (;;) {
        const size_t hit = FindIgnoreCase(text, from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::vector<std::string> Split(std::string_view s, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t hit = s.find(sep, start);
        if (hit == std::string_view::npos) {
            // The piece after the last separator is always added: "a,,b" gives three pieces, ""
            // gives one empty piece, and "a," gives two.
            parts.emplace_back(s.substr(start));
            return parts;
        }
        parts.emplace_back(s.substr(start, hit - start));
        start = hit + 1;
    }
}

std::vector<std::string> SplitLines(std::string_view s)
{
    std::vector<std::string> lines;
    if (s.empty()) return lines;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            lines.emplace_back(s.substr(start, i - start));
            // A CR directly followed by LF is one break.
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // A final break adds no empty line: "a\n" gives one line, and "a\n\n" gives two.
    if (start < s.size()) lines.emplace_back(s.substr(start));
    return lines;
}

size_t Utf8Length(std::string_view s)
{
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string Utf8Left(std::string_view s, size_t count)
{
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Cuts at the lead byte of character count+1, so the last kept character keeps all its
            // continuation bytes; a text with fewer characters is returned whole.
            if (seen == count) return std::string(s.substr(0, i));
            ++seen;
        }
    }
    return std::string(s);
}
