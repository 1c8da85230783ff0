/*
 * Rewrites the table names of a parsed statement into stored table names, one parenthesised level
 * at a time. PositionFinder walks a level's nodes as a small state machine and records each name
 * standing where a table belongs, with its role and alias. TableRewriter first notes in a
 * TableScope the names that can qualify columns, then replaces those positions. DUAL becomes an
 * inline one-row subquery, and names of WITH subqueries are left alone. Collect fills the same
 * scope without changing any node.
 */
#include "platform/data/sqlite/TableReferences.h"

#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/KorvaSchemas.h"

namespace oracle_bridge {
namespace {

// FromItem and DmlTarget may carry an alias and add names to the scope; InsertTarget and DdlName
// are only renamed.
enum class Role { None, FromItem, DmlTarget, InsertTarget, DdlName };

struct Position {
    NameChain chain;
    Role role = Role::None;
    size_t alias = kNone;  // index of the alias node
    bool aliasHasAs = false;
};

struct SubqueryAlias {
    size_t alias = kNone;
};

bool IsFromTerminator(const SqlNode& n)
{
    // SET is listed so that, in UPDATE t SET, the word SET is never taken as t's alias.
    return n.IsAnyWord({"WHERE", "GROUP", "HAVING", "ORDER", "UNION", "INTERSECT", "MINUS", "EXCEPT", "CONNECT",
                        "START", "FETCH", "OFFSET", "LIMIT", "FOR", "WINDOW", "MODEL", "RETURNING", "SET"});
}

bool CanBeAlias(const SqlNode& n)
{
    if (n.IsKind(SqlTokenKind::QuotedIdentifier)) return true;
    if (!n.IsKind(SqlTokenKind::Word)) return false;
    // Join words and clause starters are never taken as an alias, so FROM a JOIN b leaves a
    // without one.
    return !IsFromTerminator(n) &&
           !n.IsAnyWord({"JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "OUTER", "NATURAL", "ON", "USING",
                         "VALUES", "SELECT", "PARTITION", "SAMPLE", "WITH", "AND", "OR"});
}

// Finds the alias after a table reference or subquery ending before `after`.
void ReadAlias(const SqlNodes& n, size_t after, size_t& alias, bool& hasAs)
{
    // An optional AS is noted, so a DML target's alias written without it can have one inserted
    // later.
    size_t j = NextSignificant(n, after);
    hasAs = false;
    if (j < n.size() && n[j].IsWord("AS")) {
        hasAs = true;
        j = NextSignificant(n, j + 1);
    }
    alias = (j < n.size() && CanBeAlias(n[j])) ? j : kNone;
}

class PositionFinder {
public:
    explicit PositionFinder(const SqlNodes& n) : n_(n) {}

    void Run()
    {
        // The first significant word decides DELETE and CREATE INDEX handling for the whole level.
        first_ = NextSignificant(n_, 0);
        isDelete_ = first_ < n_.size() && n_[first_].IsWord("DELETE");
        isCreateIndex_ = first_ < n_.size() && n_[first_].IsWord("CREATE");
        // Visit returns the last index it consumed, so a dotted name and its alias are stepped
        // over at once.
        for (size_t i = first_; i < n_.size(); i = NextSignificant(n_, i + 1)) i = Visit(i);
    }

    std::vector<Position> positions;
    std::vector<size_t> subqueryAliases;

private:
    // Returns the index of the last node it consumed.
    size_t Visit(size_t i)
    {
        const SqlNode& node = n_[i];
        const SqlNode* prev = prevWord_;
        // prev keeps the word before this node, or null when that node was no word, for the
        // two-word tests in Keyword.
        prevWord_ = node.IsKind(SqlTokenKind::Word) ? &node : nullptr;
        // A group is a parenthesised child list; here it matters only as a FROM item with an
        // alias, and its insides are handled later as their own level.
        if (node.group) return Subquery(i);
        if (node.IsSymbol(",")) {
            // A comma continues a FROM list only inside one; in select or column lists it changes
            // nothing.
            if (inFromList_) expectFromItem_ = true;
            return i;
        }
        if (prevWord_ && Keyword(node, prev, i)) return i;
        // A name counts as a table only where one is expected, so column names pass untouched.
        if (node.IsName() && (expectFromItem_ || pending_ != Role::None)) return Reference(i);
        return i;
    }

