#pragma once

#include <cstdint>
#include <string>

// The computer's name as Windows gives it for the local machine: the host name up to its
// first '.', cut to 15 characters, with the letters a to z in upper case.

// Copies the name and a terminating NUL into buffer, which holds *size characters. On
// success returns true and sets *size to the name's length without the NUL. When the buffer
// is too small returns false and sets *size to the length it needs, NUL included; when the
// name cannot be read returns false and sets *size to 0.
bool GetComputerName(char* buffer, std::uint32_t* size);

// The name; the empty text when it cannot be read.
std::string ComputerName();
