#pragma once

#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/BridgeExecutor.h"
#include "platform/data/sqlite/OracleBridge.h"
#include "platform/data/sqlite/SystemObjects.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// A fresh SQLite file in its own temporary folder, set up as the bridge sets a connection up,
// with the bridge's own objects created. Extra connections to the same file see the same data
// in sessions of their own. The folder goes when the object does.
class BridgeTestDatabase {
public:
    BridgeTestDatabase()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korva-bridge-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        path_ = folder_ + "/korva.db";
        db_ = Open();
        oracle_bridge::SystemObjects::Create(db_);
    }
    ~BridgeTestDatabase()
    {
        sqlite3_close_v2(db_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    BridgeTestDatabase(const BridgeTestDatabase&) = delete;
    BridgeTestDatabase& operator=(const BridgeTestDatabase&) = delete;

    sqlite3* Db() const { return db_; }
    const std::string& Path() const { return path_; }

    // A second connection to the file, set up likewise; the caller closes it.
    sqlite3* Open() const
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path_);
        oracle_bridge::SetUpConnection(db);
        return db;
    }

    oracle_bridge::BridgeExecutor::Result Run(const std::string& sql, const oracle_bridge::BridgeExecutor::Params& p = {}) const
    {
        return oracle_bridge::BridgeExecutor::Run(db_, sql, p);
    }
    // The first column of the first row, or Null without rows.
    Variant Value(const std::string& sql, const oracle_bridge::BridgeExecutor::Params& p = {}) const
    {
        const auto r = Run(sql, p);
        return r.rows.empty() ? Variant() : r.rows.front().front();
    }
    std::string Text(const std::string& sql, const oracle_bridge::BridgeExecutor::Params& p = {}) const
    {
        return Value(sql, p).AsString();
    }
    void Script(const std::string& script) const { oracle_bridge::BridgeExecutor::RunScript(db_, script); }

private:
    std::string folder_, path_;
    sqlite3* db_ = nullptr;
};

// The message of the EDatabaseError that `f` raises, or "" when it raises none.
template <class F>
std::string ErrorOf(F&& f)
{
    try {
        f();
    } catch (const EDatabaseError& e) {
        return e.what();
    }
    return {};
}
