#pragma once

#include <optional>
#include <string>

// One environment variable of the process, changed for the guard's lifetime: when the guard
// goes (a failed assertion included) the variable is put back as the guard found it, its
// value or its absence. Names are exact (POSIX), unlike the platform's lookup.
class EnvironmentGuard {
public:
    // Keeps the variable as it is until Set or Remove.
    explicit EnvironmentGuard(std::string name);
    // Sets it at once.
    EnvironmentGuard(std::string name, const std::string& value);
    ~EnvironmentGuard();
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    void Set(const std::string& value);
    void Remove();

private:
    std::string name_;
    std::optional<std::string> saved_;
};
