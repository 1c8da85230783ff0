#include "platform/data/sqlite/DivisorCheck.h"

namespace oracle_bridge {
namespace {

// One past the END that closes the CASE at `at`, or kNone when none does.
size_t CaseEnd(const SqlNodes& n, size_t at)
{
    int open = 0;
    for (size_t i = at; i < n.size(); ++i) {
        if (n[i].IsWord("CASE")) ++open;
        else if (n[i].IsWord("END") && --open == 0) return i + 1;
    }
    return kNone;
}

// One past the primary that starts at `at`, or kNone when no primary starts there.
size_t PrimaryEnd(const SqlNodes& n, size_t at)
{
    const SqlNode& first = n[at];
    if (first.group || first.IsKind(SqlTokenKind::Number) || first.IsKind(SqlTokenKind::String) ||
        first.IsKind(SqlTokenKind::Parameter))
        return at + 1;
    if (first.IsWord("CASE")) return CaseEnd(n, at);
    if (!first.IsName()) return kNone;
    const size_t end = ReadChain(n, at).end;
    const size_t next = NextSignificant(n, end);
    return next < n.size() && n[next].group ? next + 1 : end;
}

// Left to right, so that each node is visited once: a wrapped divisor's own contents are
// rewritten as it is wrapped.
void Level(SqlNodes& n)
{
    for (size_t i = 0; i < n.size(); ++i) {
        if (n[i].group) {
            Level(n[i].children);
            continue;
        }
        if (!n[i].IsSymbol("/")) continue;
        size_t begin = NextSignificant(n, i + 1);
        while (begin < n.size() && (n[begin].IsSymbol("-") || n[begin].IsSymbol("+"))) begin = NextSignificant(n, begin + 1);
        if (begin >= n.size()) continue;
        const size_t end = PrimaryEnd(n, begin);
        if (end == kNone) continue;
        const auto first = n.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto last = n.begin() + static_cast<std::ptrdiff_t>(end);
        SqlNode divisor = SqlNode::Group(SqlNodes(std::make_move_iterator(first), std::make_move_iterator(last)));
        Level(divisor.children);
        const auto at = n.erase(first, last);
        n.insert(n.insert(at, std::move(divisor)), SqlNode::Word("KORVA$DIVISOR"));
        i = begin + 1;
    }
}

}  // namespace

void DivisorCheck::Apply(SqlNodes& nodes)
{
    Level(nodes);
}

}  // namespace oracle_bridge
