#pragma once

#include "platform/ui/TcxGridDBColumn.h"

class TcxGridDBBandedTableView;

// A column of a banded table view: a table-view column that belongs to one band
// (Position.BandIndex, 0 the first band). A column whose band index names no band is shown
// under no band caption.
class TcxGridDBBandedColumn : public TcxGridDBColumn {
public:
    TcxGridDBBandedColumn(TcxGridDBBandedTableView* view, std::string_view name = {}, std::string_view fieldName = {},
                          int bandIndex = 0);

    const char* ClassName() const override { return "TcxGridDBBandedColumn"; }

    int BandIndex() const { return bandIndex_; }
    void SetBandIndex(int bandIndex);

private:
    int bandIndex_;
};
