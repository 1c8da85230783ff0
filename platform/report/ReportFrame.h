#pragma once

#include <QColor>

// Lines along the sides of an item's or a band's box. The width is in millimetres; the
// default is one pixel at 96 dots per inch.
struct ReportFrame {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 25.4 / 96.0;
    QColor color = Qt::black;

    bool Any() const { return left || top || right || bottom; }
    static ReportFrame All() { return {true, true, true, true}; }
    static ReportFrame TopOnly() { return {false, true, false, false}; }

    friend bool operator==(const ReportFrame&, const ReportFrame&) = default;
};
