/*
 * Drives the korva-host program. The constructor resolves the database path, and Start opens the
 * session, loads the plug-ins and syncs each with the session. Run builds the main window, may
 * open one module and capture a screenshot, then runs the event loop unless the run is meant to
 * end. Shutdown releases everything in a fixed order. Errors from each step are caught by Guarded
 * and reported to stderr, with a message box when interactive, and become a false return or exit
 * status 1.
 */
#include "host/KorvaHost.h"

#include "host/WindowCapture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

// Rethrowing recovers the message: a std::exception gives what(), anything else a fixed text.
std::string MessageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Runs `call`; returns the message of what it raised, or nothing.
template <class Call>
std::optional<std::string> Guarded(Call&& call)
{
    try {
        call();
    } catch (...) {
        return MessageOf(std::current_exception());
    }
    return std::nullopt;
}

}  // namespace

KorvaHost::KorvaHost(HostOptions options) : options_(std::move(options))
{
    // An empty --database falls back to the demo database; the path is made absolute and
    // normalized, or kept as given when that fails.
    if (options_.database.empty())
        options_.database = KORVA_DEMO_DATABASE;
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(options_.database, ignored);
    if (!absolute.empty())
        options_.database = absolute.lexically_normal().string();
}

KorvaHost::~KorvaHost()
{
    Shutdown();
}

// Tried in order: --settings, then a non-empty KORVA_SETTINGS, then <stem>.conf beside the first
// plug-in with a leading "lib" removed. For example, plugins/libgrf.so gives plugins/grf.conf;
// with no plug-in and nothing named, the path is empty.
std::string KorvaHost::SettingsFile() const
{
    if (!options_.settings.empty())
        return options_.settings;
    if (const char* named = std::getenv("KORVA_SETTINGS"); named && *named)
        return named;
    if (options_.plugins.empty())
        return {};
    const std::filesystem::path plugin(options_.plugins.front());
    std::string name = plugin.stem().string();
    if (name.rfind("lib", 0) == 0)
        name.erase(0, 3);
    return (plugin.parent_path() / (name + ".conf")).string();
}

void KorvaHost::Report(const std::string& what, const std::string& message, bool interactive)
{
    std::fprintf(stderr, "korva-host: %s: %s\n", what.c_str(), message.c_str());
    if (interactive)
        QMessageBox::warning(window_.get(), "KORVA", QString::fromStdString(what + ":\n" + message));
}

bool KorvaHost::Start()
{
    std::error_code missing;
    // A missing file is reported before any logon is tried; an error while checking counts as
    // missing.
    if (!std::filesystem::exists(options_.database, missing)) {
        Report("database", "no database file " + options_.database + " (scripts/demo creates the demo one)", false);
        return false;
    }
    // The rows are built once and rewritten before each plug-in's DBSync.
    const HostSession::Rows rows = HostSession::SessionRows(options_.database, options_.user, options_.params);
    if (auto error = Guarded([&] {
            session_ = std::make_unique<HostSession>(options_.database, options_.user,
                                                     LibrarySettings::LoadFile(SettingsFile()));
            session_->SetUpSession(HostSession::CompanyOf(rows));
        })) {
        Report("database " + options_.database, *error, false);
        return false;
    }
    for (const std::string& file : options_.plugins) {
        // A plug-in that fails to load ends Start; those already loaded stay in plugins_ for
        // Shutdown to release.
        if (auto error = Guarded([&] { plugins_.push_back(std::make_unique<PluginLibrary>(file)); })) {
            Report("plug-in", *error, false);
            return false;
        }
    }
    for (const auto& plugin : plugins_) {
        auto error = Guarded([&] {
            session_->WriteSessionRows(rows);
            for (const auto& [name, value] : rows) {
                // Password-named rows are masked only in the verbose output; the value itself is
                // still written to the session.
                const std::string shown = HostOptions::NamesPassword(name) ? "********" : value;
                if (options_.verbose)
                    std::fprintf(stderr, "korva-host: %s: session row *BDE*%s=%s\n", plugin->Name().c_str(), name.c_str(), shown.c_str());
            }
            plugin->DBSync(session_->Handle());
        });
        // A failed DBSync sets the exit status but lets the remaining plug-ins sync and the host
        // start.
        if (error) {
            Report(plugin->Name() + " DBSync", *error, false);
            status_ = 1;
        }
    }
    return true;
}

