/*
 * The banded view keeps its bands, makes banded columns and feeds a band header widget placed
 * above the table. The header asks, for each model column, for a caption and a band identity
 * through callbacks set in the constructor. BandsChanged repaints the header, and ColumnShown
 * hides the columns of a hidden band. Band and column changes call ColumnsChanged first and
 * BandsChanged after it.
 */
#include "platform/ui/TcxGridDBBandedTableView.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/GridBandHeader.h"
#include "platform/ui/TcxGrid.h"

#include <QTableView>

TcxGridDBBandedTableView::TcxGridDBBandedTableView(TcxGrid* grid, std::string_view name)
    : TcxGridDBTableView(grid, name), bandHeader_(new GridBandHeader(TableView(), grid))
{
    // Both callbacks capture this. The destructor deletes the header together with them.
    bandHeader_->CaptionOf = [this](int column) -> std::string {
        const TcxGridBand* band = BandOfColumn(column);
        return band ? band->Caption() : std::string();
    };
    // The band comes back as an untyped pointer that the header can only compare. It is null where
    // a column stands under no band.
    bandHeader_->BandOf = [this](int column) -> const void* { return BandOfColumn(column); };
    // Without a grid the header is created but never placed in a layout.
    if (grid)
        grid->AttachBandHeader(bandHeader_);
}

TcxGridDBBandedTableView::~TcxGridDBBandedTableView()
{
    delete bandHeader_;
}

TcxGridBand* TcxGridDBBandedTableView::Bands(int index) const
{
    if (index < 0 || index >= BandCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return bands_[static_cast<size_t>(index)].get();
}

TcxGridBand* TcxGridDBBandedTableView::AddBand(std::string_view caption)
{
    // A new band can give meaning to band indexes that named no band before, so column visibility
    // is worked out again too.
    bands_.push_back(std::make_unique<TcxGridBand>(*this, caption));
    ColumnsChanged();
    BandsChanged();
    return bands_.back().get();
}

TcxGridDBBandedColumn* TcxGridDBBandedTableView::CreateColumn(std::string_view name, std::string_view fieldName)
{
    // The two-argument form puts the column under band 0, which may not exist yet. Such a column
    // shows under no caption until a band is added.
    return CreateColumn(name, fieldName, 0);
}

TcxGridDBBandedColumn* TcxGridDBBandedTableView::CreateColumn(std::string_view name, std::string_view fieldName,
                                                              int bandIndex)
{
    return new TcxGridDBBandedColumn(this, name, fieldName, bandIndex);
}

TcxGridDBBandedColumn* TcxGridDBBandedTableView::BandedColumns(int index) const
{
    // Null for a column that is not banded; out-of-range indexes throw from Columns.
    return dynamic_cast<TcxGridDBBandedColumn*>(Columns(index));
}

bool TcxGridDBBandedTableView::BandHeaders() const
{
    return !bandHeader_->isHidden();
}

void TcxGridDBBandedTableView::SetBandHeaders(bool shown)
{
    bandHeader_->setVisible(shown);
}

void TcxGridDBBandedTableView::BandsChanged()
{
    bandHeader_->update();
}

const TcxGridBand* TcxGridDBBandedTableView::BandOfColumn(int column) const
{
    // Both ranges are checked. For example, band index 2 with two bands gives null.
    if (column < 0 || column >= ColumnCount())
        return nullptr;
    const auto* banded = dynamic_cast<const TcxGridDBBandedColumn*>(Columns(column));
    if (!banded || banded->BandIndex() < 0 || banded->BandIndex() >= BandCount())
        return nullptr;
    return bands_[static_cast<size_t>(banded->BandIndex())].get();
}

bool TcxGridDBBandedTableView::ColumnShown(const TcxGridDBColumn& column) const
{
    if (!column.Visible())
        return false;
    const auto* banded = dynamic_cast<const TcxGridDBBandedColumn*>(&column);
    // When the column is not banded or names no band, its own Visible setting decides alone.
    if (!banded || banded->BandIndex() < 0 || banded->BandIndex() >= BandCount())
        return true;
    return bands_[static_cast<size_t>(banded->BandIndex())]->Visible();
}
