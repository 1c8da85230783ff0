#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The SQL text that the search dialogs, the list and editor windows and the criteria filter
// write around a caller's SELECT, and the rewrites that keep it in shape.
//
// A text is a list of entries, one entry one line even when it holds line breaks itself (the
// text sent is the entries, each followed by CR LF). A wrapped text reads
//     SELECT * FROM (            | the caller's SELECT, as one entry | )
//     /* Clausula WHERE */       | at most one "WHERE " line after a search
//     /* Clausula ORDER BY */    | at most one "ORDER BY " line after an ordering
// The WHERE region runs from the WHERE marker's line up to, not including, the ORDER
// marker's line; the ORDER region from the ORDER marker's line to the end.
//
// Everything here is pure: no database, no widgets.
namespace sql_markers {

using Lines = std::vector<std::string>;

inline constexpr std::string_view kWhereMarker = "/* Clausula WHERE */";
inline constexpr std::string_view kOrderMarker = "/* Clausula ORDER BY */";

// The five lines of the wrapped form: "SELECT * FROM (", `select`, ")", then both markers.
Lines Wrap(std::string_view select);
// The variant of the multi-selection dialog: "SELECT T.*  FROM (", `select`, ") T ", markers.
Lines WrapAliased(std::string_view select);

// Index of the last line whose text contains `marker` (exact, case-sensitive), or 0 when no
// line does: the same answer as a marker on line 0. A marker inside the caller's SELECT
// therefore never wins over the marker lines that follow it.
int LocateMarker(const Lines& lines, std::string_view marker);
// As LocateMarker, for texts that may lack the marker: -1 when absent, and a marker found
// only on line 0 counts as absent too.
int FindMarker(const Lines& lines, std::string_view marker);

// The two rewrites of a wrapped text. Each puts back the marker it deletes, so a wrapped text
// keeps both markers: a search keeps the current ordering, an ordering the current search. On
// a text without the markers they work from position 0, as LocateMarker reads it.
//
// Search rewrite: with w the WHERE marker's position and o the ORDER marker's, the o - w lines
// of the WHERE region are deleted when o > w; then the WHERE marker goes back at w and
// `whereLine` follows it at w + 1. The ORDER region is left as it was.
void ApplySearch(Lines& lines, std::string whereLine);
// Title rewrite: every line from the ORDER marker's position to the end is deleted, then the
// ORDER marker and `orderLine` are appended. The WHERE region is left as it was.
void ApplyOrder(Lines& lines, std::string orderLine);

// A name as a quoted identifier: between double quotes, each inner double quote doubled, so a
// column named by a result can never end the identifier early.
std::string QuotedIdentifier(std::string_view name);
// A text as one SQL string literal's contents: every single quote doubled.
std::string EscapeLiteral(std::string_view text);

// "ORDER BY " followed by the field name as a quoted identifier.
std::string OrderByLine(std::string_view fieldName);
// The same, then a blank and the direction word ("ASC" or "DESC").
std::string OrderByLine(std::string_view fieldName, std::string_view direction);

// The orderings that the list and editor windows write into their own query texts, which may
// lack the markers. Both find the ORDER marker as FindMarker does (on line 0 it counts as
// absent) and end the text with the ORDER marker and `orderLine`.
//
// List window: when the ORDER marker is found, it and every line after it are deleted; the
// WHERE marker is appended when no line of the text held it before (line 0 included).
void ApplyListOrder(Lines& lines, std::string orderLine);
// Record editor: when the ORDER marker is found, it and every line after it are deleted;
// when it is not, the WHERE marker is appended, even after a WHERE marker already there.
void ApplyEditorOrder(Lines& lines, std::string orderLine);

// The criteria filter's rewrite of a query text that may lack the markers, each found as
// FindMarker finds it (on line 0 it counts as absent). The ORDER marker's line and every line
// after it become the tail; of the rest, the WHERE marker's line and every line after it are
// dropped (a WHERE marker that stood in the tail stays there). Then, only when there are
// conditions, the WHERE marker, "WHERE " and the condition lines, in their order, end the
// working lines. The text to apply is Text(); the text to try first is Trial(), which leaves
// the tail out.
struct FilterRewrite {
    Lines working;
    Lines tail;
    bool withConditions = false;

    // The working lines followed by the tail.
    Lines Text() const;
    // The working lines followed by "AND 1 = 0" when there are conditions, "WHERE 1 = 0"
    // when there are none: a statement of the same structure that fetches no row.
    Lines Trial() const;
};
FilterRewrite ApplyFilter(const Lines& lines, const Lines& conditions);

// The case mode of a word search: which case the word takes and how the column is compared.
// Case changes touch the letters a to z only; accented letters stay as typed.
enum class CaseMode { Upper, Lower, Identical };

// The LIKE pattern of the three pattern operators (compared exactly) for a value trimmed of
// the codes 32 and below at both ends: "Contendo" %v%, "Iniciado" v%, "Finalizado" %v; none for
// any other operator. Quotes in the value stay as typed: the pattern is a parameter's value, or
// a literal's contents once escaped.
std::optional<std::string> LikePattern(std::string_view operador, std::string_view valor);
// The predicate for an operator (compared exactly) and a search value. The value is trimmed
// (codes 32 and below at both ends) and its single quotes doubled, so it stays one literal:
//   "Contendo"   -> LIKE '%v%'      "Iniciado" -> LIKE 'v%'      "Finalizado" -> LIKE '%v'
//   anything else -> operador 'v'
// Every predicate ends with exactly one blank. % and _ in the value keep their LIKE meaning.
std::string Predicado(std::string_view operador, std::string_view valor);
// The word as the case mode searches it.
std::string CaseValue(std::string_view word, CaseMode mode);
// The column as the case mode compares it: Upper("name"), Lower("name") or "name".
std::string ColumnExpression(std::string_view column, CaseMode mode);
// "WHERE " + column expression + " " + predicate of the word in the case mode; it ends with
// one blank.
std::string WhereLine(std::string_view column, std::string_view operador, std::string_view word, CaseMode mode);

}  // namespace sql_markers
