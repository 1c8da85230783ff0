#pragma once

#include "platform/data/TDatabase.h"

#include <functional>
#include <map>
#include <string>

// KORVA databases (the system's schema and shipped login) by row count, for benchmarks over
// tables of several sizes: each is made on first use, with the SQL that `fill` gives for its row
// count run on it, in a temporary folder removed at the end of the run.
class SizedKorvaDatabases {
public:
    SizedKorvaDatabases(const std::string& name, std::function<std::string(int rows)> fill);
    ~SizedKorvaDatabases();
    SizedKorvaDatabases(const SizedKorvaDatabases&) = delete;
    SizedKorvaDatabases& operator=(const SizedKorvaDatabases&) = delete;

    const std::string& File(int rows);
    // Sets the parameters of `database` to log on to the database of `rows` rows.
    void LogOn(TDatabase& database, int rows);

private:
    std::function<std::string(int)> fill_;
    std::string folder_;
    std::map<int, std::string> files_;
};
