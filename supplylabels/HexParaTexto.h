#pragma once

#include <string>
#include <string_view>

// The text whose UTF-16LE code units are spelled by `TextoHex` as pairs of hexadecimal digits
// (either case, high digit first), two pairs a character, low byte first: "41004200" is "AB".
// Decoding stops at the first pair that is not two hexadecimal digits; an odd last digit and
// a last single byte are dropped. A surrogate half without its partner becomes U+FFFD, as
// the result is UTF-8. Never raises.
std::string HexParaTexto(std::string_view TextoHex);
