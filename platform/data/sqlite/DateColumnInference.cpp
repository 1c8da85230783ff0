/*
 * Judges, on the parsed token tree, whether each select-list expression yields a date. Infer finds
 * the select list and calls IsDate on each item. IsDate splits the expression into terms at
 * top-level + and -, asks TermIsDate about each term and combines the answers. A term is a date if
 * it is SYSDATE, CURRENT_DATE, a DATE literal, a CASE whose first branch is a date, a bracketed
 * expression or scalar subquery that is one, or a call CallIsDate accepts. CallIsDate recurses
 * into the argument that decides.
 */
#include "platform/data/sqlite/DateColumnInference.h"

#include "platform/data/sqlite/SelectList.h"

namespace oracle_bridge {
namespace {

// The first argument (or the argument numbered `which`, from 0) of a call's bracket.
bool ArgumentIsDate(const SqlNode& group, size_t which)
{
    // Splits the bracket's children at top-level commas into [first, second) ranges, keeps the
    // significant nodes of the wanted range and judges them as an expression; a missing argument
    // gives false.
    const SqlNodes& c = group.children;
    const auto pieces = SplitAtCommas(c, 0, c.size());
    if (which >= pieces.size()) return false;
    std::vector<size_t> sig;
    for (size_t i = pieces[which].first; i < pieces[which].second; ++i)
        if (c[i].IsSignificant()) sig.push_back(i);
    return DateColumnInference::IsDate(c, sig, 0, sig.size());
}

bool CallIsDate(const std::string& name, const SqlNode& args)
{
    // These calls always give dates. The next group gives whatever its first argument gives, NVL2
    // gives its second argument's answer and DECODE its third, the first result.
    if (name == "TO_DATE" || name == "ADD_MONTHS" || name == "LAST_DAY" || name == "NEXT_DAY") return true;
    if (name == "TRUNC" || name == "ROUND" || name == "NVL" || name == "COALESCE" || name == "GREATEST" ||
        name == "LEAST")
        return ArgumentIsDate(args, 0);
    if (name == "NVL2") return ArgumentIsDate(args, 1);
    if (name == "DECODE") return ArgumentIsDate(args, 2);
    if (name == "CAST") {
        // CAST(x AS DATE) is recognised by the last significant token of the bracket being DATE.
        const size_t last = PrevSignificant(args.children, args.children.size());
        return last != kNone && args.children[last].IsWord("DATE");
    }
    return false;
}

// Whether position `at` lies between a CASE that starts the term and its END.
bool InsideCase(const SqlNodes& level, const std::vector<size_t>& sig, size_t termBegin, size_t at)
{
    // Operators are allowed inside a CASE that opens the term and is not yet closed by an END, so
    // WHEN a = b does not end the judgement.
    if (termBegin >= at || !level[sig[termBegin]].IsWord("CASE")) return false;
    for (size_t i = termBegin + 1; i < at; ++i)
        if (level[sig[i]].IsWord("END")) return false;
    return true;
}

// CASE ... THEN x ...: the first branch decides.
bool CaseIsDate(const SqlNodes& level, const std::vector<size_t>& sig, size_t begin, size_t end)
{
    for (size_t i = begin; i < end; ++i) {
        if (!level[sig[i]].IsWord("THEN")) continue;
        // The branch runs to the next WHEN, ELSE or END; later branches and ELSE are never looked
        // at.
        size_t j = i + 1;
        while (j < end && !level[sig[j]].IsAnyWord({"WHEN", "ELSE", "END"})) ++j;
        return DateColumnInference::IsDate(level, sig, i + 1, j);
    }
    return false;
}

bool TermIsDate(const SqlNodes& level, const std::vector<size_t>& sig, size_t begin, size_t end)
{
    if (begin >= end) return false;
    const SqlNode& first = level[sig[begin]];
    if (end - begin == 1) {
        if (first.group) {
            const SqlNodes& c = first.children;
            // A bracket starting with SELECT is a scalar subquery judged by its first column; any
            // other bracket is judged as the expression inside it.
            const size_t select = NextSignificant(c, 0);
            if (select < c.size() && c[select].IsWord("SELECT")) {
                const std::vector<bool> dates = DateColumnInference::Infer(c);  // a scalar subquery
                return !dates.empty() && dates.front();
            }
            const std::vector<size_t> inner = SignificantIndexes(c);
            return DateColumnInference::IsDate(c, inner, 0, inner.size());
        }
        return first.IsAnyWord({"SYSDATE", "CURRENT_DATE"});
    }
    // DATE followed directly by a string is a date literal.
    if (first.IsWord("DATE") && end - begin == 2 && level[sig[begin + 1]].IsKind(SqlTokenKind::String)) return true;
    if (first.IsWord("CASE")) return CaseIsDate(level, sig, begin, end);
    const SqlNode& last = level[sig[end - 1]];
    // A call is a bracket preceded by an unquoted name. The name is folded before the comparison,
    // while a quoted name is never taken as a built-in.
    if (last.group && level[sig[end - 2]].IsName() && !level[sig[end - 2]].IsKind(SqlTokenKind::QuotedIdentifier))
        return CallIsDate(FoldIdentifier(level[sig[end - 2]].token.text), last);
    return false;
}

}  // namespace

bool DateColumnInference::IsDate(const SqlNodes& level, const std::vector<size_t>& sig, size_t begin, size_t end)
{
    // Split at the top-level binary + and -, then combine: date +/- number is a date,
    // number + date is a date, date - date is a number.
    bool isDate = false;
    char op = 0;
    size_t termBegin = begin;
    // Runs one step past end so that the last term is judged at i == end, just like terms closed
    // by an operator.
    for (size_t i = begin; i <= end; ++i) {
        const bool atEnd = i == end;
        const SqlNode* node = atEnd ? nullptr : &level[sig[i]];
        // A sign counts as binary only after at least one node of its term, so a leading sign
        // falls to the check below and, outside a CASE, makes the expression not a date.
        const bool binary = node && i > termBegin && (node->IsSymbol("+") || node->IsSymbol("-"));
        if (node && !binary) {
            // Any other operator makes a number, a text or a truth value.
            const bool other = (node->IsKind(SqlTokenKind::Symbol) && !node->IsSymbol(".")) ||
                               node->IsAnyWord({"AND", "OR", "NOT", "IS", "IN", "LIKE", "BETWEEN", "FROM"});
            if (other && !InsideCase(level, sig, termBegin, i)) return false;
            continue;
        }
        const bool term = TermIsDate(level, sig, termBegin, i);
        // '+' acts as an exclusive or, so date + number and number + date give a date but date +
        // date does not. '-' keeps a date only when the right term is not one. Trace of SYSDATE -
        // 1 + 1: true, then true and not false is true, then true differs from false, so the
        // result is true.
        if (op == 0) isDate = term;
        else if (op == '+') isDate = isDate != term;
        else isDate = isDate && !term;
        if (atEnd) break;
        // The operator is the first character of the symbol, '+' or '-'.
        op = node->token.text[0];
        termBegin = i + 1;
    }
    return isDate;
}

std::vector<bool> DateColumnInference::Infer(const SqlNodes& nodes)
{
    size_t select = 0;
    // A statement that writes or changes schema before any SELECT has no result columns to judge,
    // so INSERT ... SELECT gives an empty list.
    for (; select < nodes.size(); ++select) {
        if (nodes[select].IsWord("SELECT")) break;
        if (nodes[select].IsAnyWord({"INSERT", "UPDATE", "DELETE", "CREATE", "DROP"})) return {};
    }
    if (select >= nodes.size()) return {};
    const std::vector<SelectItem> items = SelectList::Items(nodes, select);
    std::vector<bool> dates;
    for (const SelectItem& item : items) dates.push_back(IsDate(nodes, item.significant, 0, item.expressionEnd));
    // For a lone * over a bracketed source, the columns are the subquery's, so its answer replaces
    // the single false judged for *.
    if (items.size() == 1 && !items[0].significant.empty() && nodes[items[0].significant.back()].IsSymbol("*")) {
        const size_t from = SelectList::End(nodes, select);
        const size_t source = NextSignificant(nodes, from + 1);
        if (from < nodes.size() && nodes[from].IsWord("FROM") && source < nodes.size() && nodes[source].group)
            return Infer(nodes[source].children);
    }
    return dates;
}

}  // namespace oracle_bridge
