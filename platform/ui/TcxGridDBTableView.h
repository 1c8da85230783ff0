#pragma once

#include "platform/ui/GridStyleSheet.h"
#include "platform/ui/TComponent.h"
#include "platform/ui/TcxCustomDrawCellInfo.h"
#include "platform/ui/TcxGridDBColumn.h"

#include <QObject>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class DataSetModel;
class GridController;
class GridDelegate;
class GridFooter;
class QTableView;
class TDataSet;
class TDataSource;
class TcxGrid;

enum class TcxSummaryKind { skCount, skSum };

// The table view of a grid (a named component of its window): the records of its data
// controller's data source in rows, fetched as the view scrolls, shown in its columns. The
// focused record is the data set's current record; the focused column is that of the focused
// cell. A click on a column header runs OnColumnHeaderClick first and then turns that
// column's sort order (ascending becomes descending, anything else ascending; the other
// columns lose theirs); the view shows the order but leaves the rows as the data set has
// them. A double click anywhere on the rows runs OnDblClick.
class TcxGridDBTableView : public QObject, public TComponent {
public:
    TcxGridDBTableView(TcxGrid* grid, std::string_view name = {});
    ~TcxGridDBTableView() override;

    const char* ClassName() const override { return "TcxGridDBTableView"; }
    QObject* Object() override { return this; }

    TcxGrid* Grid() const { return grid_; }
    QTableView* TableView() const;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TcxGridDBColumn* Columns(int index) const;
    virtual TcxGridDBColumn* CreateColumn(std::string_view name, std::string_view fieldName);
    TcxGridDBColumn* FocusedColumn() const;
    void SetFocusedColumn(TcxGridDBColumn* column);
    int FocusedRecordIndex() const;

    bool ColumnAutoWidth() const { return autoWidth_; }
    void SetColumnAutoWidth(bool autoWidth);
    // The last column takes whatever width the others leave, also as the view grows.
    bool StretchLastColumn() const;
    void SetStretchLastColumn(bool stretch);
    bool GroupByBox() const { return false; }
    void SetGroupByBox(bool) {}
    bool Footer() const;
    void SetFooter(bool footer);
    bool Indicator() const;
    void SetIndicator(bool indicator);
    bool Editing() const { return editing_; }
    void SetEditing(bool editing);
    bool Inserting() const { return inserting_; }
    void SetInserting(bool inserting) { inserting_ = inserting; }
    bool Deleting() const { return deleting_; }
    void SetDeleting(bool deleting) { deleting_ = deleting; }

    // A summary in the footer under a column, written by a display format (FormatFloat).
    void AddFooterSummary(TcxGridDBColumn* column, TcxSummaryKind kind, std::string format);
    std::string FooterText(const TcxGridDBColumn* column) const;

    // Every visible column takes the width its content and caption need (automatic width off).
    void ApplyBestFit();
    const GridStyleSheet& StyleSheet() const { return styles_; }
    void SetStyleSheet(const GridStyleSheet& styles);

    TNotifyEvent OnDblClick;
    std::function<void(TcxGridDBTableView* Sender, TcxGridDBColumn* Column)> OnColumnHeaderClick;
    std::function<void(TcxGridDBTableView* Sender, TcxCustomDrawCellInfo& Info, bool& Done)> OnCustomDrawCell;

    // Used by the columns, the grid and the drawing.
    DataSetModel& Model() const { return *model_; }
    void AddColumn(TcxGridDBColumn* column);
    void RemoveColumn(TcxGridDBColumn* column);
    int IndexOfColumn(const TcxGridDBColumn* column) const;
    void ColumnsChanged();
    void SortOrderChanged(TcxGridDBColumn* column);
    void UserDoubleClicked();
    GridFooter* FooterWidget() const { return footer_; }

protected:
    // Whether the view shows the column (its own Visible setting here; a banded view also
    // asks its band).
    virtual bool ColumnShown(const TcxGridDBColumn& column) const { return column.Visible(); }

private:
    struct Summary {
        const TcxGridDBColumn* column;
        TcxSummaryKind kind;
        std::string format;
    };
    void HeaderClicked(int index);
    bool DrawCell(QPainter* painter, class QStyleOptionViewItem& option, const class QModelIndex& index);
    void NeedAllRows();
    void DrawingFailed(std::exception_ptr error);

    TcxGrid* grid_;
    QTableView* table_;
    DataSetModel* model_;
    GridController* controller_;
    GridDelegate* delegate_;
    GridFooter* footer_;
    std::vector<TcxGridDBColumn*> columns_;
    std::vector<Summary> summaries_;
    GridStyleSheet styles_;
    bool autoWidth_ = false;
    bool editing_ = true;
    bool inserting_ = true;
    bool deleting_ = true;
    bool fetchAllPosted_ = false;
    bool drawingFailed_ = false;
};
