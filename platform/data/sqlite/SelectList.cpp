/*
 * Lists the items of a select list on one bracket level of a parsed statement. Items starts after
 * the SELECT word and skips DISTINCT, UNIQUE and ALL. It ends at the index End finds and splits
 * that range at commas. For each item it records the indexes of its significant nodes, and
 * FindAlias then marks whether the last one or two of them are an alias.
 */
#include "platform/data/sqlite/SelectList.h"

namespace oracle_bridge {
namespace {

// Only nodes of this level are tested; a FROM or WHERE inside brackets sits in a group's children
// and does not end the list.
bool EndsSelectList(const SqlNode& n)
{
    return n.IsSymbol(";") || n.IsAnyWord({"FROM", "INTO", "UNION", "INTERSECT", "MINUS", "EXCEPT", "WHERE", "GROUP",
                                           "HAVING", "ORDER", "FETCH"});
}

// Words that end an expression and are never an alias of it.
bool IsExpressionWord(const SqlNode& n)
{
    return n.IsAnyWord({"END", "NULL", "AND", "OR", "NOT", "IS", "IN", "LIKE", "BETWEEN", "THEN", "ELSE", "WHEN",
                        "CASE", "PRIOR", "DISTINCT", "TRUE", "FALSE", "ESCAPE"});
}

bool IsOperand(const SqlNode& n)
{
    return n.group || n.IsName() || n.IsKind(SqlTokenKind::String) || n.IsKind(SqlTokenKind::Number) ||
           n.IsKind(SqlTokenKind::Parameter);
}

// Examples: "a.b x" has last x and previous b, a name, so x is an alias and expressionEnd is 3.
// "col AS c" gives 1. "a.b" stops at the "." and "1 + x" stops at the "+" symbol, so neither has
// an alias.
void FindAlias(const SqlNodes& level, SelectItem& item)
{
    const auto& sig = item.significant;
    // By default the whole item is the expression.
    item.expressionEnd = sig.size();
    if (sig.size() < 2) return;
    const SqlNode& last = level[sig.back()];
    const SqlNode& prev = level[sig[sig.size() - 2]];
    const bool lastIsName = last.IsKind(SqlTokenKind::QuotedIdentifier) ||
                            (last.IsKind(SqlTokenKind::Word) && !IsExpressionWord(last));
    // A name after "." is the last part of a qualified name, not an alias.
    if (!lastIsName || prev.IsSymbol(".")) return;
    if (prev.IsWord("AS")) {
        item.hasAlias = true;
        item.expressionEnd = sig.size() - 2;
    } else if (IsOperand(prev) || prev.IsWord("END")) {
        item.hasAlias = true;
        item.expressionEnd = sig.size() - 1;
    }
}

}  // namespace

size_t SelectList::End(const SqlNodes& level, size_t select)
{
    size_t i = select + 1;
    while (i < level.size() && !EndsSelectList(level[i])) ++i;
    return i;
}

std::vector<SelectItem> SelectList::Items(const SqlNodes& level, size_t select)
{
    size_t begin = NextSignificant(level, select + 1);
    while (begin < level.size() && level[begin].IsAnyWord({"DISTINCT", "UNIQUE", "ALL"}))
        begin = NextSignificant(level, begin + 1);
    const size_t end = End(level, select);
    std::vector<SelectItem> items;
    // An empty list, as in "SELECT FROM t", gives no items.
    if (begin >= end) return items;
    for (auto [a, b] : SplitAtCommas(level, begin, end)) {
        SelectItem item;
        item.begin = a;
        item.end = b;
        for (size_t i = a; i < b; ++i)
            if (level[i].IsSignificant()) item.significant.push_back(i);
        FindAlias(level, item);
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace oracle_bridge
