#pragma once

#include <map>
#include <set>
#include <string>

namespace oracle_bridge {

// What the table references of one statement make visible to its expressions.
struct TableScope {
    // Names that qualify columns: table aliases, and the table name of an unaliased table.
    std::set<std::string> qualifiers;
    // The SQLite table of each table named without an alias, with the qualifier that stands for it.
    std::map<std::string, std::string> unaliasedTables;
    // Names of the statement's WITH subqueries.
    std::set<std::string> subqueryNames;
};

}  // namespace oracle_bridge
