/*
 * Turns CREATE GLOBAL TEMPORARY TABLE into SQLite statements that keep rows per session.
 * IsTemporaryTable recognises the statement by its first four significant words. Translate must
 * only follow a true result, since it reads the fifth significant node unchecked. It resolves the
 * table name through KorvaSchemas, folds the column definitions and extracts the column names.
 * From these it builds a base table tagged by session, a view filtering on the current session,
 * and INSTEAD OF triggers writing through that view.
 */
#include "platform/data/sqlite/TemporaryTableStatement.h"

#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/IdentifierFolding.h"
#include "platform/data/sqlite/KorvaSchemas.h"

namespace oracle_bridge {
namespace {

std::string Quoted(const std::string& name) { return SqlNode::QuotedIdentifier(name).token.text; }

// Takes the leading name of each comma-separated definition as a column, skipping table
// constraints and pieces that do not start with a name; for (ID NUMBER, NAME VARCHAR2(10), PRIMARY
// KEY (ID)) it returns ID and NAME.
std::vector<std::string> ColumnNames(const SqlNodes& columns)
{
    std::vector<std::string> names;
    for (auto [a, b] : SplitAtCommas(columns, 0, columns.size())) {
        const size_t first = NextSignificant(columns, a);
        if (first >= b || !columns[first].IsName()) continue;
        if (columns[first].IsAnyWord({"CONSTRAINT", "PRIMARY", "FOREIGN", "UNIQUE", "CHECK"})) continue;
        names.push_back(NameOf(columns[first]));
    }
    if (names.empty()) throw EDatabaseError("ORA-00904: a temporary table needs at least one column");
    return names;
}

std::string Join(const std::vector<std::string>& items, const std::string& prefix, const std::string& separator)
{
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? separator : "") + prefix + Quoted(items[i]);
    return out;
}

// WHERE clause locating, within the current session, the stored row that a trigger's OLD row came
// from; IS rather than = treats two NULLs as equal, so rows with NULL columns are still found.
std::string Matching(const std::vector<std::string>& names, const std::string& base)
{
    std::string out = "KORVA$SESSION = KORVA$SESSION_ID()";
    for (const std::string& c : names) out += " AND " + base + "." + Quoted(c) + " IS OLD." + Quoted(c);
    return out;
}

}  // namespace

bool TemporaryTableStatement::IsTemporaryTable(const SqlNodes& n)
{
    const std::vector<size_t> sig = SignificantIndexes(n);
    return sig.size() > 4 && n[sig[0]].IsWord("CREATE") && n[sig[1]].IsWord("GLOBAL") && n[sig[2]].IsWord("TEMPORARY") &&
           n[sig[3]].IsWord("TABLE");
}

std::vector<std::string> TemporaryTableStatement::Translate(const SqlNodes& n)
{
    const std::vector<size_t> sig = SignificantIndexes(n);
    if (!n[sig[4]].IsName()) throw EDatabaseError("ORA-00903: invalid table name");
    const NameChain chain = ReadChain(n, sig[4]);
    const size_t columnsAt = NextSignificant(n, chain.end);
    // The column list must be a parenthesised group directly after the table name.
    if (columnsAt >= n.size() || !n[columnsAt].group) throw EDatabaseError("ORA-00906: missing left parenthesis");
    std::string view;
    // An unqualified name belongs to the default schema; a two-part name must name a known schema,
    // else RequireSchema raises.
    if (chain.parts.size() == 1) view = KorvaSchemas::TableName(KorvaSchemas::kDefaultSchema, chain.parts[0]);
    else if (chain.parts.size() == 2) {
        KorvaSchemas::RequireSchema(chain.parts[0], chain.parts[0] + "." + chain.parts[1]);
        view = KorvaSchemas::TableName(chain.parts[0], chain.parts[1]);
    } else {
        throw EDatabaseError("ORA-00903: invalid table name");
    }
    SqlNodes columns = n[columnsAt].children;
    IdentifierFolding::Apply(columns);
    const std::vector<std::string> names = ColumnNames(columns);
    const std::string base = Quoted("korva$temp$" + view);
    const std::string v = Quoted(view);
    // Common prefix of the index and trigger names, each completed with its own suffix.
    const std::string trigger = "korva$temp$" + view + "$";
    std::string set;
    for (size_t i = 0; i < names.size(); ++i) set += (i ? ", " : "") + Quoted(names[i]) + " = NEW." + Quoted(names[i]);
    // The order is required: the index needs the base table, and the triggers need the view.
    return {
        "CREATE TABLE " + base + " (KORVA$SESSION INTEGER NOT NULL, " + PrintSql(columns) + ")",
        "CREATE INDEX " + Quoted(trigger + "session") + " ON " + base + " (KORVA$SESSION)",
        "CREATE VIEW " + v + " AS SELECT " + Join(names, "", ", ") + " FROM " + base +
            " WHERE KORVA$SESSION = KORVA$SESSION_ID()",
        "CREATE TRIGGER " + Quoted(trigger + "insert") + " INSTEAD OF INSERT ON " + v + " BEGIN INSERT INTO " + base +
            " (KORVA$SESSION, " + Join(names, "", ", ") + ") VALUES (KORVA$SESSION_ID(), " + Join(names, "NEW.", ", ") +
            "); END",
        "CREATE TRIGGER " + Quoted(trigger + "delete") + " INSTEAD OF DELETE ON " + v + " BEGIN DELETE FROM " + base +
            " WHERE " + Matching(names, base) + "; END",
        "CREATE TRIGGER " + Quoted(trigger + "update") + " INSTEAD OF UPDATE ON " + v + " BEGIN UPDATE " + base +
            " SET " + set + " WHERE " + Matching(names, base) + "; END",
    };
}

}  // namespace oracle_bridge
