#pragma once

#include "platform/data/sqlite/SqlToken.h"

#include <string>
#include <string_view>
#include <vector>

namespace oracle_bridge {

struct SqlNode;
using SqlNodes = std::vector<SqlNode>;

// A statement as a tree of tokens: a parenthesised part is one group node whose children are
// the tokens between the brackets, so every rewrite works on one bracket level at a time.
struct SqlNode {
    SqlToken token;     // for a group: the Symbol "("
    SqlNodes children;  // the contents of a group
    bool group = false;

    bool IsSignificant() const { return group || token.IsSignificant(); }
    bool IsSymbol(std::string_view s) const { return !group && token.IsSymbol(s); }
    bool IsKind(SqlTokenKind kind) const { return !group && token.kind == kind; }
    bool IsName() const { return IsKind(SqlTokenKind::Word) || IsKind(SqlTokenKind::QuotedIdentifier); }
    // An unquoted word equal to `upperKeyword`, ignoring the case of a to z.
    bool IsWord(std::string_view upperKeyword) const;
    bool IsAnyWord(std::initializer_list<std::string_view> upperKeywords) const;

    static SqlNode Word(std::string text);
    static SqlNode Symbol(std::string text);
    static SqlNode Space();
    static SqlNode String(std::string_view value);  // quoted, inner quotes doubled
    static SqlNode QuotedIdentifier(std::string_view name);
    static SqlNode Group(SqlNodes children);
};

// How deep brackets may nest. Every walk of the tree recurses once per level, so the bound
// keeps a statement from exhausting the stack of the thread that translates it.
constexpr size_t kMaxNesting = 1000;

// Builds the tree; raises EDatabaseError for brackets that do not pair up or that nest
// deeper than kMaxNesting (ORA-03095).
SqlNodes BuildTree(const std::vector<SqlToken>& tokens);
// Tokenizes and builds the tree.
SqlNodes ParseSql(std::string_view sql);
std::string PrintSql(const SqlNodes& nodes);

// The indexes of the significant nodes (not blanks or comments), in order.
std::vector<size_t> SignificantIndexes(const SqlNodes& nodes);
// Index of the first significant node at or after `from`, or nodes.size().
size_t NextSignificant(const SqlNodes& nodes, size_t from);
// Index of the last significant node before `before`, or npos.
size_t PrevSignificant(const SqlNodes& nodes, size_t before);
constexpr size_t kNone = static_cast<size_t>(-1);

// The name of a Word or QuotedIdentifier as Oracle resolves it: an unquoted word in upper
// case, a quoted one exactly as written between the quotes.
std::string NameOf(const SqlNode& node);
// Upper case of the ASCII letters, and of the others through the full Unicode mapping.
std::string FoldIdentifier(std::string_view word);

// A dotted name such as KORVA_FIS.EMPRESA or KORVA.PKG_KORVA.GET_EMPRESA, starting at a name
// node. `end` is one past its last node; `parts` hold each name as NameOf gives it.
struct NameChain {
    size_t begin = 0;
    size_t end = 0;
    std::vector<std::string> parts;
    std::vector<bool> quoted;
};
// Reads the chain starting at `at` (a name node); blanks around the dots are allowed.
NameChain ReadChain(const SqlNodes& nodes, size_t at);

// Splits a level at its top-level commas; each piece is a range [first, second).
std::vector<std::pair<size_t, size_t>> SplitAtCommas(const SqlNodes& nodes, size_t begin, size_t end);

}  // namespace oracle_bridge
