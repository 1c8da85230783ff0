#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The command line of korva-host.
struct HostOptions {
    std::string database;                                   // --database FILE
    std::vector<std::string> plugins;                       // --plugin FILE, in order
    std::vector<std::pair<std::string, std::string>> params;  // --param NAME=VALUE, in order
    std::string user = "KORVA";                             // --user NAME
    std::string settings;                                   // --settings FILE
    std::string openExport;                                 // --open EXPORT
    bool modal = false;                                     // --modal
    std::string screenshot;                                 // --screenshot FILE
    bool exitAfterStart = false;                            // --exit
    bool verbose = false;                                   // --verbose

    // The options, or nothing with `error` set (an unknown option, a missing value, a
    // parameter that names a password; the error never holds a parameter's value).
    static std::optional<HostOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
    // Whether a parameter or session row name holds a password word (PASSWORD, PASSWD, PWD,
    // SENHA, CONTRASEÑA), in any case and anywhere in the name.
    static bool NamesPassword(const std::string& name);
    static std::string Usage();
};
