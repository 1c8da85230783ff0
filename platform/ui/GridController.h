#pragma once

#include <QObject>

#include <functional>
#include <vector>

class DataSetModel;
class QTableView;

// Keeps a table view and its data set in step: the view's current row is the data set's
// current record both ways (a row chosen in the view moves the data set, a move of the data
// set moves the view), the scroll position survives the model's resets, and the column
// widths are reapplied (or shared out, with automatic widths) after each.
class GridController : public QObject {
public:
    GridController(QTableView* view, DataSetModel* model);

    int FocusedColumn() const { return focusedColumn_; }
    void SetFocusedColumn(int column);
    // Columns share the view's width in proportion to their widths.
    bool AutoWidth() const { return autoWidth_; }
    void SetAutoWidth(bool autoWidth);
    // Widths wanted for the columns, in the model's column order; 0 leaves a column alone.
    void SetColumnWidths(std::vector<int> widths);
    void SetHiddenColumns(std::vector<bool> hidden);
    void ApplyLayout();
    // Shows the data set's current record (also scrolls to it).
    void ShowCurrent();

    std::function<void(int column)> OnHeaderClicked;
    std::function<void()> OnLayout;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CurrentChanged(int row, int column);
    // `column` when it is shown, else the nearest shown column after it, else before it.
    int ShownColumn(int column) const;
    // The view fetches rows until they fill it by looking at the last row's cell in column 0,
    // which it never sees while column 0 is hidden: then this looks at the first shown column.
    void PostFill();
    void FetchToFill();
    void ShareWidths();

    QTableView* view_;
    DataSetModel* model_;
    std::vector<int> widths_;
    std::vector<bool> hidden_;
    int focusedColumn_ = 0;
    int savedScroll_ = 0;
    int syncing_ = 0;
    bool autoWidth_ = false;
    bool fillPosted_ = false;
};
