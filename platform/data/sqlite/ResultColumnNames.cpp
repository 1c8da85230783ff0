#include "platform/data/sqlite/ResultColumnNames.h"

#include "platform/data/sqlite/ChainClassifier.h"
#include "platform/data/sqlite/SelectList.h"

namespace oracle_bridge {
namespace {

void AppendName(const SqlNode& n, std::string& out)
{
    if (n.group) {
        out += '(';
        for (const SqlNode& c : n.children)
            if (c.IsSignificant()) AppendName(c, out);
        out += ')';
    } else {
        out += n.IsKind(SqlTokenKind::Word) ? FoldIdentifier(n.token.text) : n.token.text;
    }
}

// The item as one name chain (A, A.B, S.P.F), or no chain when it is anything else.
bool WholeChain(const SqlNodes& level, const SelectItem& item, NameChain& chain)
{
    const size_t first = item.significant.front();
    if (!level[first].IsName()) return false;
    chain = ReadChain(level, first);
    return chain.end == item.significant.back() + 1;
}

// The name Oracle gives the item, or "" when SQLite already names it alike.
std::string NameFor(const SqlNodes& level, const SelectItem& item, const TableScope& scope)
{
    const auto& sig = item.significant;
    if (item.hasAlias || sig.empty()) return {};
    const SqlNode& last = level[sig.back()];
    if (last.IsSymbol("*")) return {};
    NameChain chain;
    if (WholeChain(level, item, chain)) {
        switch (ChainClassifier::Classify(chain, false, scope)) {
        case ChainKind::Column:
        case ChainKind::QualifiedColumn:
            return {};
        case ChainKind::Sequence:
            return chain.parts.back();
        default:
            break;
        }
    }
    return ResultColumnNames::OracleName(level, sig, sig.size());
}

// Whether the nearest clause word before `at` on this level is FROM.
bool InFromClause(const SqlNodes& level, size_t at)
{
    for (size_t i = at; i-- > 0;) {
        if (level[i].IsWord("FROM")) return true;
        if (level[i].IsAnyWord({"SELECT", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "INTERSECT", "MINUS", "EXCEPT"}))
            return false;
    }
    return false;
}

// Whether the names of the query in the group level[i] can be seen from outside it: a table
// of a FROM clause, the body of a WITH entry or of CREATE ... AS, or a bracketed query that
// opens a level whose names are seen. A scalar, EXISTS or IN subquery shows none.
bool NamesSeen(const SqlNodes& level, size_t i, bool levelSeen)
{
    const SqlNodes& inner = level[i].children;
    const size_t first = NextSignificant(inner, 0);
    if (first >= inner.size() || !(inner[first].group || inner[first].IsAnyWord({"SELECT", "WITH"}))) return false;
    const size_t prev = PrevSignificant(level, i);
    if (prev == kNone) return levelSeen;
    if (level[prev].IsAnyWord({"FROM", "JOIN", "AS"})) return true;
    return level[prev].IsSymbol(",") && InFromClause(level, prev);
}

void NameLevel(SqlNodes& n, const TableScope& scope)
{
    for (size_t s = n.size(); s-- > 0;) {
        if (!n[s].IsWord("SELECT")) continue;
        const std::vector<SelectItem> items = SelectList::Items(n, s);
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const std::string name = NameFor(n, *it, scope);
            if (name.empty()) continue;
            const auto at = n.begin() + static_cast<std::ptrdiff_t>(it->significant.back()) + 1;
            n.insert(at, {SqlNode::Space(), SqlNode::Word("AS"), SqlNode::Space(), SqlNode::QuotedIdentifier(name)});
        }
    }
}

// Outer levels first, so that every name is read from the text as written. Only queries whose
// names are seen get them: the rest would only lengthen the statement, by as much as their
// text at every level of nested subqueries.
void Level(SqlNodes& n, const TableScope& scope, bool seen)
{
    if (seen) NameLevel(n, scope);
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i].group) Level(n[i].children, scope, NamesSeen(n, i, seen));
}

}  // namespace

std::string ResultColumnNames::OracleName(const SqlNodes& level, const std::vector<size_t>& significant, size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i) AppendName(level[significant[i]], out);
    return out;
}

void ResultColumnNames::Apply(SqlNodes& nodes, const TableScope& scope)
{
    Level(nodes, scope, true);
}

}  // namespace oracle_bridge