    static bool Is(const SqlNode* n, std::initializer_list<std::string_view> words) { return n && n->IsAnyWord(words); }

    bool Keyword(const SqlNode& w, const SqlNode* prev, size_t i)
    {
        if (inFromList_ && IsFromTerminator(w)) inFromList_ = expectFromItem_ = false;
        if (w.IsWord("SELECT")) sawSelect_ = true;
        // FROM opens a table list only after SELECT at this level or in a DELETE, so FROM inside a
        // function's parentheses is ignored. In a DELETE the first FROM introduces the target.
        if (w.IsWord("FROM") && (sawSelect_ || isDelete_)) {
            fromRole_ = (isDelete_ && !sawFrom_) ? Role::DmlTarget : Role::FromItem;
            sawFrom_ = inFromList_ = expectFromItem_ = true;
            return true;
        }
        // The assignment yields true, so JOIN is consumed as a keyword.
        if (w.IsWord("JOIN") && inFromList_) return expectFromItem_ = true;
        // INTO counts only right after INSERT or MERGE, so SELECT ... INTO does not make a table
        // of what follows.
        if (w.IsWord("INTO") && Is(prev, {"INSERT", "MERGE"})) return Pending(Role::InsertTarget);
        // UPDATE counts only as the statement's first word, so FOR UPDATE does not make the next
        // word a target.
        if (w.IsWord("UPDATE") && i == first_) return Pending(Role::DmlTarget);
        const bool ddlVerb = Is(prev, {"CREATE", "DROP", "ALTER", "TRUNCATE"});
        if (w.IsWord("TABLE") && (ddlVerb || Is(prev, {"TEMPORARY"}))) return Pending(Role::DdlName);
        if (w.IsWord("VIEW") && (ddlVerb || Is(prev, {"REPLACE", "FORCE"}))) return Pending(Role::DdlName);
        if (w.IsWord("INDEX") && (ddlVerb || Is(prev, {"UNIQUE", "BITMAP"}))) return Pending(Role::DdlName);
        // In CREATE INDEX, ON names the indexed table; the FROM-list test keeps a join's ON out.
        if (w.IsWord("ON") && isCreateIndex_ && !inFromList_) return Pending(Role::DdlName);
        if (w.IsWord("REFERENCES")) return Pending(Role::DdlName);
        return false;
    }

    bool Pending(Role role)
    {
        pending_ = role;
        return true;
    }

    size_t Subquery(size_t i)
    {
        // A group outside a FROM item's place, such as function arguments or an IN list, is left
        // for its own level.
        if (!expectFromItem_) return i;
        expectFromItem_ = false;
        size_t alias = kNone;
        bool hasAs = false;
        ReadAlias(n_, i + 1, alias, hasAs);
        // A FROM subquery without alias consumes only the group; expectFromItem_ is already
        // cleared.
        if (alias == kNone) return i;
        subqueryAliases.push_back(alias);
        return alias;
    }

    size_t Reference(size_t i)
    {
        Position p;
        p.chain = ReadChain(n_, i);
        // A place in a FROM list takes precedence over a pending role.
        p.role = expectFromItem_ ? fromRole_ : pending_;
        expectFromItem_ = false;
        pending_ = Role::None;
        size_t last = p.chain.end - 1;
        // Only roles that may carry an alias look for one, so the word after an INSERT target or
        // DDL name is never consumed.
        if (p.role == Role::FromItem || p.role == Role::DmlTarget) {
            ReadAlias(n_, p.chain.end, p.alias, p.aliasHasAs);
            if (p.alias != kNone) last = p.alias;
        }
        positions.push_back(std::move(p));
        // The consumed name or alias is not kept as the previous word, so it cannot pair with the
        // next node in a two-word test.
        prevWord_ = nullptr;
        return last;
    }

