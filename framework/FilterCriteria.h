#pragma once

#include "framework/SqlMarkers.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The condition lines that the criteria filter writes for its rows. Pure: no database, no
// widgets.
//
// A row's line reads: the connector word ("" on the first row, "AND" for "E", "OR" for "OU"),
// two blanks, the field name as a quoted identifier, a blank, the SQL operator, a blank and the
// value part. What the user typed reaches the line only in one of these forms:
//   - a text literal: between single quotes, every inner single quote doubled;
//   - a date: TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY') of a value read as a date;
//   - a number: a decimal number (optional sign, digits, optionally a point and digits) as typed;
//   - a "DENTRO" list: items separated by commas (blanks around them allowed), each a decimal
//     number or a text literal as above, written as typed between brackets.
// The connector and the operator are taken from their fixed lists, never copied. Anything
// else fails the row, so no value can change the structure of the statement.
namespace filter_criteria {

// The kind of the filtered query's field that a literal is written for, by the field's exact
// class: "TStringField" is Text, "TDateTimeField" is Date, every other class is Number.
enum class FieldKind { Text, Date, Number };
FieldKind KindOfClass(std::string_view className);

// One criteria row as the dialog holds it (texts as stored, blanks included).
struct Criterion {
    std::string conector;
    std::string campo;
    std::string operador;
    std::string valor1;
    std::string valor2;
};

// Why a filter cannot apply. Criteria: "Erro no Critério de Seleção!"; Date: a value of a date
// field that is no date, which ends the filter with the date message.
enum class Failure { None, Criteria, Date };

// A piece of SQL text, or the reason there is none.
struct Piece {
    Failure failure = Failure::None;
    std::string text;
};

// The twelve operator words in their list order (sorted).
const std::vector<std::string>& OperatorWords();

// Whether the text is a decimal number: an optional sign, digits, optionally a point followed
// by digits.
bool IsDecimal(std::string_view text);
// Whether the text is a "DENTRO" list as described above (an empty list is not).
bool IsValueList(std::string_view text);
// The literal of a value for a field of the kind.
Piece Literal(std::string_view value, FieldKind kind);
// The condition line of one row; `kind` is the kind of the field the row names, or none when
// the filtered query has no field of that name (which fails the row). Connector, field and
// values are trimmed (codes 32 and below at both ends) first. A line that would hold a marker
// text fails too, so the next filter still finds the markers it wrote.
Piece ConditionLine(const Criterion& row, bool first, std::optional<FieldKind> kind);

// The kind of the filtered query's field of that (trimmed) name, or none.
using KindOfField = std::function<std::optional<FieldKind>(const std::string& name)>;

struct Conditions {
    Failure failure = Failure::None;
    sql_markers::Lines lines;
};
// The condition lines of the rows in their order. A date that cannot be read ends the building
// at its row with Failure::Date, whatever rows before it held; otherwise any failed row gives
// Failure::Criteria once every row has been seen. On failure `lines` is empty.
Conditions BuildConditions(const std::vector<Criterion>& rows, const KindOfField& kindOf);

}  // namespace filter_criteria
