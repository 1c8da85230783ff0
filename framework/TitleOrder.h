#pragma once

#include <string>
#include <string_view>

// The ordering by a column title of the word search dialog, on any query text: the text is cut
// at its first "where" and its first "order by" (found in a lower-case copy, anywhere, inside
// longer words and subqueries too) and written again with the clicked column's ordering,
// alternating ascending and descending by the comment markers it leaves behind. It keeps no
// marker lines of the search dialogs.
//
// Pure: no database, no widgets.
namespace title_order {

inline constexpr std::string_view kAscending = " ASC /* ORDER ASC */";
inline constexpr std::string_view kDescending = " DESC /* ORDER DESC */";

// `text` is a query's text as it is sent: its lines, each followed by CR LF. With p the first
// "where" and q the first "order by", the text splits into a head (before p, or before q
// without "where"; all of it without either), a condition (after "where" and the character
// after it, up to q or to the end) and an old ordering (after "order by" and the character
// after it, to the end); the last two characters of the text (its closing CR LF) belong to
// neither. The result, one entry, is the head, then " where " and the trimmed condition when
// there is one, then " order by " + the quoted field name + the direction: descending when the
// text holds " order by " + the quoted name + kAscending, else ascending. When the old ordering
// is exactly the quoted name, the result has no ordering at all.
//
// The field name is a quoted identifier: between double quotes, each inner double quote doubled.
std::string Reorder(std::string_view text, std::string_view fieldName);

}  // namespace title_order
