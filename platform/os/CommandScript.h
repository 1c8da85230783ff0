#pragma once

#include <functional>
#include <string>
#include <string_view>

// What the Windows command interpreter does with a command line, written as a /bin/sh script.
//
// "command.com /c LINE" (the program also as command, cmd or cmd.exe, the switch also /C; any
// letter case) carries out LINE as the interpreter would:
//   Type FILE > DEST    copies FILE's bytes to DEST (">>" appends). DEST "PRN" (any letter
//                       case, with or without ':') is the default printer, as one raw print
//                       job; any other DEST is a port or file, opened at the path DevicePaths
//                       gives for it. Without a redirection FILE goes to the output.
//   NAME.bat, NAME.cmd  a batch file, read from the folder: each of its lines (Windows-1252,
//                       CR LF) is carried out in turn as above; blank lines and remarks
//                       (REM, "::") are skipped and a leading '@' dropped. A batch file that cannot be read is left to the
//                       shell, which reports it.
//   anything else       goes to the shell as it stands: a site's own command.
// A command line for any other program goes to the shell as it stands.
//
// Names and paths of Type lines enter the script only as single-quoted words, so a file or
// port name can never become a command of its own. The script is the empty text when there is
// nothing to run.
class CommandScript {
public:
    // The path that DEST of a Type line opens, or the empty text when it cannot be reached.
    // Without one, DEST is a path as it stands.
    using DevicePaths = std::function<std::string(const std::string& dest)>;

    // The script for a command line; a batch file it names is read from `folder` (the working
    // folder when empty).
    static std::string For(const std::string& commandLine, const DevicePaths& devices = {},
                           const std::string& folder = {});

    // `text` as one single-quoted shell word.
    static std::string Quoted(std::string_view text);

private:
    static std::string Line(std::string_view line, const DevicePaths& devices, const std::string& folder,
                            bool batchAllowed);
    static std::string Type(std::string_view arguments, const DevicePaths& devices);
    static std::string Batch(const std::string& name, const DevicePaths& devices, const std::string& folder);
};
