#pragma once

#include "platform/core/Variant.h"
#include "platform/ui/TColor.h"
#include "platform/ui/UiTypes.h"

#include <QRect>

#include <string>

class QPainter;
class TcxGridDBColumn;
class TcxGridDBTableView;

// What a custom drawing handler of a table view gets for one cell: the canvas and the cell's
// rectangle, the record and column, whether the record is the selected one, and the colours
// and font style the view will draw the content with. The handler may change those, fill the
// rectangle itself, or draw everything and report Done.
struct TcxCustomDrawCellInfo {
    QPainter* Canvas = nullptr;
    QRect Bounds;
    int RecordIndex = -1;
    TcxGridDBColumn* Column = nullptr;
    bool Selected = false;
    std::string Text;
    TColor TextColor = clBlack;
    TColor BrushColor = clWindow;
    TFontStyles FontStyle = 0;

    // Fills the cell's rectangle with BrushColor.
    void FillRect() const;
    // The text the view shows for this record in another column, and its value.
    std::string DisplayText(const TcxGridDBColumn* column) const;
    Variant Value(const TcxGridDBColumn* column) const;

    const TcxGridDBTableView* View = nullptr;
};
