#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

// Saves the first window that appears after it starts (one that was not a top-level window
// then) as PNG once it has been visible for a moment, then closes that window and reports.
// With `existing` set it captures that window instead. Gives up after the time-out.
class WindowCapture : public QObject {
public:
    // `done` gets whether the file was written, and a message when it was not.
    WindowCapture(std::string file, std::function<void(bool saved, const std::string& error)> done);

    void WatchForNewWindow();
    void CaptureExisting(QWidget* window);

private:
    void Poll();
    void Save();

    std::string file_;
    std::function<void(bool, const std::string&)> done_;
    QSet<QWidget*> before_;
    QPointer<QWidget> target_;
    bool closeAfter_ = true;
    bool finished_ = false;
    int waited_ = 0;
    QTimer poll_;
};
