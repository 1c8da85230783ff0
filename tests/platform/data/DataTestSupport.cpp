/*
 * Builds the fixture that the data tests share. It makes a private temporary folder and a WAL-mode
 * SQLite file inside it, with the PACOTE and BIG tables, the system objects and the test user's
 * password. It then makes a TDatabase that points at that file. RawExec and RawValue open and
 * close their own sqlite3 connection on every call, so checks see the file as another connection
 * would, apart from the TDatabase under test.
 */
#include "DataTestSupport.h"

#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/SystemObjects.h"
#include "platform/data/sqlite/UserStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

TempDir::TempDir()
{
    // mkdtemp rewrites the trailing XXXXXX in place, so after the call pattern holds the name of
    // the folder it created.
    std::string pattern = (std::filesystem::temp_directory_path() / "korva-data-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // A test may chmod the folder or its files, so owner permissions come back first; otherwise
    // remove_all could fail. The error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
}

namespace {

struct Raw {
    // Opens the connection on construction and closes it on destruction, so each helper releases
    // its connection even when it throws. The 2000 ms busy timeout lets raw checks wait out the
    // TDatabase's locks instead of failing at once.
    explicit Raw(const std::string& file)
    {
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + file);
        sqlite3_busy_timeout(db, 2000);
    }
    ~Raw() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

}  // namespace

void RawExec(const std::string& file, const std::string& sql)
{
    Raw raw(file);
    char* error = nullptr;
    // sqlite3_exec runs every statement in sql in turn. On failure it fills error with a message
    // that must be released with sqlite3_free, so it is copied first; "?" stands in when no
    // message came back.
    if (sqlite3_exec(raw.db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

std::string RawValue(const std::string& file, const std::string& sql)
{
    Raw raw(file);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(raw.db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(raw.db));
    std::string value;
    // Only the first row's first column is read, so no row or a NULL value gives "".
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
        value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return value;
}

void AddTestLogin(TDatabase& db)
{
    db.Params().Add("USER NAME=abc");
    db.Params().Add("PASSWORD=abc-test-password");
}

void DataTest::SetUp()
{
    file_ = dir_.File("test.db");
    RawExec(file_,
            "PRAGMA journal_mode=WAL;"
            "CREATE TABLE PACOTE (ID NUMBER PRIMARY KEY, DESCRICAO VARCHAR2(100) NOT NULL, CRIADO DATE, ARQUIVO CLOB,"
            " LOGO BLOB);"
            "INSERT INTO PACOTE (ID, DESCRICAO) VALUES (1, 'UM'), (2, 'DOIS'), (3, 'TRES');"
            "CREATE TABLE BIG (ID NUMBER, NOME VARCHAR2(40));");
    {
        // The inner block closes this connection before the TDatabase is created, so the fixture
        // holds no open connection of its own.
        Raw raw(file_);
        oracle_bridge::SystemObjects::Create(raw.db);
        oracle_bridge::UserStore::SetUserPassword(raw.db, "abc", "abc-test-password");
    }
    db_ = std::make_unique<TDatabase>("Data_Base");
    db_->Params().Add("SERVER NAME=" + file_);
    AddTestLogin(*db_);
    // The lock test measures this 200 ms wait.
    db_->Params().Add("BUSY TIMEOUT=200");
}

void DataTest::TearDown()
{
    db_.reset();
}

void DataTest::FillBig(int rows)
{
    // The anchor SELECT 1 always runs, so at least one row is inserted. For example, rows 3 gives
    // (1,'N1'), (2,'N2') and (3,'N3').
    RawExec(file_, "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < " + std::to_string(rows) +
                       ") INSERT INTO BIG SELECT X, 'N' || X FROM C;");
}

std::int64_t DataTest::Count(const std::string& table) const
{
    // COUNT(*) always returns one row, so stoll gets digits. The table name is pasted into the SQL
    // as given.
    return std::stoll(RawValue(file_, "SELECT COUNT(*) FROM " + table));
}
