#pragma once

#include <string>
#include <string_view>

class TcxGridDBBandedTableView;

// One band of a banded table view: a caption over the columns that belong to it. Hiding a
// band hides its columns in the view; their own Visible setting stays as it was. Owned by its
// view; the index is its place among the view's bands.
class TcxGridBand {
public:
    TcxGridBand(TcxGridDBBandedTableView& view, std::string_view caption);

    TcxGridDBBandedTableView* GridView() const { return &view_; }
    int Index() const;
    std::string Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

private:
    TcxGridDBBandedTableView& view_;
    std::string caption_;
    bool visible_ = true;
};
