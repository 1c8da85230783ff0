#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text helpers. All texts are UTF-8.

// Removes the characters of code 32 and below at both ends (or one end).
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Case change of the letters a to z only; every other character stays as it is.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Comparison ignoring the case of a to z only.
bool SameText(std::string_view a, std::string_view b);

// Full Unicode case change (accented letters included).
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);

// Numbers as text. FloatToStr gives up to 15 significant digits, shortest form, '.' as the
// decimal separator, and an exponent ("1E-5", "1E15") only outside ordinary magnitudes.
std::string IntToStr(std::int64_t v);
std::string FloatToStr(double v);
// Raise EConvertError ("'abc' is not a valid integer value") when the text is not a number.
// Leading and trailing blanks are allowed.
std::int32_t StrToInt(std::string_view s);
std::int64_t StrToInt64(std::string_view s);
double StrToFloat(std::string_view s);
bool TryStrToInt(std::string_view s, std::int32_t& out);
bool TryStrToInt64(std::string_view s, std::int64_t& out);
bool TryStrToFloat(std::string_view s, double& out);
std::int32_t StrToIntDef(std::string_view s, std::int32_t def);

// Every occurrence of `from` replaced by `to`, scanning left to right; the inserted text is
// never searched again. An empty `from` leaves the text unchanged.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Like ReplaceAll, matching `from` regardless of the case of a to z.
std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view from, std::string_view to);
// Position of `needle` in `hay`, ignoring case of a to z; npos when absent.
size_t FindIgnoreCase(std::string_view hay, std::string_view needle, size_t from = 0);

// Splits at `sep`; keeps empty pieces.
std::vector<std::string> Split(std::string_view s, char sep);
// Lines of a text split at CR LF, LF or CR.
std::vector<std::string> SplitLines(std::string_view s);

// Number of Unicode characters of a UTF-8 text; the first `count` characters of it.
size_t Utf8Length(std::string_view s);
std::string Utf8Left(std::string_view s, size_t count);
