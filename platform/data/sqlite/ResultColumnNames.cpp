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

void Level(SqlNodes& n, const TableScope& scope)
{
    for (SqlNode& child : n)
        if (child.group) Level(child.children, scope);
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

}  // namespace

std::string ResultColumnNames::OracleName(const SqlNodes& level, const std::vector<size_t>& significant, size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i) AppendName(level[significant[i]], out);
    return out;
}

void ResultColumnNames::Apply(SqlNodes& nodes, const TableScope& scope)
{
    Level(nodes, scope);
}

}  // namespace oracle_bridge
