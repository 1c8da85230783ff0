#include "platform/ui/TColor.h"

#include <QColor>

namespace {

// System colours in the classic light scheme the windows were designed for.
QColor SystemColor(int index)
{
    switch (index) {
    case 4: return QColor(0xF0, 0xF0, 0xF0);   // menu
    case 5: return QColor(0xFF, 0xFF, 0xFF);   // window
    case 8: return QColor(0x00, 0x00, 0x00);   // window text
    case 13: return QColor(0x0A, 0x24, 0x6A);  // highlight
    case 14: return QColor(0xFF, 0xFF, 0xFF);  // highlight text
    case 15: return QColor(0xEC, 0xE9, 0xD8);  // button face
    case 16: return QColor(0xAC, 0xA8, 0x99);  // button shadow
    case 17: return QColor(0x80, 0x80, 0x80);  // grey text
    case 18: return QColor(0x00, 0x00, 0x00);  // button text
    case 20: return QColor(0xFF, 0xFF, 0xFF);  // button highlight
    case 24: return QColor(0xFF, 0xFF, 0xE1);  // tooltip background
    default: return QColor(0xD4, 0xD0, 0xC8);
    }
}

}  // namespace

QColor ToQColor(TColor color)
{
    if (color == clNone || color == clDefault)
        return QColor();
    if (color & clSystemColor)
        return SystemColor(color & 0xFF);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color)
{
    if (!color.isValid())
        return clNone;
    return RGB(color.red(), color.green(), color.blue());
}
