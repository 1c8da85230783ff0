#pragma once

#include "platform/os/StartedCommand.h"

#include <string>

// The command interpreter: runs a command line through /bin/sh without waiting for it, as
// WinExec started one through the Windows interpreter.
class CommandInterpreter {
public:
    // Starts `/bin/sh -c commandLine` in `folder` (the working folder when empty), with no
    // input, the process's output and environment, and default signal handling. The result
    // did not start when the command line is blank or holds a NUL, the folder cannot be
    // entered, or no process can be made. Whether the command itself succeeds is its exit code.
    static StartedCommand Start(const std::string& commandLine, const std::string& folder = {});

    // WinExec: starts the command line and tells whether it started.
    static bool Execute(const std::string& commandLine) { return Start(commandLine).Started(); }

    // Collects commands that ended after their handles were dropped. Every Start and every
    // HasEnded or WaitFor does this as well.
    static void CollectEnded();
};
