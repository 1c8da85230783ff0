#include "platform/data/sqlite/DateLiterals.h"

#include <regex>

namespace oracle_bridge {
namespace {

bool IsComparison(const SqlNode& n)
{
    if (n.group || n.token.kind != SqlTokenKind::Symbol) return false;
    const std::string& t = n.token.text;
    return t == "=" || t == "<>" || t == "!=" || t == "^=" || t == "~=" || t == "<" || t == ">" || t == "<=" ||
           t == ">=";
}

SqlNodes ToDate(const SqlNode& literal, const char* model)
{
    SqlNodes args{literal};
    if (model) {
        args.push_back(SqlNode::Symbol(","));
        args.push_back(SqlNode::Space());
        args.push_back(SqlNode::String(model));
    }
    return {SqlNode::Word("TO_DATE"), SqlNode::Group(std::move(args))};
}

void Replace(SqlNodes& n, size_t at, size_t end, SqlNodes replacement)
{
    n.erase(n.begin() + static_cast<std::ptrdiff_t>(at), n.begin() + static_cast<std::ptrdiff_t>(end));
    n.insert(n.begin() + static_cast<std::ptrdiff_t>(at), replacement.begin(), replacement.end());
}

// `inList`: the level is the bracket after IN, whose items are compared.
void DateLevel(SqlNodes& n, bool inList)
{
    bool betweenOpen = false;
    size_t betweenAnd = kNone;  // the AND of the last BETWEEN
    for (size_t i = 0; i < n.size(); ++i) {
        SqlNode& node = n[i];
        if (node.group) {
            const size_t before = PrevSignificant(n, i);
            DateLevel(node.children, before != kNone && n[before].IsWord("IN"));
            continue;
        }
        if (node.IsWord("BETWEEN")) betweenOpen = true;
        if (node.IsWord("AND") && betweenOpen) {
            betweenOpen = false;
            betweenAnd = i;
        }
        if (node.IsWord("DATE")) {
            const size_t lit = NextSignificant(n, i + 1);
            if (lit < n.size() && n[lit].IsKind(SqlTokenKind::String)) {
                SqlNodes repl = ToDate(n[lit], "YYYY-MM-DD");
                Replace(n, i, lit + 1, repl);
                i += repl.size() - 1;
            }
            continue;
        }
        if (!node.IsKind(SqlTokenKind::String) || !DateLiterals::LooksLikeDate(node.token.text)) continue;
        const size_t before = PrevSignificant(n, i);
        const size_t after = NextSignificant(n, i + 1);
        bool compared = (after < n.size() && IsComparison(n[after])) || (inList && (before == kNone || n[before].IsSymbol(",")));
        if (before != kNone) {
            const SqlNode& b = n[before];
            compared = compared || IsComparison(b) || b.IsWord("BETWEEN") || before == betweenAnd;
        }
        if (!compared) continue;
        SqlNodes repl = ToDate(node, nullptr);
        Replace(n, i, i + 1, repl);
        i += repl.size() - 1;
    }
}

}  // namespace

bool DateLiterals::LooksLikeDate(std::string_view literalText)
{
    static const std::regex kDate(R"('\d{1,2}/\d{1,2}/\d{4}( \d{1,2}:\d{2}(:\d{2})?)?')");
    return std::regex_match(literalText.begin(), literalText.end(), kDate);
}

void DateLiterals::Apply(SqlNodes& nodes) { DateLevel(nodes, false); }

}  // namespace oracle_bridge
