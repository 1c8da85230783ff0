#pragma once

#include <string>
#include <string_view>

namespace oracle_bridge {

// Oracle number format models, for TO_CHAR(number, model) and TO_NUMBER(text, model):
//   9 a digit (a blank for a leading zero), 0 a digit (a leading zero kept), G and D the
//   group and decimal characters of NLS_NUMERIC_CHARACTERS, ',' and '.' a comma and a point,
//   FM no padding blanks (and no trailing zeros in 9 places), S a leading or trailing sign,
//   MI a trailing minus (blank when positive), PR angle brackets around a negative value,
//   $ a leading dollar. Without S, MI or PR a position is kept ahead of the number for its sign.
// A value too big for the model, an infinite one included, gives '#' in every position. Values are rounded half away
// from zero at the model's decimals, on the value's shortest decimal form.
class NumberFormat {
public:
    // Raises EDatabaseError (ORA-01481) for a model it cannot read.
    static std::string Format(double value, std::string_view model, char decimal, char group);
    // TO_CHAR(number) without a model: the shortest form, without a leading zero (.5, -1234.5).
    static std::string Plain(double value, char decimal);
    // Raises EDatabaseError (ORA-01722) for a text that is no number in that model.
    static double Parse(std::string_view text, std::string_view model, char decimal, char group);
    // A model made of number elements only (and holding a 9 or a 0).
    static bool IsNumberModel(std::string_view model);
};

}  // namespace oracle_bridge
