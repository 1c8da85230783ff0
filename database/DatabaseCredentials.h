#pragma once

#include <string>

// The logins a new KORVA database is created with: its user and the password-protected role
// the modules enable. Read from a settings file of NAME=VALUE lines ('#' starts a comment):
// USER NAME, PASSWORD, ROLE NAME, ROLE PASSWORD.
struct DatabaseCredentials {
    std::string user;
    std::string password;
    std::string role;
    std::string rolePassword;

    // Raises EInOutError naming the file when it cannot be read, or a key is missing.
    static DatabaseCredentials FromSettingsFile(const std::string& path);
    // The shipped settings file: $KORVA_DB_SETTINGS when set, else database/korva-db.conf.
    static std::string ShippedSettingsFile();
    static DatabaseCredentials Shipped();
};
