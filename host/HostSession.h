#pragma once

#include "platform/data/HostHandle.h"
#include "platform/data/TDatabase.h"
#include "session/LibrarySettings.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The host program's own database session: it logs on to the database file (the password and
// the role password from a settings file, never from the command line), enables the role,
// the session settings and the company as the KORVA host does, and hands the connection to
// the plug-ins as a host handle, writing the session rows before each hand-over.
class HostSession {
public:
    using Rows = std::vector<std::pair<std::string, std::string>>;

    // Raises the database's error when the file cannot be opened or the logon fails.
    HostSession(const std::string& databaseFile, const std::string& user, LibrarySettings settings);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // The session rows: "LANGUAGE", "DEFAULT COMPANY", "SERVER NAME" and "USER NAME", with
    // each override replacing the value of its name (or added after them). Never a password.
    static Rows SessionRows(const std::string& databaseFile, const std::string& user, const Rows& overrides);

    // Enables the role KORVA_USER, runs the session settings and makes the company current.
    void SetUpSession(double company);
    // Replaces the "*BDE*" rows of KORVA.KORVA_SESSION with these, numbered in order.
    void WriteSessionRows(const Rows& rows);
    // The handle of this session's connection; it stays valid as long as the session.
    void* Handle();
    TDatabase& Database() { return database_; }

    // The "DEFAULT COMPANY" of the rows as a number; 1 when absent or not a number.
    static double CompanyOf(const Rows& rows);

private:
    LibrarySettings settings_;
    TDatabase database_;
    KorvaHostHandle* handle_ = nullptr;
};
