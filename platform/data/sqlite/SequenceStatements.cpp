/*
 * Turns CREATE SEQUENCE and DROP SEQUENCE into statements on korva$sequence. A one-part name goes
 * to the default schema, a two-part name must pass RequireSchema, and any other name is refused.
 * DROP deletes the row. CREATE reads START WITH and INCREMENT BY, skips every other option, and
 * inserts a row whose last_value is one step before the start.
 */
#include "platform/data/sqlite/SequenceStatements.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/sqlite/KorvaSchemas.h"

namespace oracle_bridge {
namespace {

// The significant nodes but the statement's closing ";".
std::vector<size_t> SignificantWithoutSemicolons(const SqlNodes& n)
{
    std::vector<size_t> sig = SignificantIndexes(n);
    std::erase_if(sig, [&](size_t i) { return n[i].IsSymbol(";"); });
    return sig;
}

// A signed whole number at sig[k] (and sig[k+1] after a sign); advances k past it.
std::int64_t Integer(const SqlNodes& n, const std::vector<size_t>& sig, size_t& k)
{
    bool negative = false;
    // A "+" is consumed as well but leaves the value positive.
    if (k < sig.size() && (n[sig[k]].IsSymbol("-") || n[sig[k]].IsSymbol("+"))) negative = n[sig[k++]].IsSymbol("-");
    std::int64_t v = 0;
    // A missing number, a non-number token, or text TryStrToInt64 rejects all raise ORA-01722.
    if (k >= sig.size() || !n[sig[k]].IsKind(SqlTokenKind::Number) || !TryStrToInt64(n[sig[k]].token.text, v))
        throw EDatabaseError("ORA-01722: invalid number in sequence options");
    ++k;
    return negative ? -v : v;
}

}  // namespace

bool SequenceStatements::IsSequenceStatement(const SqlNodes& nodes)
{
    const std::vector<size_t> sig = SignificantWithoutSemicolons(nodes);
    return sig.size() >= 2 && nodes[sig[0]].IsAnyWord({"CREATE", "DROP"}) && nodes[sig[1]].IsWord("SEQUENCE");
}

std::string SequenceStatements::Translate(const SqlNodes& n)
{
    const std::vector<size_t> sig = SignificantWithoutSemicolons(n);
    // sig[2] is the first significant node after CREATE/DROP SEQUENCE, where the name must begin.
    if (sig.size() < 3 || !n[sig[2]].IsName()) throw EDatabaseError("ORA-02277: invalid sequence name");
    const NameChain chain = ReadChain(n, sig[2]);
    std::string object;
    if (chain.parts.size() == 1) {
        object = KorvaSchemas::QualifiedName(KorvaSchemas::kDefaultSchema, chain.parts[0]);
    } else if (chain.parts.size() == 2) {
        KorvaSchemas::RequireSchema(chain.parts[0], chain.parts[0] + "." + chain.parts[1]);
        object = KorvaSchemas::QualifiedName(chain.parts[0], chain.parts[1]);
    } else {
        throw EDatabaseError("ORA-02277: invalid sequence name");
    }
    // The qualified name as an SQL string literal, with its quotes doubled.
    const std::string name = SqlNode::String(object).token.text;
    // An unknown name deletes no rows, so it raises no error.
    if (n[sig[0]].IsWord("DROP")) return "DELETE FROM korva$sequence WHERE name = " + name;
    std::int64_t start = 1, increment = 1;
    size_t k = 0;
    while (k < sig.size() && sig[k] < chain.end) ++k;
    while (k < sig.size()) {
        if (n[sig[k]].IsWord("START") && k + 1 < sig.size() && n[sig[k + 1]].IsWord("WITH")) {
            k += 2;
            start = Integer(n, sig, k);
        } else if (n[sig[k]].IsWord("INCREMENT") && k + 1 < sig.size() && n[sig[k + 1]].IsWord("BY")) {
            k += 2;
            increment = Integer(n, sig, k);
        } else {
            ++k;  // MINVALUE, NOCACHE, CACHE n, NOCYCLE, ORDER...: no meaning here
        }
    }
    if (increment == 0) throw EDatabaseError("ORA-04002: INCREMENT must be a non-zero integer");
    // KORVA$NEXTVAL adds increment_by before returning. For example, START WITH 10 INCREMENT BY 5
    // stores 5, so the first draw returns 10. An existing name breaks the primary key when the
    // insert runs.
    return "INSERT INTO korva$sequence (name, last_value, increment_by) VALUES (" + name + ", " +
           IntToStr(start - increment) + ", " + IntToStr(increment) + ")";
}

}  // namespace oracle_bridge
