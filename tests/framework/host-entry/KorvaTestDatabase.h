#pragma once

#include "platform/core/Variant.h"

#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

// A small KORVA database in a temporary folder, with what the host entry protocol and the
// server query routines use: the session table, the company table (companies with and
// without a logo), the company package, the session-settings routine, a sequence, the user
// KORVA and the role KORVA_USER with test passwords, and the settings file a plug-in reads
// for it. The routines write what they do into KORVA.LOG_SESSAO (session id, event, value),
// so a test sees which session ran which step. The folder goes with the object.
class KorvaTestDatabase {
public:
    static constexpr const char* kUser = "KORVA";
    static constexpr const char* kPassword = "senhaTeste31";
    static constexpr const char* kRolePassword = "PapelTeste2718";

    KorvaTestDatabase();
    ~KorvaTestDatabase();
    KorvaTestDatabase(const KorvaTestDatabase&) = delete;
    KorvaTestDatabase& operator=(const KorvaTestDatabase&) = delete;

    const std::string& Folder() const { return folder_; }
    const std::string& Path() const { return path_; }
    // settings.conf in the folder: SERVER NAME, USER NAME, PASSWORD, ROLE PASSWORD of this
    // database, with the given lines replacing or adding names.
    std::string WriteSettings(const std::vector<std::pair<std::string, std::string>>& changes = {}) const;

    // Runs statements through the bridge on a connection of the fixture's own.
    void Run(const std::string& sql, const std::vector<std::pair<std::string, Variant>>& params = {}) const;
    std::vector<std::vector<Variant>> Rows(const std::string& sql) const;
    Variant Value(const std::string& sql) const;

    // The server clock runs this many days ahead of the local one.
    void SetClockOffset(double days) const;
    // Rows of KORVA.KORVA_SESSION: name, c_value, n_value.
    void AddSessionRow(const std::string& name, const Variant& value, double order) const;
    int SessionRowCount() const;
    // "EVENT=VALUE" entries of the log, in order.
    std::vector<std::string> Log() const;

private:
    void CreateObjects() const;

    std::string folder_, path_;
    sqlite3* db_ = nullptr;
};
