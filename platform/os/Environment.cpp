/*
 * Reads and changes the process environment under one process-wide mutex, so these functions never
 * run getenv, setenv or unsetenv at the same time as each other. A lookup tries the exact name
 * with getenv first, then walks environ for the first entry whose name matches through SameText.
 * The writers reject a bad name through CheckedName before they take the lock.
 */
#include "platform/os/Environment.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"

#include <unistd.h>  // environ
#include <cstdlib>
#include <mutex>

namespace {

std::mutex& EnvironmentMutex()
{
    static std::mutex m;
    return m;
}

std::string CheckedName(std::string_view name)
{
    if (name.empty() || name.find('=') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        throw EInvalidOperation("Invalid environment variable name: '" + std::string(name) + "'");
    }
    return std::string(name);
}

}  // namespace

std::optional<std::string> FindEnvironmentVariable(std::string_view name)
{
    // An empty name or one holding '=' can name no entry, so it finds nothing instead of raising
    // as the setters do.
    if (name.empty() || name.find('=') != std::string_view::npos) return std::nullopt;
    const std::lock_guard lock(EnvironmentMutex());
    const std::string key(name);
    if (const char* exact = std::getenv(key.c_str())) return std::string(exact);
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const size_t eq = text.find('=');
        // The name is the text before the entry's first '='; for "CLIENTNAME=PC1" and the name
        // "ClientName" the value is "PC1".
        if (eq != std::string_view::npos && SameText(text.substr(0, eq), name)) return std::string(text.substr(eq + 1));
    }
    return std::nullopt;
}

std::string GetEnvironmentVariable(std::string_view name)
{
    return FindEnvironmentVariable(name).value_or(std::string());
}

void SetEnvironmentVariable(std::string_view name, std::string_view value)
{
    const std::string key = CheckedName(name);
    if (value.find('\0') != std::string_view::npos) {
        throw EInvalidOperation("Invalid value for the environment variable " + key);
    }
    const std::lock_guard lock(EnvironmentMutex());
    if (setenv(key.c_str(), std::string(value).c_str(), 1) != 0) {
        throw EInvalidOperation("The environment variable " + key + " cannot be set");
    }
}

void RemoveEnvironmentVariable(std::string_view name)
{
    const std::string key = CheckedName(name);
    const std::lock_guard lock(EnvironmentMutex());
    unsetenv(key.c_str());
}
