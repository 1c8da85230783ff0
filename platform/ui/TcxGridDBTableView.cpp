/*
 * Connects a grid's table widget to a dataset through a model, a controller, a delegate and a
 * footer, all built around the table in the constructor. Columns are kept in creation order, and
 * any column change rebuilds the full spec list and pushes it to the model and controller. Header
 * clicks flip the sort order of the clicked column. Custom drawing runs in DrawCell before the
 * delegate paints. Footer summaries are computed from the model's rows, which NeedAllRows fetches
 * in full once the event loop is idle. User handlers run through Application().Dispatch.
 */
#include "platform/ui/TcxGridDBTableView.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/GridController.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/GridTable.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxLocalizer.h"

#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>

TcxGridDBTableView::TcxGridDBTableView(TcxGrid* grid, std::string_view name)
    : QObject(grid), TComponent(grid ? grid->Owner() : nullptr), grid_(grid)
{
    SetName(name);
    // The table is created on the grid, so AttachView can put it into the grid's layout.
    auto* table = new GridTable(grid);
    table_ = table;
    // The object name is the view's name followed by "Table".
    table->setObjectName(QString::fromStdString(Name()) + "Table");
    model_ = new DataSetModel(table);
    controller_ = new GridController(table, model_);
    delegate_ = new GridDelegate(table);
    footer_ = new GridFooter(table, grid);
    // The footer starts hidden; SetFooter shows it.
    footer_->setVisible(false);
    table->setItemDelegate(delegate_);
    // Rows are selected whole and one at a time.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts on a click into the selected cell or on the edit key, not on a double click,
    // which goes to OnDblClick.
    table->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    table->horizontalHeader()->setSortIndicatorShown(false);
    table->verticalHeader()->setFixedWidth(14);
    table->OnDoubleClick = [this] { UserDoubleClicked(); };
    table->EmptyText = [] { return TcxLocalizer::Text(TcxLocalizer::GridNoData); };
    controller_->OnHeaderClicked = [this](int index) { HeaderClicked(index); };
    delegate_->BeforePaint = [this](QPainter* painter, QStyleOptionViewItem& option, const QModelIndex& index) {
        return DrawCell(painter, option, index);
    };
    // The footer asks by model column index. Indexes past the last column get no text.
    footer_->TextOf = [this](int index) {
        return index < ColumnCount() ? FooterText(Columns(index)) : std::string();
    };
    // After a model reset, error reporting for drawing is armed again, the footer repaints and a
    // full fetch may be queued.
    model_->OnReset = [this] {
        drawingFailed_ = false;
        footer_->update();
        NeedAllRows();
    };
    model_->OnRowsArrived = [this] { footer_->update(); };
    // Attaching places the table and footer in the grid's layout and passes focus on to the table.
    if (grid_)
        grid_->AttachView(this, table, footer_);
    SetStyleSheet(GridStyleSheet::WindowsStandard());
}

TcxGridDBTableView::~TcxGridDBTableView()
{
    // The model lets go of its data source first. Then each column forgets the view, so a column
    // destroyed later does not call into this object.
    model_->SetDataSource(nullptr);
    for (TcxGridDBColumn* column : columns_)
        column->view_ = nullptr;
    if (grid_)
        grid_->DetachView(this);
}

QTableView* TcxGridDBTableView::TableView() const
{
    return table_;
}

TDataSource* TcxGridDBTableView::DataSource() const
{
    return model_->DataSource();
}

void TcxGridDBTableView::SetDataSource(TDataSource* source)
{
    model_->SetDataSource(source);
}

TDataSet* TcxGridDBTableView::DataSet() const
{
    return model_->DataSet();
}

