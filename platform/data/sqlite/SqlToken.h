#pragma once

#include <string>

namespace oracle_bridge {

enum class SqlTokenKind {
    Word,              // unquoted identifier or keyword: letters, digits, '_', '$'
    QuotedIdentifier,  // "..." with the quotes
    String,            // '...' with the quotes, inner quotes doubled
    Number,            // 12, 1.5, .5, 1E10
    Parameter,         // :name or :1, with the colon
    Symbol,            // operators and punctuation: ( ) , . ; || <= <> := ...
    Space,             // blanks, tabs and line ends
    Comment,           // -- to the end of the line, or /* ... */
};

// One lexical unit of a statement. `text` is what the statement held (the N of a national
// string N'...' left out), so printing the tokens in order gives the statement back.
struct SqlToken {
    SqlTokenKind kind = SqlTokenKind::Space;
    std::string text;

    bool IsSignificant() const { return kind != SqlTokenKind::Space && kind != SqlTokenKind::Comment; }
    bool IsSymbol(std::string_view s) const { return kind == SqlTokenKind::Symbol && text == s; }
};

}  // namespace oracle_bridge
