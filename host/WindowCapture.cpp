/*
 * Polls Qt's top-level widgets on a timer, waits until the chosen window has stayed visible for
 * the settle period, then grabs it to a PNG and calls done once. WatchForNewWindow snapshots the
 * current top-level widgets so Poll can spot a new one. CaptureExisting sets the target directly
 * and leaves it open afterwards.
 */
#include "host/WindowCapture.h"

#include <QApplication>
#include <QPixmap>

#include <utility>

namespace {

constexpr int kPollMs = 50;
constexpr int kSettleMs = 300;
constexpr int kTimeoutMs = 30000;

}  // namespace

WindowCapture::WindowCapture(std::string file, std::function<void(bool, const std::string&)> done)
    : file_(std::move(file)), done_(std::move(done))
{
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
}

void WindowCapture::WatchForNewWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        before_.insert(widget);
    poll_.start();
}

void WindowCapture::CaptureExisting(QWidget* window)
{
    target_ = window;
    closeAfter_ = false;
    poll_.start();
}

void WindowCapture::Poll()
{
    if (finished_)
        return;
    waited_ += kPollMs;
    // waited_ first measures the search against the time-out, then is reset on finding a target so
    // the same counter measures the settle time.
    if (!target_ && waited_ <= kTimeoutMs) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!before_.contains(widget) && widget->isVisible()) {
                target_ = widget;
                waited_ = 0;
                break;
            }
        }
        return;
    }
    if (target_ && target_->isVisible() && waited_ < kSettleMs)
        return;
    poll_.stop();
    Save();
}

void WindowCapture::Save()
{
    finished_ = true;
    if (!target_ || !target_->isVisible()) {
        done_(false, "no window to capture appeared");
        return;
    }
    const bool saved = target_->grab().save(QString::fromStdString(file_), "PNG");
    if (closeAfter_)
        target_->close();
    done_(saved, saved ? std::string() : "cannot write " + file_);
}
