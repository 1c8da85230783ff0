#pragma once

#include "platform/data/TDatabase.h"

#include <string>

// A stand-in database file for one benchmark run, in a temporary folder removed at the end: the
// system objects and a login of its own, and a TDatabase of the given name whose parameters log
// on to it. `setUp` is SQL run on the file first (tables and their rows).
class BenchDatabase {
public:
    BenchDatabase(const std::string& databaseName, const std::string& setUp);
    ~BenchDatabase();
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    const std::string& File() const { return file_; }
    TDatabase& Database() { return database_; }

private:
    std::string folder_;
    std::string file_;
    TDatabase database_;
};
