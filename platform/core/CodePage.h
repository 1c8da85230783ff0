#pragma once

#include <string>
#include <string_view>

// Windows-1252 through iconv. Encoding turns every character outside the code page into '?';
// decoding maps the five bytes that the code page leaves undefined to U+0081..U+009D.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view bytes);