    const SqlNodes& n_;
    size_t first_ = 0;
    bool isDelete_ = false, isCreateIndex_ = false;
    bool sawSelect_ = false, sawFrom_ = false;
    bool inFromList_ = false, expectFromItem_ = false;
    Role fromRole_ = Role::FromItem;
    Role pending_ = Role::None;
    const SqlNode* prevWord_ = nullptr;  // the previous significant node, when a word
};

SqlNodes DualSubquery()
{
    return ParseSql("(SELECT 'X' AS DUMMY)");
}

// Rewrites the table references of each level, after noting in the scope what they make
// visible; Read only notes.
class TableRewriter {
public:
    explicit TableRewriter(TableScope& scope) : scope_(scope) {}

    void Level(SqlNodes& n)
    {
        PositionFinder finder(n);
        finder.Run();
        Note(n, finder);
        // Positions are rewritten from last to first, because each rewrite changes the node count
        // and would shift every later index.
        for (auto it = finder.positions.rbegin(); it != finder.positions.rend(); ++it) Rewrite(n, *it);
        // Children are handled after this level's names are noted, and each inner level adds its
        // own names to the same scope.
        for (SqlNode& child : n)
            if (child.group) Level(child.children);
    }

    void Read(const SqlNodes& n)
    {
        PositionFinder finder(n);
        finder.Run();
        Note(n, finder);
        for (const SqlNode& child : n)
            if (child.group) Read(child.children);
    }

private:
    void Note(const SqlNodes& n, const PositionFinder& finder)
    {
        for (size_t a : finder.subqueryAliases) scope_.qualifiers.insert(NameOf(n[a]));
        for (const Position& p : finder.positions) {
            if (p.alias != kNone) scope_.qualifiers.insert(NameOf(n[p.alias]));
            // Aliased references, non-FROM roles, DUAL and WITH names add no table name here. An
            // unaliased FROM SCH.EMP adds EMP as a qualifier and maps its stored name to EMP.
            if (p.alias != kNone || (p.role != Role::FromItem && p.role != Role::DmlTarget) || IsDual(p) ||
                IsSubqueryName(p))
                continue;
            scope_.qualifiers.insert(p.chain.parts.back());
            scope_.unaliasedTables[ObjectOf(p.chain)] = p.chain.parts.back();
        }
    }

    static bool IsDual(const Position& p)
    {
        // Only an unquoted DUAL in a FROM list qualifies; a quoted one, or DUAL as a DML target,
        // is handled as an ordinary table.
        return p.chain.parts.size() == 1 && !p.chain.quoted[0] && p.chain.parts[0] == "DUAL" && p.role == Role::FromItem;
    }
    bool IsSubqueryName(const Position& p) const
    {
        // Only one-part names can be WITH subqueries, so a schema-qualified name is always a
        // table.
        return p.chain.parts.size() == 1 && scope_.subqueryNames.count(p.chain.parts[0]);
    }

