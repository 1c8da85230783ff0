#pragma once

#include <string>
#include <string_view>
#include <vector>

// Placeholder filling of ZPL label templates. A template stands for a column of the current
// row by "<<" + column name + ">>" (its value as text) and by "<<UNICODE " + column name +
// ">>" (its value read as the hexadecimal digits of UTF-16LE text). Texts are UTF-8.

struct LabelColumn {
    std::string name;   // the column's name as the result reports it
    std::string value;  // the column's value as text
};

// Fills one column into `text` as earlier columns left it. Each placeholder kind is filled
// only when `text` holds it in exactly the column name's letter case; then every occurrence
// of it in any letter case is replaced. The UNICODE value is decoded after its conversion to
// Windows-1252. An inserted value is not searched again for this column, but later columns
// fill the placeholders it brought in.
void FillColumnPlaceholders(std::string& text, std::string_view columnName, std::string_view value);

// The template with every column filled in column order.
std::string FillLabelTemplate(std::string_view labelTemplate, const std::vector<LabelColumn>& columns);

// Every occurrence of `pattern` in `text`, matched in any letter case (each character compared
// in its upper case, accented letters included), replaced by `replacement`, scanning left to
// right; inserted text is never searched again. An empty pattern changes nothing.
std::string ReplaceAnyCase(std::string_view text, std::string_view pattern, std::string_view replacement);
