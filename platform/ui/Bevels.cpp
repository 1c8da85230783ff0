/*
 * Draws the platform's 3-D edges with a QPainter in the button highlight and shadow colours.
 * `raised` only swaps which of the two colours goes first.
 */
#include "platform/ui/Bevels.h"

#include "platform/ui/TColor.h"

#include <QPainter>

namespace Bevels {

QColor Highlight()
{
    return ToQColor(clBtnHighlight);
}

QColor Shadow()
{
    return ToQColor(clBtnShadow);
}

// Top and left are drawn in the first colour, bottom and right in the second. The top-right and
// bottom-left corners are drawn twice, and the second colour ends up on them.
void Frame3D(QPainter& painter, const QRect& rect, bool raised)
{
    QColor topLeft = raised ? Highlight() : Shadow();
    QColor bottomRight = raised ? Shadow() : Highlight();
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

// Draws two adjacent one-pixel lines, the first colour at offset 0 and the second at offset 1. For
// 'b' and 'r' the base is one pixel inside, so with bottom 20 the lines fall on 19 and 20. For 't'
// and 'l' they fall on top and top+1, or left and left+1.
void EtchedLine(QPainter& painter, const QRect& rect, char side, bool raised)
{
    QColor first = raised ? Highlight() : Shadow();
    QColor second = raised ? Shadow() : Highlight();
    auto line = [&](const QColor& color, int offset) {
        painter.setPen(color);
        switch (side) {
        case 't': painter.drawLine(rect.left(), rect.top() + offset, rect.right(), rect.top() + offset); break;
        case 'b': painter.drawLine(rect.left(), rect.bottom() - 1 + offset, rect.right(), rect.bottom() - 1 + offset); break;
        case 'l': painter.drawLine(rect.left() + offset, rect.top(), rect.left() + offset, rect.bottom()); break;
        // Any side character other than 't', 'b' or 'l' draws the right side.
        default: painter.drawLine(rect.right() - 1 + offset, rect.top(), rect.right() - 1 + offset, rect.bottom()); break;
        }
    };
    line(first, 0);
    line(second, 1);
}

}  // namespace Bevels
