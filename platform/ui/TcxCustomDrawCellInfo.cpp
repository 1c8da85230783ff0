/*
 * Helpers a custom-draw handler calls on the cell info it gets. Each one reads through View, the
 * table view that filled in the info, into that view's model.
 */
#include "platform/ui/TcxCustomDrawCellInfo.h"

#include "platform/ui/DataSetModel.h"
#include "platform/ui/TcxGridDBTableView.h"

#include <QPainter>

void TcxCustomDrawCellInfo::FillRect() const
{
    if (Canvas)
        Canvas->fillRect(Bounds, ToQColor(BrushColor));
}

std::string TcxCustomDrawCellInfo::DisplayText(const TcxGridDBColumn* column) const
{
    // The row stays RecordIndex and only the column changes. The column is found by its place in
    // the view's column list.
    return View ? View->Model().DisplayText(RecordIndex, View->IndexOfColumn(column)) : std::string();
}

Variant TcxCustomDrawCellInfo::Value(const TcxGridDBColumn* column) const
{
    return View ? View->Model().Value(RecordIndex, View->IndexOfColumn(column)) : Variant();
}
