// Preloaded into korva-host (LD_PRELOAD) by the end-to-end tests, it acts as the person at the
// host: it runs the script named by KORVA_DRIVER_SCRIPT on the host's user-interface thread,
// finding windows and their parts by object name only, and writes what it saw to the file named
// by KORVA_DRIVER_REPORT. The last report line is "done" when the whole script ran, or starts
// with "failed" when a command could not be carried out in time (korva-host then ends at once
// with status 3). Commands are described in ScriptCommand.h.

#include "ScriptCommand.h"
#include "WidgetAccess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string Env(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

class Driver : public QObject {
public:
    Driver()
        : script_(ReadScript(Env("KORVA_DRIVER_SCRIPT", "driver-script.txt"))),
          timeout_(std::chrono::seconds(std::atoi(Env("KORVA_DRIVER_TIMEOUT", "90").c_str())))
    {
        report_.open(Env("KORVA_DRIVER_REPORT", "driver-report.txt"));
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start();
        started_ = Clock::now();
    }

private:
    void Write(const std::string& line)
    {
        report_ << line << "\n";
        report_.flush();
    }

    void Tick()
    {
        if (busy_ || finished_)
            return;
        busy_ = true;
        Step();
        busy_ = false;
    }

    void Step()
    {
        if (!scriptError_.empty())
            return Fail(scriptError_);
        if (next_ >= script_.size())
            return Finish();
        const ScriptCommand& command = script_[next_];
        if (std::string unexpected = UnexpectedDialog(command); !unexpected.empty())
            return Fail(unexpected);
        Outcome outcome = Run(command, context_);
        for (const std::string& line : outcome.report)
            Write(line);
        if (outcome.state == Outcome::Failed)
            return Fail(outcome.reason);
        if (outcome.state == Outcome::Done) {
            ++next_;
            started_ = Clock::now();
            return;
        }
        if (Clock::now() - started_ > timeout_)
            Fail("timed out" + (outcome.reason.empty() ? std::string() : ": " + outcome.reason));
    }

    // A message box or the error window that the command does not wait for.
    static std::string UnexpectedDialog(const ScriptCommand& command)
    {
        if (command.verb == "answer" || (command.verb == "window" && command.target == "F_Erro"))
            return {};
        if (QMessageBox* box = VisibleMessageBox())
            return "unexpected message=" + box->text().toStdString();
        if (QWidget* error = VisibleTopLevel("F_Erro"))
            return "unexpected error window=" + TextOf(Child(error, "Memo1"));
        return {};
    }

    void Fail(const std::string& reason)
    {
        std::string where = next_ < script_.size()
                                ? " at line " + std::to_string(script_[next_].line) + " (" + script_[next_].text + ")"
                                : "";
        Write("failed" + where + ": " + reason);
        Write("windows: " + VisibleTopLevelNames());
        report_.close();
        std::_Exit(3);
    }

    void Finish()
    {
        finished_ = true;
        timer_.stop();
        Write("done");
        if (QWidget* host = VisibleTopLevel("KorvaHost"))
            QTimer::singleShot(0, host, [host] { host->close(); });
        else
            QCoreApplication::quit();
    }

    std::vector<ScriptCommand> ReadScript(const std::string& file)
    {
        std::ifstream in(file);
        if (!in)
            scriptError_ = "cannot read the script " + file;
        return ParseScript(in, scriptError_);
    }

    std::string scriptError_;
    std::vector<ScriptCommand> script_;
    Clock::duration timeout_;
    std::ofstream report_;
    QTimer timer_;
    Clock::time_point started_;
    DriverContext context_;
    size_t next_ = 0;
    bool busy_ = false;
    bool finished_ = false;
};

void StartDriver()
{
    // Owned by the application, so it goes before the host unloads anything.
    auto* driver = new Driver();
    driver->setParent(QCoreApplication::instance());
}

// Runs at the host's start, before its QApplication exists: the driver starts with it. The
// processes that the host starts in turn (the commands a module runs) get neither the driver
// nor the sanitizer runtime preloaded ahead of it: in a child such as /bin/sh they only get in
// the way, and a sanitized child of that kind can hang at its start.
const bool registered = [] {
    unsetenv("LD_PRELOAD");
    qAddPreRoutine(&StartDriver);
    return true;
}();

}  // namespace
