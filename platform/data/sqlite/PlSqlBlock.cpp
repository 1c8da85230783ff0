/*
 * Translate cuts the text between BEGIN and the block's last END at each ';' of the top level, and
 * hands every piece to InnerStatement. InnerStatement sends DML to SqlStatement, drops a lone
 * NULL, refuses PL/SQL keywords and reads anything else as a procedure call. TranslateCall builds
 * SELECT KORVA$PROC('NAME', args), lets SqlStatement rewrite it, keeps only the expression and
 * wraps it in a CallStatement. Every refusal goes through Encountered as PLS-00103.
 */
#include "platform/data/sqlite/PlSqlBlock.h"

#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/CallStatement.h"
#include "platform/data/sqlite/KorvaSchemas.h"
#include "platform/data/sqlite/NameReferences.h"
#include "platform/data/sqlite/SqlStatement.h"

namespace oracle_bridge {
namespace {

[[noreturn]] void Encountered(const std::string& what)
{
    throw EDatabaseError("PLS-00103: Encountered the symbol \"" + what + "\" (this database runs blocks of "
                         "procedure calls and DML only)");
}

std::string Describe(const SqlNode& n)
{
    // A group has no token text of its own, so it is reported by its opening bracket.
    return n.group ? std::string("(") : n.token.text;
}

SqlNodes Slice(const SqlNodes& n, size_t begin, size_t end)
{
    // Copies the nodes in [begin, end); groups come along whole.
    return SqlNodes(n.begin() + static_cast<std::ptrdiff_t>(begin), n.begin() + static_cast<std::ptrdiff_t>(end));
}

std::string InnerStatement(const SqlNodes& n, size_t begin, size_t end)
{
    const SqlNode& first = n[begin];
    if (first.IsAnyWord({"INSERT", "UPDATE", "DELETE"})) return SqlStatement::Translate(Slice(n, begin, end), false).sql;
    // A statement made of NULL alone yields an empty string, which Translate leaves out.
    if (first.IsWord("NULL") && NextSignificant(n, begin + 1) >= end) return {};
    if (first.IsAnyWord({"BEGIN", "DECLARE", "IF", "LOOP", "FOR", "WHILE", "SELECT", "COMMIT", "ROLLBACK", "EXECUTE",
                         "RETURN", "RAISE", "GOTO", "EXIT"}))
        Encountered(first.token.text);
    // Any other first word is taken as the start of a procedure name.
    return PlSqlBlock::TranslateCall(n, begin, end);
}

}  // namespace

bool PlSqlBlock::IsBlock(const SqlNodes& nodes)
{
    const size_t first = NextSignificant(nodes, 0);
    return first < nodes.size() && nodes[first].IsAnyWord({"BEGIN", "DECLARE"});
}

std::string PlSqlBlock::TranslateCall(const SqlNodes& n, size_t begin, size_t end)
{
    // A call must open with a name; a bracket or literal there is reported as the encountered
    // symbol.
    if (!n[begin].IsName()) Encountered(Describe(n[begin]));
    const NameChain chain = ReadChain(n, begin);
    size_t after = NextSignificant(n, chain.end);
    const SqlNodes* args = nullptr;
    // Only one bracketed group, right after the name chain, is read as the argument list; anything
    // after it is refused.
    if (after < end && n[after].group) {
        args = &n[after].children;
        after = NextSignificant(n, after + 1);
    }
    if (after < end) Encountered(Describe(n[after]));
    const std::string name = NameReferences::JoinedName(chain);
    // At most SCHEMA.PACKAGE.PROC; when three parts are given, the first must be a known schema.
    if (chain.parts.size() > 3) Encountered(name);
    if (chain.parts.size() == 3) KorvaSchemas::RequireSchema(chain.parts[0], name);
    // The arguments take every rewrite of an expression.
    SqlNodes statement{SqlNode::Word("SELECT"), SqlNode::Space()};
    const SqlNodes call = NameReferences::RoutineCall("KORVA$PROC", name, args);
    statement.insert(statement.end(), call.begin(), call.end());
    // substr(7) removes "SELECT " (six letters and a blank), which assumes the translated text
    // still starts with exactly those characters.
    const std::string expression = SqlStatement::Translate(std::move(statement), false).sql.substr(7);
    return CallStatement::For(expression);
}

std::vector<std::string> PlSqlBlock::Translate(const SqlNodes& n)
{
    const size_t begin = NextSignificant(n, 0);
    // DECLARE is refused before END is looked for, so declarations never reach the statement
    // split.
    if (n[begin].IsWord("DECLARE")) Encountered("DECLARE");
    // The block ends at its last END, followed by an optional ';'.
    size_t end = PrevSignificant(n, n.size());
    // For "BEGIN P; END;" the last significant node is ';', and one step back lands on END.
    if (end != kNone && n[end].IsSymbol(";")) end = PrevSignificant(n, end);
    if (end == kNone || end <= begin || !n[end].IsWord("END")) Encountered("end-of-file");
    std::vector<std::string> statements;
    size_t start = NextSignificant(n, begin + 1);
    // A ';' inside brackets belongs to a group's children, so only top-level ';' split statements.
    // For "BEGIN A; ; END" the empty piece fails the check below and is skipped.
    for (size_t i = start; i < end; ++i) {
        if (!n[i].IsSymbol(";")) continue;
        if (NextSignificant(n, start) < i) {
            std::string s = InnerStatement(n, NextSignificant(n, start), i);
            if (!s.empty()) statements.push_back(std::move(s));
        }
        start = i + 1;
    }
    if (NextSignificant(n, start) < end) Encountered("END");  // the last statement lacks its ';'
    return statements;
}

}  // namespace oracle_bridge
