/*
 * Reads login settings from a NAME=VALUE file and decides which file to read. Shipped joins the
 * two halves: ShippedSettingsFile picks the file, preferring a non-empty KORVA_DB_SETTINGS
 * variable over the built-in path, and FromSettingsFile reads it.
 */
#include "database/DatabaseCredentials.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"

#include <cstdlib>
#include <fstream>
#include <map>

DatabaseCredentials DatabaseCredentials::FromSettingsFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw EInOutError("Cannot read the database settings file '" + path + "'");
    std::map<std::string, std::string> values;
    std::string line;
    while (std::getline(in, line)) {
        const std::string trimmed = Trim(line);
        const size_t eq = trimmed.find('=');
        if (trimmed.empty() || trimmed[0] == '#' || eq == std::string::npos) continue;
        // Keys are trimmed and upper-cased, so "user name = x" is found as USER NAME; when a key
        // is repeated, the last line wins.
        values[UpperCase(Trim(trimmed.substr(0, eq)))] = Trim(trimmed.substr(eq + 1));
    }
    auto take = [&](const char* key) {
        const auto it = values.find(key);
        // A key that is present but has an empty value counts as missing and raises the same
        // error.
        if (it == values.end() || it->second.empty())
            throw EInOutError("The database settings file '" + path + "' has no " + key);
        return it->second;
    };
    return {take("USER NAME"), take("PASSWORD"), take("ROLE NAME"), take("ROLE PASSWORD")};
}

std::string DatabaseCredentials::ShippedSettingsFile()
{
    const char* env = std::getenv("KORVA_DB_SETTINGS");
    if (env && *env) return env;
    return KORVA_DB_SETTINGS_FILE;
}

DatabaseCredentials DatabaseCredentials::Shipped() { return FromSettingsFile(ShippedSettingsFile()); }
