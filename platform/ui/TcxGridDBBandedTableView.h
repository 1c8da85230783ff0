#pragma once

#include "platform/ui/TcxGridBand.h"
#include "platform/ui/TcxGridDBBandedColumn.h"
#include "platform/ui/TcxGridDBTableView.h"

#include <memory>
#include <string_view>
#include <vector>

class GridBandHeader;

// The banded table view of a grid: a table view whose columns stand under bands, each band a
// caption above its columns (the band header line, shown while BandHeaders is on). Everything
// a table view does holds here too: rows, focus, header clicks with their sort order, custom
// drawing, footer. Its class name is its own ("TcxGridDBBandedTableView"), so code that tells
// the grid kinds apart by class sees a banded view, never a plain one.
//
// Columns show in the order they were made; a window makes them band by band, so that each
// band's caption spans its own columns. A column of a hidden band is not shown; its own
// Visible setting is kept.
class TcxGridDBBandedTableView : public TcxGridDBTableView {
public:
    explicit TcxGridDBBandedTableView(TcxGrid* grid, std::string_view name = {});
    ~TcxGridDBBandedTableView() override;

    const char* ClassName() const override { return "TcxGridDBBandedTableView"; }

    int BandCount() const { return static_cast<int>(bands_.size()); }
    TcxGridBand* Bands(int index) const;
    TcxGridBand* AddBand(std::string_view caption);

    // A column of this view under band `bandIndex` (the first band when not given).
    TcxGridDBBandedColumn* CreateColumn(std::string_view name, std::string_view fieldName) override;
    TcxGridDBBandedColumn* CreateColumn(std::string_view name, std::string_view fieldName, int bandIndex);
    TcxGridDBBandedColumn* BandedColumns(int index) const;

    bool BandHeaders() const;
    void SetBandHeaders(bool shown);

    // Used by the bands, the columns and the band header.
    void BandsChanged();
    // The band a model column stands under, or none.
    const TcxGridBand* BandOfColumn(int column) const;

protected:
    bool ColumnShown(const TcxGridDBColumn& column) const override;

private:
    std::vector<std::unique_ptr<TcxGridBand>> bands_;
    GridBandHeader* bandHeader_;
};
