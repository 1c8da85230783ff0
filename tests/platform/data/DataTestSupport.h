#pragma once

#include "platform/core/Exceptions.h"
#include "platform/data/TDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Runs SQL on a database file through a connection of its own, outside the data layer.
void RawExec(const std::string& file, const std::string& sql);
// The first column of the first row of `sql`, read the same way, as text ("" for none).
std::string RawValue(const std::string& file, const std::string& sql);

// The login of the test databases' user (created by DataTest), added to a parameter list.
void AddTestLogin(TDatabase& db);

// A database file with the test tables, and a TDatabase "Data_Base" whose own connection
// opens it. PACOTE holds three rows (ids 1, 2, 3, descriptions "UM", "DOIS", "TRES").
class DataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fills BIG with `rows` rows (ID 1 to rows, NOME "N<id>").
    void FillBig(int rows);
    std::string Value(const std::string& sql) const { return RawValue(file_, sql); }
    std::int64_t Count(const std::string& table) const;

    TempDir dir_;
    std::string file_;
    std::unique_ptr<TDatabase> db_;
};

// Whether `action` raises EDatabaseError with a message holding `part`:
// EXPECT_TRUE(RaisesDbError([&] { q.Open(); }, "no such table")).
template <class Action>
::testing::AssertionResult RaisesDbError(Action&& action, const std::string& part)
{
    try {
        action();
    } catch (const EDatabaseError& e) {
        if (std::string(e.what()).find(part) != std::string::npos) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "message \"" << e.what() << "\" lacks \"" << part << "\"";
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "not an EDatabaseError: " << e.what();
    }
    return ::testing::AssertionFailure() << "nothing was raised";
}
