#pragma once

#include <optional>
#include <string>
#include <string_view>

// Environment variables of the process, looked up as Windows does: a variable of exactly this
// name first, else the first whose name differs only in the case of a to z ("ClientName"
// finds CLIENTNAME). Calls of these functions are serialised among themselves.

// The value, or the empty text when no such variable is set.
std::string GetEnvironmentVariable(std::string_view name);
// The value, or nothing when no such variable is set (an empty value is a value).
std::optional<std::string> FindEnvironmentVariable(std::string_view name);

// Raise EInvalidOperation for an empty name or one holding '=' or a NUL.
void SetEnvironmentVariable(std::string_view name, std::string_view value);
void RemoveEnvironmentVariable(std::string_view name);
