#pragma once

#include <string>

// Where the process runs from and where it works. Paths are UTF-8.

// The full path of the running program (for a plug-in: of the host that loaded it).
std::string ExecutablePath();
// The folder of that program, ending in '/', ready to have a file name appended.
std::string HostProgramFolder();
// The folder of the shared library (or program) that this code is linked into, ending in
// '/'; "" when the system cannot tell.
std::string ModuleFolder();

// The working folder, without a trailing '/' (except for "/" itself).
std::string GetCurrentFolder();
// Raises EInOutError naming the folder and the cause when it cannot be entered.
void SetCurrentFolder(const std::string& folder);