TcxGridDBColumn* TcxGridDBTableView::Columns(int index) const
{
    // An index out of range raises EListError and never reads the vector.
    if (index < 0 || index >= ColumnCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return columns_[static_cast<size_t>(index)];
}

TcxGridDBColumn* TcxGridDBTableView::CreateColumn(std::string_view name, std::string_view fieldName)
{
    // The column adds itself to this view in its own constructor.
    return new TcxGridDBColumn(this, name, fieldName);
}

void TcxGridDBTableView::AddColumn(TcxGridDBColumn* column)
{
    columns_.push_back(column);
    ColumnsChanged();
}

void TcxGridDBTableView::RemoveColumn(TcxGridDBColumn* column)
{
    // Removal also drops the column's footer summaries, so no summary keeps pointing at the
    // removed column.
    columns_.erase(std::remove(columns_.begin(), columns_.end(), column), columns_.end());
    summaries_.erase(std::remove_if(summaries_.begin(), summaries_.end(),
                                    [column](const Summary& s) { return s.column == column; }),
                     summaries_.end());
    ColumnsChanged();
}

int TcxGridDBTableView::IndexOfColumn(const TcxGridDBColumn* column) const
{
    auto it = std::find(columns_.begin(), columns_.end(), column);
    // -1 for a column this view does not hold.
    return it == columns_.end() ? -1 : static_cast<int>(it - columns_.begin());
}

void TcxGridDBTableView::ColumnsChanged()
{
    // Everything is rebuilt on every change: one spec, width and hidden flag per column in
    // columns_ order, so model column i is columns_[i].
    std::vector<GridColumnSpec> specs;
    std::vector<int> widths;
    std::vector<bool> hidden;
    for (const TcxGridDBColumn* column : columns_) {
        GridColumnSpec desc;
        desc.fieldName = column->FieldName();
        desc.caption = column->Caption();
        desc.captionAssigned = column->CaptionAssigned();
        desc.headerAlignment = column->HeaderAlignmentHorz();
        desc.readOnly = !column->Editing();
        desc.checkBox = column->IsCheckBox();
        desc.checkedValue = column->ValueChecked();
        desc.uncheckedValue = column->ValueUnchecked();
        specs.push_back(desc);
        widths.push_back(column->Width());
        // The hidden flag comes from the virtual ColumnShown, so a banded view also hides the
        // columns of hidden bands.
        hidden.push_back(!ColumnShown(*column));
    }
    model_->SetColumns(std::move(specs));
    controller_->SetColumnWidths(std::move(widths));
    controller_->SetHiddenColumns(std::move(hidden));
}

TcxGridDBColumn* TcxGridDBTableView::FocusedColumn() const
{
    int index = controller_->FocusedColumn();
    // The controller may report -1 or an index past the list; both give null.
    return index >= 0 && index < ColumnCount() ? columns_[static_cast<size_t>(index)] : nullptr;
}

void TcxGridDBTableView::SetFocusedColumn(TcxGridDBColumn* column)
{
    int index = IndexOfColumn(column);
    // A column of another view is ignored.
    if (index >= 0)
        controller_->SetFocusedColumn(index);
}

int TcxGridDBTableView::FocusedRecordIndex() const
{
    return model_->CurrentRow();
}

void TcxGridDBTableView::SetColumnAutoWidth(bool autoWidth)
{
    autoWidth_ = autoWidth;
    controller_->SetAutoWidth(autoWidth);
}

bool TcxGridDBTableView::StretchLastColumn() const
{
    return table_->horizontalHeader()->stretchLastSection();
}

void TcxGridDBTableView::SetStretchLastColumn(bool stretch)
{
    table_->horizontalHeader()->setStretchLastSection(stretch);
}

bool TcxGridDBTableView::Footer() const
{
    return !footer_->isHidden();
}

void TcxGridDBTableView::SetFooter(bool footer)
{
    footer_->setVisible(footer);
    // Showing the footer may need every row for its summaries.
    NeedAllRows();
}

bool TcxGridDBTableView::Indicator() const
{
    return !table_->verticalHeader()->isHidden();
}

void TcxGridDBTableView::SetIndicator(bool indicator)
{
    table_->verticalHeader()->setVisible(indicator);
}

void TcxGridDBTableView::SetEditing(bool editing)
{
    editing_ = editing;
    model_->SetEditable(editing);
}

void TcxGridDBTableView::AddFooterSummary(TcxGridDBColumn* column, TcxSummaryKind kind, std::string format)
{
    summaries_.push_back({column, kind, std::move(format)});
    NeedAllRows();
    footer_->update();
}

std::string TcxGridDBTableView::FooterText(const TcxGridDBColumn* column) const
{
    TDataSet* dataSet = DataSet();
    // A missing or closed dataset gives 0 for every summary of the column.
    bool active = dataSet && dataSet->Active();
    // The first summary registered for a column is the one shown; later ones for that column never
    // appear.
    for (const Summary& summary : summaries_) {
        if (summary.column != column)
            continue;
        double value = 0;
        int index = IndexOfColumn(column);
        int rows = model_->rowCount();
        // Count is the number of rows the model holds, and it matches the dataset only once
        // NeedAllRows has fetched the rest. Every other kind sums AsFloat over the non-null
        // values; for example, 2.5, null and 4 give 6.5.
        if (summary.kind == TcxSummaryKind::skCount)
            value = active ? rows : 0;
        else
            for (int row = 0; active && row < rows; ++row)
                value += model_->Value(row, index).IsNull() ? 0.0 : model_->Value(row, index).AsFloat();
        // An empty format falls back to "0".
        return FormatFloat(summary.format.empty() ? "0" : summary.format, value);
    }
    return {};
}

void TcxGridDBTableView::NeedAllRows()
{
    // A summary counts every record: the rest of the rows are fetched once the view is idle.
    TDataSet* dataSet = DataSet();
    // Nothing is queued without summaries, while the footer is hidden, while a fetch is already
    // queued, or when the dataset is missing, closed or fully fetched.
    if (summaries_.empty() || footer_->isHidden() || fetchAllPosted_ || !dataSet || !dataSet->Active() ||
        dataSet->AllFetched())
        return;
    // The flag keeps repeated resets and footer changes from queuing more than one fetch.
    fetchAllPosted_ = true;
    QPointer<QObject> self(this);
    // QPointer checks that the view still exists when the timer fires. The dataset is read again
    // because it may have been replaced or closed in the meantime.
    QTimer::singleShot(0, this, [this, self] {
        if (!self)
            return;
        fetchAllPosted_ = false;
        TDataSet* current = DataSet();
        if (current && current->Active() && !current->AllFetched())
            Application().Dispatch(this, [current] { current->FetchMore(std::numeric_limits<int>::max()); });
    });
}

void TcxGridDBTableView::ApplyBestFit()
{
    // Auto width is turned off so the measured widths are the ones the columns keep.
    SetColumnAutoWidth(false);
    table_->resizeColumnsToContents();
    for (int i = 0; i < ColumnCount(); ++i) {
        TcxGridDBColumn* column = columns_[static_cast<size_t>(i)];
        // Widths go straight into width_, bypassing SetWidth, so that one ColumnsChanged at the
        // end pushes them all; the minimum width still holds.
        column->width_ = std::max(table_->columnWidth(i), column->MinWidth());
    }
    ColumnsChanged();
}

void TcxGridDBTableView::SetStyleSheet(const GridStyleSheet& styles)
{
    styles_ = styles;
    styles_.contentFont.ApplyTo(table_);
    styles_.headerFont.ApplyTo(table_->horizontalHeader());
    styles_.footerFont.ApplyTo(footer_);
    QPalette colors = table_->palette();
    // Base fills the content area; Highlight and HighlightedText colour the selected row.
    colors.setColor(QPalette::Base, ToQColor(styles_.contentColor));
    colors.setColor(QPalette::Highlight, ToQColor(styles_.selectionColor));
    colors.setColor(QPalette::HighlightedText, ToQColor(styles_.selectionTextColor));
    table_->setPalette(colors);
}

void TcxGridDBTableView::HeaderClicked(int index)
{
    // Clicks outside the column list, such as -1, are ignored.
    if (index < 0 || index >= ColumnCount())
        return;
    TcxGridDBColumn* column = columns_[static_cast<size_t>(index)];
    QPointer<QObject> self(this);
    // OnColumnHeaderClick runs first. When Dispatch returns false, the sort order is left alone.
    bool ok = Application().Dispatch(this, [&] {
        if (OnColumnHeaderClick)
            OnColumnHeaderClick(this, column);
    });
    // The handler may have destroyed the view or removed the column, so both are checked before
    // the column is touched.
    if (!ok || !self || IndexOfColumn(column) < 0)
        return;
    // Toggle: ascending becomes descending, and none or descending becomes ascending.
    column->SetSortOrder(column->SortOrder() == TcxDataSortOrder::soAscending ? TcxDataSortOrder::soDescending
                                                                            : TcxDataSortOrder::soAscending);
}

void TcxGridDBTableView::SortOrderChanged(TcxGridDBColumn* column)
{
    QHeaderView* header = table_->horizontalHeader();
    // Clearing a column's order hides the indicator only when it stands on that column.
    if (column->SortOrder() == TcxDataSortOrder::soNone) {
        if (header->sortIndicatorSection() == IndexOfColumn(column))
            header->setSortIndicatorShown(false);
        return;
    }
    for (TcxGridDBColumn* other : columns_) {
        // Only one column sorts at a time. The others are reset through sortOrder_ directly, so no
        // further notifications follow.
        if (other != column)
            other->sortOrder_ = TcxDataSortOrder::soNone;
    }
    header->setSortIndicatorShown(true);
    header->setSortIndicator(IndexOfColumn(column), column->SortOrder() == TcxDataSortOrder::soAscending
                                                        ? Qt::AscendingOrder
                                                        : Qt::DescendingOrder);
}

void TcxGridDBTableView::DrawingFailed(std::exception_ptr error)
{
    // Reported once the painting is over (a message box cannot open inside it), and once
    // until the rows are shown afresh, so that a failing handler does not report every cell.
    if (drawingFailed_)
        return;
    drawingFailed_ = true;
    QPointer<QObject> self(this);
    // The error is captured by value. If the view is gone by the time the timer fires, the error
    // is dropped.
    QTimer::singleShot(0, this, [this, self, error] {
        if (self)
            Application().Dispatch(this, [error] { std::rethrow_exception(error); });
    });
}

void TcxGridDBTableView::UserDoubleClicked()
{
    // The handler is checked again when the dispatched call runs, since it may have been cleared
    // in between.
    if (OnDblClick)
        Application().Dispatch(this, [this] {
            if (OnDblClick)
                OnDblClick(this);
        });
}

bool TcxGridDBTableView::DrawCell(QPainter* painter, QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Without a handler, or for a model column past the view's list, the delegate paints as usual.
    if (!OnCustomDrawCell || index.column() >= ColumnCount())
        return false;
    TcxCustomDrawCellInfo info;
    info.Canvas = painter;
    info.Bounds = option.rect;
    info.RecordIndex = index.row();
    info.Column = columns_[static_cast<size_t>(index.column())];
    info.Selected = option.state & QStyle::State_Selected;
    info.Text = model_->DisplayText(index.row(), index.column());
    // The starting values match normal painting: selection colours for the selected row, content
    // colours otherwise.
    info.TextColor = info.Selected ? styles_.selectionTextColor : styles_.contentFont.Color;
    info.BrushColor = info.Selected ? styles_.selectionColor : styles_.contentColor;
    info.FontStyle = styles_.contentFont.Style;
    info.View = this;
    bool done = false;
    // An exception from the handler is reported later, and this cell falls back to normal
    // painting.
    try {
        OnCustomDrawCell(this, info, done);
    } catch (...) {
        DrawingFailed(std::current_exception());
        return false;
    }
    // Done means the handler painted the cell itself, and it is passed on as true.
    if (done)
        return true;
    QColor text = ToQColor(info.TextColor);
    QColor brush = ToQColor(info.BrushColor);
    // The handler's text colour is used for normal and selected text alike, and its brush replaces
    // both the background and the highlight.
    option.palette.setColor(QPalette::Text, text);
    option.palette.setColor(QPalette::HighlightedText, text);
    option.palette.setColor(QPalette::Highlight, brush);
    option.backgroundBrush = brush;
    // Only the bold and italic parts of FontStyle are applied.
    option.font.setBold(info.FontStyle & fsBold);
    option.font.setItalic(info.FontStyle & fsItalic);
    return false;
}
