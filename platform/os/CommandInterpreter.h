#pragma once

#include "platform/os/CommandScript.h"
#include "platform/os/StartedCommand.h"

#include <string>

// The command interpreter: runs a command line through /bin/sh without waiting for it, as
// WinExec started one through the Windows interpreter.
class CommandInterpreter {
public:
    // WinExec: starts a Windows command line without waiting for it. "command.com /c ..." is
    // carried out by the interpreter's stand-in (CommandScript: Type lines, batch files, and
    // the site's own commands through the shell); any other line runs through the shell as it
    // stands. `devices` maps the destinations of Type lines; the batch file is read, and the
    // command runs, in `folder` (the working folder when empty). The result did not start when
    // there is nothing to run or Start refuses it.
    static StartedCommand Run(const std::string& commandLine, const CommandScript::DevicePaths& devices = {},
                              const std::string& folder = {});

    // Starts `/bin/sh -c commandLine` in `folder` (the working folder when empty), with no
    // input, the process's output and environment, and default signal handling. The result
    // did not start when the command line is blank or holds a NUL, the folder cannot be
    // entered, or no process can be made. Whether the command itself succeeds is its exit code.
    static StartedCommand Start(const std::string& commandLine, const std::string& folder = {});

    // Run, telling only whether the command started.
    static bool Execute(const std::string& commandLine) { return Run(commandLine).Started(); }

    // Collects commands that ended after their handles were dropped. Every Start and every
    // HasEnded or WaitFor does this as well.
    static void CollectEnded();
};
