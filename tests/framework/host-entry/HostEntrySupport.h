#pragma once

#include "KorvaTestDatabase.h"

#include "platform/data/HostHandle.h"
#include "platform/data/TDatabase.h"
#include "support/EnvironmentGuard.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QTimer;
class QWidget;

// The host's side of a test: its own connection to the test database, logged on as KORVA,
// and the handle it hands to a plug-in.
class TestHost {
public:
    explicit TestHost(const KorvaTestDatabase& database);
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    void* Handle() const { return handle_; }
    TDatabase& Database() { return database_; }
    void Execute(const std::string& sql) { database_.Execute(sql); }

private:
    TDatabase database_;
    KorvaHostHandle* handle_ = nullptr;
};

// Once a visible top-level window named `name` appears (while a modal call blocks, say),
// runs `action` on it, once. Gives up when destroyed.
class WindowWatcher {
public:
    WindowWatcher(QString name, std::function<void(QWidget*)> action);
    ~WindowWatcher();
    WindowWatcher(const WindowWatcher&) = delete;
    WindowWatcher& operator=(const WindowWatcher&) = delete;

    bool Seen() const { return seen_; }

private:
    std::unique_ptr<QTimer> timer_;
    bool seen_ = false;
};

// The text of a message box, then clicks its OK button.
std::string AcceptMessageBox(QWidget* box);
// A visible top-level window of that name, or none.
QWidget* VisibleWindow(const QString& name);