std::vector<HostWindow::Module> KorvaHost::Modules() const
{
    std::vector<HostWindow::Module> modules;
    for (const auto& plugin : plugins_) {
        for (const std::string& name : plugin->Modules())
            modules.push_back({plugin->Name(), name});
    }
    return modules;
}

PluginLibrary* KorvaHost::PluginWithExport(const std::string& exportName) const
{
    for (const auto& plugin : plugins_) {
        if (plugin->HasExport(exportName))
            return plugin.get();
    }
    return nullptr;
}

bool KorvaHost::OpenModule(PluginLibrary& plugin, const std::string& exportName, bool modal)
{
    // Message boxes appear only when neither a screenshot nor --exit is asked, so unattended runs
    // do not stop on a dialog.
    const bool interactive = options_.screenshot.empty() && !options_.exitAfterStart;
    if (auto error = Guarded([&] { plugin.OpenModule(exportName, modal); })) {
        Report(plugin.Name() + " " + exportName, *error, interactive);
        return false;
    }
    return true;
}

void KorvaHost::Shutdown()
{
    // The capture goes first, then each plug-in's LibExit, then the plug-ins in reverse load
    // order, the window, and last the session they may have used.
    capture_.reset();
    for (const auto& plugin : plugins_) {
        if (auto error = Guarded([&] { plugin->LibExit(); }))
            Report(plugin->Name() + " LibExit", *error, false);
    }
    while (!plugins_.empty())
        plugins_.pop_back();
    window_.reset();
    session_.reset();
}

int KorvaHost::Run()
{
    if (!Start()) {
        Shutdown();
        return 1;
    }
    // Quitting is left to the window's OnClosed and the capture callback rather than to Qt's
    // last-window rule.
    QApplication::setQuitOnLastWindowClosed(false);
    const auto open = [this](const HostWindow::Module& module, bool modal) {
        if (PluginLibrary* plugin = PluginWithExport(module.exportName))
            OpenModule(*plugin, module.exportName, modal);
    };
    std::vector<std::string> names;
    for (const auto& plugin : plugins_)
        names.push_back(plugin->Name());
    window_ = std::make_unique<HostWindow>(options_.database, names, Modules(), open);
    window_->OnClosed = [] { QCoreApplication::quit(); };
    window_->show();

    bool captureDone = options_.screenshot.empty();
    bool looping = false;
    if (!options_.screenshot.empty()) {
        // The callback may fire before exec starts or during it; it quits the loop only while exec
        // runs (looping), and otherwise just marks the capture done.
        capture_ = std::make_unique<WindowCapture>(options_.screenshot, [&](bool saved, const std::string& error) {
            if (!saved) {
                Report("screenshot", error, false);
                status_ = 1;
            }
            captureDone = true;
            if (looping)
                QCoreApplication::quit();
        });
        // Without --open the host window itself is captured; with it, the capture waits for the
        // next new window, the module's.
        if (options_.openExport.empty())
            capture_->CaptureExisting(window_.get());
        else
            capture_->WatchForNewWindow();
    }
    if (!options_.openExport.empty()) {
        PluginLibrary* plugin = PluginWithExport(options_.openExport);
        const bool opened = plugin ? OpenModule(*plugin, options_.openExport, options_.modal) : false;
        if (!plugin)
            Report("--open", "no plug-in exports " + options_.openExport, false);
        // A failed open ends any pending capture, so the host does not wait for a window that will
        // not come.
        if (!opened) {
            status_ = 1;
            captureDone = true;
        }
    }
    const bool ending = !options_.screenshot.empty() || options_.exitAfterStart;
    // The loop runs unless the run is meant to end and the capture is done: --exit alone skips
    // exec, while --screenshot waits in exec until the capture callback quits.
    if (!captureDone || !ending) {
        looping = true;
        QApplication::exec();
        looping = false;
    }
    // Shutdown runs here and again from the destructor; the second pass finds everything already
    // released.
    Shutdown();
    return status_;
}
