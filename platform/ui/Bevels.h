#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The platform's 3-D edges: a raised edge is light at the top and left, a lowered one dark.
namespace Bevels {
QColor Highlight();
QColor Shadow();
// One-pixel frame of `rect`, raised or lowered.
void Frame3D(QPainter& painter, const QRect& rect, bool raised);
// A lowered line pair (etched) along one side of `rect`: 't', 'b', 'l' or 'r'.
void EtchedLine(QPainter& painter, const QRect& rect, char side, bool raised = false);
}  // namespace Bevels
