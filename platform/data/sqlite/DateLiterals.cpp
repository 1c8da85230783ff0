/*
 * Replaces date literals in a statement's node tree with TO_DATE calls. DATE 'yyyy-mm-dd' is
 * always replaced, while a 'd/m/yyyy' text is replaced only where its neighbours show it is
 * compared. DateLevel recurses into each bracket and tells the child whether the bracket follows
 * IN, so that its comma-separated items count as compared. LooksLikeDate, built on Digits, decides
 * whether a text has the date's shape. Replacements are spliced in place, and the loop index moves
 * past them so no node is rewritten twice.
 */
#include "platform/data/sqlite/DateLiterals.h"


namespace oracle_bridge {
namespace {

// Only a bare symbol token counts as a comparison; a bracket group never does, whatever it holds.
bool IsComparison(const SqlNode& n)
{
    if (n.group || n.token.kind != SqlTokenKind::Symbol) return false;
    const std::string& t = n.token.text;
    return t == "=" || t == "<>" || t == "!=" || t == "^=" || t == "~=" || t == "<" || t == ">" || t == "<=" ||
           t == ">=";
}

// Gives TO_DATE(literal), or TO_DATE(literal, 'model') when a model is given; a null model leaves
// the reading to the session's format, as implicit conversion would.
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

// Erases [at, end) before inserting, so `end` is counted in the old sequence; the replacement
// arrives by value and stays valid although it was built from nodes the erase removes.
void Replace(SqlNodes& n, size_t at, size_t end, SqlNodes replacement)
{
    n.erase(n.begin() + static_cast<std::ptrdiff_t>(at), n.begin() + static_cast<std::ptrdiff_t>(end));
    n.insert(n.begin() + static_cast<std::ptrdiff_t>(at), replacement.begin(), replacement.end());
}

// `inList`: the level is the bracket after IN, whose items are compared.
void DateLevel(SqlNodes& n, bool inList)
{
    // BETWEEN is tracked per level: the AND that closes it is remembered so the literal after it
    // counts as compared, while an AND with no open BETWEEN is an ordinary AND.
    bool betweenOpen = false;
    size_t betweenAnd = kNone;  // the AND of the last BETWEEN
    for (size_t i = 0; i < n.size(); ++i) {
        SqlNode& node = n[i];
        if (node.group) {
            const size_t before = PrevSignificant(n, i);
            // Each bracket gets its own BETWEEN state; it is an IN list only when the last
            // significant node before it is the word IN.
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
            // DATE is rewritten only when the next significant node is a string literal; otherwise
            // it is left as it stands.
            if (lit < n.size() && n[lit].IsKind(SqlTokenKind::String)) {
                SqlNodes repl = ToDate(n[lit], "YYYY-MM-DD");
                Replace(n, i, lit + 1, repl);
                // Two nodes become two, and i lands on the new TO_DATE bracket, so the loop's ++i
                // steps past it and the literal inside is not visited again.
                i += repl.size() - 1;
            }
            continue;
        }
        if (!node.IsKind(SqlTokenKind::String) || !DateLiterals::LooksLikeDate(node.token.text)) continue;
        const size_t before = PrevSignificant(n, i);
        const size_t after = NextSignificant(n, i + 1);
        // Compared when a comparison operator follows, or, inside an IN list, when it is the first
        // item or follows a comma: in DATA IN ('01/12/2024', '02/12/2024') both items qualify.
        bool compared = (after < n.size() && IsComparison(n[after])) || (inList && (before == kNone || n[before].IsSymbol(",")));
        if (before != kNone) {
            const SqlNode& b = n[before];
            // Also compared after a comparison operator, after BETWEEN, or after the AND that
            // closes the last BETWEEN, as in DATA BETWEEN '01/12/2024' AND '31/12/2024'.
            compared = compared || IsComparison(b) || b.IsWord("BETWEEN") || before == betweenAnd;
        }
        if (!compared) continue;
        SqlNodes repl = ToDate(node, nullptr);
        Replace(n, i, i + 1, repl);
        i += repl.size() - 1;
    }
}

}  // namespace

namespace {

// Reads `min` to `max` digits at `at`, then `separator` unless it is 0.
bool Digits(std::string_view s, size_t& at, size_t min, size_t max, char separator)
{
    // The count stops at `max`, so a longer run fails at the separator check: '123/...' reads 12,
    // then finds '3' where '/' must stand.
    size_t n = 0;
    while (at < s.size() && n < max && s[at] >= '0' && s[at] <= '9') ++at, ++n;
    if (n < min) return false;
    if (separator == 0) return true;
    if (at >= s.size() || s[at] != separator) return false;
    ++at;
    return true;
}

}  // namespace

// 'd/m/yyyy', with one or two digits for day and month, then optionally ' h:mi' or ' h:mi:ss'.
bool DateLiterals::LooksLikeDate(std::string_view literalText)
{
    // Ten characters is the shortest accepted form, '1/1/2024' with its two quotes.
    if (literalText.size() < 10 || literalText.front() != '\'' || literalText.back() != '\'') return false;
    const std::string_view s = literalText.substr(1, literalText.size() - 2);
    size_t at = 0;
    if (!Digits(s, at, 1, 2, '/') || !Digits(s, at, 1, 2, '/') || !Digits(s, at, 4, 4, 0)) return false;
    if (at == s.size()) return true;
    // After the date only one blank and then h:mi may follow; the hour takes one or two digits,
    // the minutes exactly two.
    if (s[at++] != ' ' || !Digits(s, at, 1, 2, ':') || !Digits(s, at, 2, 2, 0)) return false;
    if (at == s.size()) return true;
    // Seconds take exactly two digits and must end the text.
    return s[at++] == ':' && Digits(s, at, 2, 2, 0) && at == s.size();
}

void DateLiterals::Apply(SqlNodes& nodes) { DateLevel(nodes, false); }

}  // namespace oracle_bridge
