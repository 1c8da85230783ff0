/*
 * Runs korva-host as a child process. RunHost writes the driver script into the run's folder,
 * drops any old report, and builds the command line and environment from the HostRun. It then
 * waits for the end and gathers the exit code, the merged output and the report's lines into a
 * HostRunResult. The result's helpers read those lines as plain words or as "key=value".
 */
#include "support/HostRun.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

std::vector<std::string> Lines(const std::string& file)
{
    std::vector<std::string> lines;
    // A report that was never written gives no lines, so Completed() is false.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

QStringList Arguments(const HostRun& run)
{
    QStringList arguments;
    if (!run.database.empty())
        arguments << "--database" << QString::fromStdString(run.database);
    for (const std::string& plugin : run.plugins)
        arguments << "--plugin" << QString::fromStdString(plugin);
    if (!run.open.empty())
        arguments << "--open" << QString::fromStdString(run.open);
    if (run.modal)
        arguments << "--modal";
    for (const std::string& argument : run.arguments)
        arguments << QString::fromStdString(argument);
    return arguments;
}

QProcessEnvironment Environment(const HostRun& run, const std::string& script, const std::string& report)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("KORVA_SETTINGS");
    // Removals come before run.environment is applied, so a name that is both unset and given a
    // value ends up set.
    for (const std::string& name : run.unset)
        environment.remove(QString::fromStdString(name));
    if (!run.script.empty()) {
        QString preload = KORVA_UI_DRIVER;
        // The sanitizer runtime, when the build names one, goes ahead of the driver, as it must be
        // loaded first.
        if (!std::string(KORVA_ASAN_RUNTIME).empty())
            preload = QString(KORVA_ASAN_RUNTIME) + ":" + preload;
        environment.insert("LD_PRELOAD", preload);
        environment.insert("KORVA_DRIVER_SCRIPT", QString::fromStdString(script));
        environment.insert("KORVA_DRIVER_REPORT", QString::fromStdString(report));
    }
    for (const auto& [name, value] : run.environment)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    return environment;
}

}  // namespace

bool HostRunResult::Has(const std::string& line) const
{
    return std::find(report.begin(), report.end(), line) != report.end();
}

std::string HostRunResult::Value(const std::string& key) const
{
    // Walking from the end makes the last matching line win.
    for (auto it = report.rbegin(); it != report.rend(); ++it)
        if (it->rfind(key + "=", 0) == 0)
            return it->substr(key.size() + 1);
    return "<none>";
}

std::vector<std::string> HostRunResult::Values(const std::string& key) const
{
    std::vector<std::string> values;
    for (const std::string& line : report)
        if (line.rfind(key + "=", 0) == 0)
            values.push_back(line.substr(key.size() + 1));
    return values;
}

std::string HostRunResult::Text() const
{
    std::string text = "exit status " + std::to_string(exitCode) + "\n--- report\n";
    for (const std::string& line : report)
        text += line + "\n";
    return text + "--- korva-host output\n" + output;
}

HostRunResult RunHost(const HostRun& run)
{
    const std::string script = run.folder + "/driver-script.txt";
    const std::string report = run.folder + "/driver-report.txt";
    if (!run.script.empty())
        std::ofstream(script, std::ios::trunc) << run.script;
    // Without this, an old report would be read as this run's report when the driver writes none.
    std::remove(report.c_str());

    QProcess host;
    host.setProcessEnvironment(Environment(run, script, report));
    host.setWorkingDirectory(QString::fromStdString(run.folder));
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(KORVA_HOST_EXE, Arguments(run));
    HostRunResult result;
    // If the host has not started within 30 s, exitCode stays -1, with no output or report.
    if (!host.waitForStarted(30000))
        return result;
    // A time-out of 150 s waits 150000 ms. Once killed, the host is waited for again, so it is
    // reaped before its output is read.
    if (!host.waitForFinished(run.timeoutSeconds * 1000)) {
        host.kill();
        host.waitForFinished();
        result.exitCode = -2;
    } else {
        result.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -3;
    }
    result.output = host.readAll().toStdString();
    // The report is read after a kill too, so a partial report shows how far the script got.
    result.report = Lines(report);
    return result;
}
