#pragma once

#include <map>
#include <string>
#include <vector>

// One run of the built korva-host, as a person at the host would use it: the scripted driver
// (tests/integration/ui-driver) is preloaded and acts on the windows by object name; what it saw
// comes back as the report's lines. The paths of korva-host, the driver and the sanitizer
// runtime come from the test target (korva_integration_test).
struct HostRun {
    std::string folder;                 // working folder; the script and the report go there
    std::string database;               // --database
    std::vector<std::string> plugins;   // --plugin, in order
    std::string open;                   // --open EXPORT
    bool modal = false;                 // --modal
    std::vector<std::string> arguments; // further korva-host arguments
    std::string script;                 // the driver's script; empty: korva-host runs without the driver
    std::map<std::string, std::string> environment;  // added to (or replacing) the test's environment
    std::vector<std::string> unset;     // removed from it (KORVA_SETTINGS is always removed)
    int timeoutSeconds = 150;
};

struct HostRunResult {
    // korva-host's exit status; -1 it did not start, -2 it was killed past the time-out,
    // -3 it crashed.
    int exitCode = -1;
    std::vector<std::string> report;
    std::string output;  // what korva-host wrote on standard output and error

    // The driver ran the whole script.
    bool Completed() const { return !report.empty() && report.back() == "done"; }
    bool Has(const std::string& line) const;
    // The text after "key=" of the last report line that starts so; "<none>" when there is none.
    std::string Value(const std::string& key) const;
    // The texts after "key=" of every such line, in order.
    std::vector<std::string> Values(const std::string& key) const;
    // Every line, for failure messages.
    std::string Text() const;
};

HostRunResult RunHost(const HostRun& run);