    void Rewrite(SqlNodes& n, const Position& p)
    {
        const auto& parts = p.chain.parts;
        // AS goes in at the alias index before the chain is replaced; the chain lies earlier, so
        // its indexes stay valid.
        if (p.alias != kNone && p.role == Role::DmlTarget && !p.aliasHasAs) {
            n.insert(n.begin() + static_cast<std::ptrdiff_t>(p.alias), {SqlNode::Word("AS"), SqlNode::Space()});
        }
        if (IsDual(p)) {
            SqlNodes replacement = DualSubquery();
            // Without an alias, the subquery is named DUAL so columns qualified with DUAL still
            // resolve.
            if (p.alias == kNone) {
                replacement.push_back(SqlNode::Space());
                replacement.push_back(SqlNode::Word("DUAL"));
            }
            return Replace(n, p.chain, std::move(replacement));
        }
        if (IsSubqueryName(p)) return;
        SqlNodes replacement{SqlNode::QuotedIdentifier(ObjectOf(p.chain))};
        // An unaliased FROM item or DML target gets its written table name back as alias, after AS
        // for a DML target, so columns qualified by it still resolve after the rename.
        if ((p.role == Role::FromItem || p.role == Role::DmlTarget) && p.alias == kNone) {
            const std::string& table = parts.back();
            replacement.push_back(SqlNode::Space());
            if (p.role == Role::DmlTarget) {
                replacement.push_back(SqlNode::Word("AS"));
                replacement.push_back(SqlNode::Space());
            }
            // The alias keeps the quoting the name was written with.
            replacement.push_back(p.chain.quoted.back() ? SqlNode::QuotedIdentifier(table) : SqlNode::Word(table));
        }
        Replace(n, p.chain, std::move(replacement));
    }

    static std::string ObjectOf(const NameChain& chain)
    {
        const auto& parts = chain.parts;
        // A bare name is taken from the default schema.
        if (parts.size() == 1) return KorvaSchemas::TableName(KorvaSchemas::kDefaultSchema, parts[0]);
        std::string written = parts[0];
        for (size_t i = 1; i < parts.size(); ++i) written += "." + parts[i];
        // The written name is built first so the refusal of three or more parts can quote it.
        if (parts.size() > 2) throw EDatabaseError("ORA-00942: table or view does not exist: " + written);
        KorvaSchemas::RequireSchema(parts[0], written);
        return KorvaSchemas::TableName(parts[0], parts[1]);
    }

    static void Replace(SqlNodes& n, const NameChain& chain, SqlNodes replacement)
    {
        const auto begin = n.begin() + static_cast<std::ptrdiff_t>(chain.begin);
        n.erase(begin, n.begin() + static_cast<std::ptrdiff_t>(chain.end));
        n.insert(n.begin() + static_cast<std::ptrdiff_t>(chain.begin), std::make_move_iterator(replacement.begin()),
                 std::make_move_iterator(replacement.end()));
    }

    TableScope& scope_;
};

// Names of WITH subqueries: WITH name [(columns)] AS (...) [, name AS (...)]...
void CollectSubqueryNames(const SqlNodes& n, TableScope& scope)
{
    // Only a statement starting with WITH has subquery names. Reading stops at the first item that
    // does not fit name [(columns)] AS (...) followed by a comma, keeping the names read so far,
    // the last one included.
    size_t i = NextSignificant(n, 0);
    if (i >= n.size() || !n[i].IsWord("WITH")) return;
    for (i = NextSignificant(n, i + 1); i < n.size() && n[i].IsName();) {
        scope.subqueryNames.insert(NameOf(n[i]));
        size_t j = NextSignificant(n, i + 1);
        if (j < n.size() && n[j].group) j = NextSignificant(n, j + 1);
        if (j >= n.size() || !n[j].IsWord("AS")) return;
        j = NextSignificant(n, j + 1);
        if (j >= n.size() || !n[j].group) return;
        j = NextSignificant(n, j + 1);
        if (j >= n.size() || !n[j].IsSymbol(",")) return;
        i = NextSignificant(n, j + 1);
    }
}

}  // namespace

TableScope TableReferences::Apply(SqlNodes& nodes)
{
    TableScope scope;
    // WITH names are collected first, so the rewrite leaves references to them alone.
    CollectSubqueryNames(nodes, scope);
    TableRewriter(scope).Level(nodes);
    return scope;
}

TableScope TableReferences::Collect(const SqlNodes& nodes)
{
    TableScope scope;
    CollectSubqueryNames(nodes, scope);
    TableRewriter(scope).Read(nodes);
    return scope;
}

}  // namespace oracle_bridge
