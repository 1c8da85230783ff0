/*
 * Rewrites each dotted name chain in a statement according to what ChainClassifier makes of it
 * against the TableScope. Plain columns stay, and schema-qualified columns lose the schema;
 * sequences, routines and pseudo-columns become calls to KORVA$ functions. NameRewriter walks each
 * level left to right and recurses into brackets. Rewrite splices the replacement in place and
 * returns its last index, so the walk resumes after it. A routine's argument bracket is rewritten
 * before it is copied into the call, so names inside arguments are handled too.
 */
#include "platform/data/sqlite/NameReferences.h"

#include "platform/data/sqlite/ChainClassifier.h"
#include "platform/data/sqlite/KorvaSchemas.h"

namespace oracle_bridge {
namespace {

SqlNodes Call(std::string_view function, SqlNodes arguments)
{
    return {SqlNode::Word(std::string(function)), SqlNode::Group(std::move(arguments))};
}

class NameRewriter {
public:
    explicit NameRewriter(const TableScope& scope) : scope_(scope) {}

    void Level(SqlNodes& n)
    {
        for (size_t i = 0; i < n.size(); ++i) {
            if (n[i].group) {
                Level(n[i].children);
                continue;
            }
            if (!n[i].IsName()) continue;
            const size_t before = PrevSignificant(n, i);
            if (before != kNone && n[before].IsSymbol(".")) continue;  // the tail of a.b.*
            i = Rewrite(n, i, before);
        }
    }

private:
    // Returns the index of the last node of what stands at `at` after the rewrite.
    size_t Rewrite(SqlNodes& n, size_t at, size_t before)
    {
        NameChain chain = ReadChain(n, at);
        const size_t next = NextSignificant(n, chain.end);
        // A bracket right after the chain marks a call; it is passed to the classifier, but only
        // the Routine case consumes it.
        const bool args = next < n.size() && n[next].group;
        SqlNodes replacement;
        size_t end = chain.end;
        switch (ChainClassifier::Classify(chain, args, scope_)) {
        case ChainKind::Column:
            // Columns are left as they are, and the walk continues after the chain's last node.
            return chain.end - 1;
        case ChainKind::QualifiedColumn:
            // parts[0] and parts[1] are the schema and table; unaliasedTables maps the SQLite
            // table name to the name this statement uses for it, and at() throws when it is
            // absent. The column node is kept as written.
            replacement = {SqlNode::Word(scope_.unaliasedTables.at(KorvaSchemas::TableName(chain.parts[0], chain.parts[1]))),
                           SqlNode::Symbol("."), n[chain.end - 1]};
            break;
        case ChainKind::Sequence:
            replacement = Sequence(chain);
            break;
        case ChainKind::Routine:
            if (args) {
                // The arguments are rewritten first, since RoutineCall copies them; the bracket
                // then joins the erased range.
                Level(n[next].children);
                end = next + 1;
            }
            replacement = NameReferences::RoutineCall("KORVA$FUNC", NameReferences::JoinedName(chain),
                                                      args ? &n[next].children : nullptr);
            break;
        case ChainKind::PseudoColumn:
            replacement = Call(chain.parts[0] == "SYSDATE" ? "KORVA$SYSDATE" : "KORVA$USER", {});
            // After DEFAULT the call is put in brackets, giving DEFAULT (KORVA$SYSDATE()), the
            // form SQLite requires for an expression default.
            if (before != kNone && n[before].IsWord("DEFAULT")) replacement = {SqlNode::Group(std::move(replacement))};
            break;
        }
        n.erase(n.begin() + static_cast<std::ptrdiff_t>(at), n.begin() + static_cast<std::ptrdiff_t>(end));
        n.insert(n.begin() + static_cast<std::ptrdiff_t>(at), replacement.begin(), replacement.end());
        // SEQ.NEXTVAL, three nodes, becomes two: KORVA$NEXTVAL and its bracket, and the returned
        // index points at the bracket.
        return at + replacement.size() - 1;
    }

    static SqlNodes Sequence(const NameChain& chain)
    {
        const auto& p = chain.parts;
        // A three-part chain is SCHEMA.SEQ.NEXTVAL; a two-part one takes the default schema, so
        // SEQ.NEXTVAL names 'KORVA.SEQ'.
        const std::string object = p.size() == 3 ? KorvaSchemas::QualifiedName(p[0], p[1])
                                                 : KorvaSchemas::QualifiedName(KorvaSchemas::kDefaultSchema, p[0]);
        // Any last part other than NEXTVAL gives CURRVAL.
        return Call(p.back() == "NEXTVAL" ? "KORVA$NEXTVAL" : "KORVA$CURRVAL", {SqlNode::String(object)});
    }

    const TableScope& scope_;
};

}  // namespace

std::string NameReferences::JoinedName(const NameChain& chain)
{
    std::string name = chain.parts[0];
    for (size_t i = 1; i < chain.parts.size(); ++i) name += "." + chain.parts[i];
    return name;
}

SqlNodes NameReferences::RoutineCall(std::string_view function, const std::string& routine, const SqlNodes* arguments)
{
    SqlNodes inner{SqlNode::String(routine)};
    // Insignificant nodes at the start of the arguments are dropped; an empty or blank list adds
    // nothing, so F() becomes KORVA$FUNC('F').
    const size_t first = arguments ? NextSignificant(*arguments, 0) : 0;
    if (arguments && first < arguments->size()) {
        inner.push_back(SqlNode::Symbol(","));
        inner.push_back(SqlNode::Space());
        inner.insert(inner.end(), arguments->begin() + static_cast<std::ptrdiff_t>(first), arguments->end());
    }
    return Call(function, std::move(inner));
}

void NameReferences::Apply(SqlNodes& nodes, const TableScope& scope)
{
    NameRewriter(scope).Level(nodes);
}

}  // namespace oracle_bridge
