/*
 * A column that stores a band index and refreshes a banded view when that index changes.
 */
#include "platform/ui/TcxGridDBBandedColumn.h"

#include "platform/ui/TcxGridDBBandedTableView.h"

TcxGridDBBandedColumn::TcxGridDBBandedColumn(TcxGridDBBandedTableView* view, std::string_view name,
                                             std::string_view fieldName, int bandIndex)
    : TcxGridDBColumn(view, name, fieldName), bandIndex_(bandIndex)
{
    // The base constructor added the column while it was still only a TcxGridDBColumn, so its band
    // was not considered then; this pass applies it.
    if (view)
        view->ColumnsChanged();
}

void TcxGridDBBandedColumn::SetBandIndex(int bandIndex)
{
    bandIndex_ = bandIndex;
    // Only a banded view has bands to refresh. Under a plain view just the index is stored.
    if (auto* view = dynamic_cast<TcxGridDBBandedTableView*>(GridView())) {
        view->ColumnsChanged();
        view->BandsChanged();
    }
}
