#pragma once

#include "database/KorvaDatabase.h"
#include "platform/core/Exceptions.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using QueryParams = std::vector<std::pair<std::string, Variant>>;

// A demo database (scale 1) in a temporary folder, and the TDatabase "Data_Base" logged on to
// it with the shipped login, as the modules' data module would be.
class DemoDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korva-db-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = folder_ + "/korva.db";
        KorvaDatabase::CreateDemo(file_);
        const DatabaseCredentials login = DatabaseCredentials::Shipped();
        db_ = std::make_unique<TDatabase>("Data_Base");
        db_->Params().Add("SERVER NAME=" + file_);
        db_->Params().Add("USER NAME=" + login.user);
        db_->Params().Add("PASSWORD=" + login.password);
    }
    void TearDown() override
    {
        db_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // The statement as lines (sent joined by CR LF, as a query sends them), with parameters.
    static void Prepare(TQuery& q, const std::vector<std::string>& lines, const QueryParams& params)
    {
        for (const std::string& l : lines) q.SQL().Add(l);
        for (const auto& [name, value] : params) q.ParamByName(name).SetValue(value);
    }

    // The result as text: a header line of column names, then one line per row, values
    // separated by '|', NULL as nothing, a blob as <n bytes>.
    std::string Rows(const std::vector<std::string>& lines, const QueryParams& params = {})
    {
        TQuery q("Data_Base");
        Prepare(q, lines, params);
        q.Open();
        std::string out;
        for (int c = 0; c < q.FieldCount(); ++c) out += (c ? "|" : "") + q.Fields(c).FieldName();
        out += "\n";
        for (q.First(); !q.Eof(); q.Next()) {
            for (int c = 0; c < q.FieldCount(); ++c) {
                const Variant v = q.Fields(c).Value();
                out += c ? "|" : "";
                out += v.Type() == VarType::Bytes ? "<" + std::to_string(v.AsBytes().size()) + " bytes>" : v.AsString();
            }
            out += "\n";
        }
        return out;
    }

    std::int64_t Exec(const std::vector<std::string>& lines, const QueryParams& params = {})
    {
        TQuery q("Data_Base");
        Prepare(q, lines, params);
        q.ExecSQL();
        return q.RowsAffected();
    }

    // The first value of a one-line query.
    Variant Value(const std::string& sql, const QueryParams& params = {})
    {
        TQuery q("Data_Base");
        Prepare(q, {sql}, params);
        q.Open();
        return q.Eof() ? Variant() : q.Fields(0).Value();
    }

    std::string folder_, file_;
    std::unique_ptr<TDatabase> db_;
};

// The message of the EDatabaseError that `f` raises, or "" when it raises none.
template <class F>
std::string DbErrorOf(F&& f)
{
    try {
        f();
    } catch (const EDatabaseError& e) {
        return e.what();
    }
    return {};
}
