#pragma once

#include "host/HostOptions.h"
#include "host/HostSession.h"
#include "host/HostWindow.h"
#include "host/PluginLibrary.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

class WindowCapture;

// The stand-in host program: opens the database, loads the plug-ins and hands each its
// connection (session rows, DBSync), opens modules from its menu or the command line, and at
// the end calls LibExit on every plug-in and unloads them. What an export raises is reported
// on standard error (and in a message box when a person is at the host) and never ends it.
class KorvaHost {
public:
    explicit KorvaHost(HostOptions options);
    ~KorvaHost();
    KorvaHost(const KorvaHost&) = delete;
    KorvaHost& operator=(const KorvaHost&) = delete;

    // Runs everything; the process's exit status (0 when all went well).
    int Run();

private:
    bool Start();
    std::string SettingsFile() const;
    PluginLibrary* PluginWithExport(const std::string& exportName) const;
    bool OpenModule(PluginLibrary& plugin, const std::string& exportName, bool modal);
    void Report(const std::string& what, const std::string& message, bool interactive);
    void Shutdown();
    std::vector<HostWindow::Module> Modules() const;

    HostOptions options_;
    std::unique_ptr<HostSession> session_;
    std::vector<std::unique_ptr<PluginLibrary>> plugins_;
    std::unique_ptr<HostWindow> window_;
    std::unique_ptr<WindowCapture> capture_;
    int status_ = 0;
};
