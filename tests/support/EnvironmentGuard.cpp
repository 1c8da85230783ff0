/*
 * Saves the variable's value or its absence when made, and restores exactly that when destroyed,
 * whatever Set and Remove did in between.
 */
#include "support/EnvironmentGuard.h"

#include <cstdlib>
#include <utility>

EnvironmentGuard::EnvironmentGuard(std::string name) : name_(std::move(name))
{
    // A variable set to "" counts as set, not absent.
    if (const char* value = std::getenv(name_.c_str()))
        saved_ = value;
}

EnvironmentGuard::EnvironmentGuard(std::string name, const std::string& value) : EnvironmentGuard(std::move(name))
{
    Set(value);
}

EnvironmentGuard::~EnvironmentGuard()
{
    if (saved_)
        setenv(name_.c_str(), saved_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

void EnvironmentGuard::Set(const std::string& value)
{
    setenv(name_.c_str(), value.c_str(), 1);
}

void EnvironmentGuard::Remove()
{
    unsetenv(name_.c_str());
}
