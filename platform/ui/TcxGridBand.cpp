/*
 * Band state kept by its view. Each change tells the view, so the band header repaints.
 */
#include "platform/ui/TcxGridBand.h"

#include "platform/ui/TcxGridDBBandedTableView.h"

TcxGridBand::TcxGridBand(TcxGridDBBandedTableView& view, std::string_view caption) : view_(view), caption_(caption)
{
}

int TcxGridBand::Index() const
{
    // Found by a linear search of the view's bands; -1 when the view does not hold this band.
    for (int i = 0; i < view_.BandCount(); ++i) {
        if (view_.Bands(i) == this)
            return i;
    }
    return -1;
}

void TcxGridBand::SetCaption(std::string_view caption)
{
    caption_ = std::string(caption);
    view_.BandsChanged();
}

void TcxGridBand::SetVisible(bool visible)
{
    visible_ = visible;
    // Visibility also decides which columns are shown, so the columns are pushed again before the
    // header repaints.
    view_.ColumnsChanged();
    view_.BandsChanged();
}
