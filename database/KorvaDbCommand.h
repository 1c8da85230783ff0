#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The korva-db tool:
//   korva-db init FILE [--settings SETTINGS]
//   korva-db demo FILE [--scale N] [--settings SETTINGS]     (creates FILE first when missing)
//   korva-db sql FILE STATEMENT... [--param NAME=VALUE]... [--tsv] [--settings SETTINGS]
//   korva-db clock FILE DAYS                                 (the server clock's offset)
// `sql` runs the statements in order on one connection through the data layer, logged on
// with the settings' user, and prints every result: a table of the rows, or the number of
// rows changed. --tsv prints each result as a header line of column names and then the rows,
// tab-separated, NULL as nothing (a tab, line end or backslash inside a value as \t, \n, \r,
// \\). A parameter value that reads as a number binds as a number, any other as a text.
// Failures print the database's message on the error stream and give status 1; a command
// line it cannot read gives the usage and status 2.
class KorvaDbCommand {
public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
