/*
 * Parses nothing itself: it takes a statement already split into a bracket tree, runs each rewrite
 * over that tree in a fixed order, and prints the result back to SQL text. The rewrites share the
 * one tree, so each sees the changes of those before it, and the table scope built by
 * TableReferences::Apply is handed on to NameReferences.
 */
#include "platform/data/sqlite/SqlStatement.h"

#include "platform/data/sqlite/DateColumnInference.h"
#include "platform/data/sqlite/DateLiterals.h"
#include "platform/data/sqlite/DeleteWithoutFrom.h"
#include "platform/data/sqlite/DivisorCheck.h"
#include "platform/data/sqlite/EmptyStringLiteral.h"
#include "platform/data/sqlite/IdentifierFolding.h"
#include "platform/data/sqlite/NameReferences.h"
#include "platform/data/sqlite/OperatorSpelling.h"
#include "platform/data/sqlite/ResultColumnNames.h"
#include "platform/data/sqlite/TableReferences.h"

namespace oracle_bridge {

SqlStatement::Result SqlStatement::Translate(SqlNodes nodes, bool nameResults)
{
    Result result;
    if (nameResults) {
        // Collect reads the table references before Apply rewrites them, so result names and date
        // columns come from the names as the caller wrote them.
        ResultColumnNames::Apply(nodes, TableReferences::Collect(nodes));
        result.dateColumns = DateColumnInference::Infer(nodes);
    }
    DeleteWithoutFrom::Apply(nodes);
    const TableScope scope = TableReferences::Apply(nodes);
    NameReferences::Apply(nodes, scope);
    DateLiterals::Apply(nodes);
    EmptyStringLiteral::Apply(nodes);
    OperatorSpelling::Apply(nodes);
    // A definition keeps its divisions as written: a stored view or default is read by plain
    // SQLite too, which has no KORVA$DIVISOR.
    const size_t verb = NextSignificant(nodes, 0);
    // An empty statement (verb equal to nodes.size()) still gets the divisor check; only one whose
    // first significant word is CREATE skips it.
    if (verb >= nodes.size() || !nodes[verb].IsWord("CREATE")) DivisorCheck::Apply(nodes);
    IdentifierFolding::Apply(nodes);
    result.sql = PrintSql(nodes);
    return result;
}

}  // namespace oracle_bridge
