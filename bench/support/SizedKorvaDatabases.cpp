/*
 * Keeps one database file per row count inside a temporary folder made at construction. File
 * builds a file on the first request for a count: it creates the schema, runs the SQL that fill_
 * returns for that count, and stores the path in files_. Later calls for the same count return the
 * stored path and build nothing. LogOn points a TDatabase at that file with the shipped login. The
 * destructor removes the folder together with every file made in it.
 */
#include "SizedKorvaDatabases.h"

#include "database/DatabaseCredentials.h"
#include "database/KorvaDatabase.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

SizedKorvaDatabases::SizedKorvaDatabases(const std::string& name, std::function<std::string(int)> fill)
    : fill_(std::move(fill))
{
    std::string pattern = (std::filesystem::temp_directory_path() / ("korva-" + name + "-bench-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
}

SizedKorvaDatabases::~SizedKorvaDatabases()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

const std::string& SizedKorvaDatabases::File(int rows)
{
    // A cached count returns at once; handing out a reference into the map is sound because
    // std::map entries keep their address when other counts are inserted later.
    if (auto found = files_.find(rows); found != files_.end()) return found->second;
    const std::string file = folder_ + "/korva-" + std::to_string(rows) + ".db";
    KorvaDatabase::Create(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const std::string fill = fill_(rows);
    char* error = nullptr;
    if (sqlite3_exec(db, fill.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        sqlite3_close(db);
        throw std::runtime_error(message);
    }
    sqlite3_close(db);
    return files_[rows] = file;
}

void SizedKorvaDatabases::LogOn(TDatabase& database, int rows)
{
    const DatabaseCredentials login = DatabaseCredentials::Shipped();
    database.Params().Add("SERVER NAME=" + File(rows));
    database.Params().Add("USER NAME=" + login.user);
    database.Params().Add("PASSWORD=" + login.password);
}
