/*
 * Repaints at once when a full frame has passed since the last repaint, otherwise arms a
 * single-shot timer for the rest of the frame; requests made while it is armed add nothing.
 */
#include "platform/ui/RepaintThrottle.h"

#include <QWidget>

RepaintThrottle::RepaintThrottle(QWidget& widget) : widget_(widget)
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Repaint(); });
}

void RepaintThrottle::Request()
{
    if (timer_.isActive())
        return;
    // Before the first repaint the clock is invalid and counts as a full frame; e.g. 10 ms after a
    // repaint the timer is set for 6 ms.
    const qint64 since = last_.isValid() ? last_.elapsed() : kFrameMs;
    if (since >= kFrameMs)
        Repaint();
    else
        timer_.start(static_cast<int>(kFrameMs - since));
}

void RepaintThrottle::Repaint()
{
    widget_.update();
    last_.restart();
}
