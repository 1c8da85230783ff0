/*
 * Recognises SET ROLE and ALTER SESSION by their first two significant words. It rewrites them
 * into calls of KORVA$SET_ROLE and KORVA$SET_NLS through CallStatement::For. Names and values
 * enter the call as SqlNode::String literals, so any quote in them is doubled.
 */
#include "platform/data/sqlite/SessionStatements.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/sqlite/CallStatement.h"

namespace oracle_bridge {
namespace {

bool Starts(const SqlNodes& n, std::string_view first, std::string_view second)
{
    const std::vector<size_t> sig = SignificantIndexes(n);
    return sig.size() >= 2 && n[sig[0]].IsWord(first) && n[sig[1]].IsWord(second);
}

// Text between `from` and the end as written, without blanks: a password or an option value.
std::string Joined(const SqlNodes& n, size_t from)
{
    std::string out;
    for (size_t i = from; i < n.size(); ++i) {
        // Blanks and ";" are dropped and the rest is concatenated, so tokens written apart end up
        // adjacent.
        if (!n[i].IsSignificant() || n[i].IsSymbol(";")) continue;
        if (n[i].group) throw EDatabaseError("ORA-00922: missing or invalid option");
        out += n[i].token.text;
    }
    return out;
}

std::string Unquote(const SqlNode& n)
{
    const std::string& t = n.token.text;
    // A quoted identifier keeps its case through NameOf. A string loses its outer quotes and its
    // doubled quotes, so 'it''s' gives it's. Anything else is returned as written, not
    // upper-cased.
    if (n.IsKind(SqlTokenKind::QuotedIdentifier)) return NameOf(n);
    if (n.IsKind(SqlTokenKind::String)) return ReplaceAll(std::string_view(t).substr(1, t.size() - 2), "''", "'");
    return t;
}

}  // namespace

bool SessionStatements::IsSetRole(const SqlNodes& nodes) { return Starts(nodes, "SET", "ROLE"); }
bool SessionStatements::IsAlterSession(const SqlNodes& nodes) { return Starts(nodes, "ALTER", "SESSION"); }

std::string SessionStatements::TranslateSetRole(const SqlNodes& n)
{
    const std::vector<size_t> sig = SignificantIndexes(n);
    if (sig.size() < 3 || !n[sig[2]].IsName()) throw EDatabaseError("ORA-00922: missing or invalid option");
    // NameOf upper-cases an unquoted role and keeps a quoted one as written.
    const std::string role = NameOf(n[sig[2]]);
    std::string password = "NULL";
    size_t k = 3;
    // A ";" right after the role ends the statement.
    if (k < sig.size() && n[sig[k]].IsSymbol(";")) ++k;
    if (k < sig.size()) {
        // Anything after the role must be IDENTIFIED BY followed by at least one node.
        if (sig.size() < k + 3 || !n[sig[k]].IsWord("IDENTIFIED") || !n[sig[k + 1]].IsWord("BY"))
            throw EDatabaseError("ORA-00922: missing or invalid option");
        const SqlNode& first = n[sig[k + 2]];
        // A lone quoted identifier is unquoted with its case kept. Otherwise all text from the
        // first password node to the end is joined, so a quoted identifier followed by more nodes
        // keeps its quotes.
        const std::string text = (first.IsKind(SqlTokenKind::QuotedIdentifier) && sig.size() == k + 3)
                                     ? Unquote(first)
                                     : Joined(n, sig[k + 2]);
        // Without IDENTIFIED BY the argument stays the SQL word NULL, which KORVA$SET_ROLE reads
        // as no password.
        password = SqlNode::String(text).token.text;
    }
    return CallStatement::For("KORVA$SET_ROLE(" + SqlNode::String(role).token.text + ", " + password + ")");
}

std::vector<std::string> SessionStatements::TranslateAlterSession(const SqlNodes& n)
{
    const std::vector<size_t> sig = SignificantIndexes(n);
    if (sig.size() < 3 || !n[sig[2]].IsWord("SET")) throw EDatabaseError("ORA-00922: missing or invalid option");
    std::vector<std::string> out;
    size_t k = 3;
    // Each setting is a name, "=" and one value node, and a ";" ends the list.
    while (k < sig.size() && !n[sig[k]].IsSymbol(";")) {
        // k + 2 must still be a significant index for the value.
        if (k + 2 >= sig.size() || !n[sig[k]].IsKind(SqlTokenKind::Word) || !n[sig[k + 1]].IsSymbol("="))
            throw EDatabaseError("ORA-00922: missing or invalid option");
        const std::string name = NameOf(n[sig[k]]);
        // Only one node is taken as the value; NLS_DATE_FORMAT = 'DD/MM/YYYY' gives DD/MM/YYYY.
        const std::string value = Unquote(n[sig[k + 2]]);
        out.push_back(CallStatement::For("KORVA$SET_NLS(" + SqlNode::String(name).token.text + ", " +
                                         SqlNode::String(value).token.text + ")"));
        k += 3;
    }
    // "ALTER SESSION SET" with no setting is refused.
    if (out.empty()) throw EDatabaseError("ORA-00922: missing or invalid option");
    return out;
}

}  // namespace oracle_bridge
