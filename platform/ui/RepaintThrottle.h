#pragma once

#include <QElapsedTimer>
#include <QTimer>

class QWidget;

// Repaints a widget whose contents change faster than a screen can show them, such as the
// counts of a long print run: a change after a quiet frame repaints at once, and the changes
// that follow within the same frame are gathered into one repaint at its end. The widget's
// state is current at every change; only the drawing is gathered. For the widget's thread.
class RepaintThrottle {
public:
    explicit RepaintThrottle(QWidget& widget);

    void Request();

    static constexpr int kFrameMs = 16;

private:
    void Repaint();

    QWidget& widget_;
    QTimer timer_;
    QElapsedTimer last_;
};
