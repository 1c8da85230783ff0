#pragma once

#include <string>
#include <string_view>

// Numbers written by a display format, as the windows' formats are written: '0' a digit
// always shown, '#' a digit shown when significant, '.' the decimal point, ',' anywhere in
// the integral part thousands separators, quoted text ('...' or "...") kept as it is, any
// other character too; up to three sections "positive;negative;zero". The separators are the
// Brazilian ones: '.' between thousands, ',' before the decimals. "Total:,0" gives
// "Total:1.234" for 1234.
std::string FormatFloat(std::string_view format, double value);
