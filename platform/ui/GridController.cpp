/*
 * Binds a QTableView to a DataSetModel and keeps the view's current cell and the data set's
 * current record in step, both ways. A cell change in the view goes through CurrentChanged, which
 * moves the data set. Record moves and resets in the model come back through ShowCurrent, guarded
 * by syncing_ so the view's resulting signal is not taken as a user's move. ApplyLayout reapplies
 * hidden columns and widths after each reset or setting change, optionally shares the viewport
 * width among the columns, and queues FetchToFill, which fetches rows while the last fetched one
 * is still visible.
 */
#include "platform/ui/GridController.h"

#include "platform/ui/DataSetModel.h"
#include "platform/ui/TApplication.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <numeric>

namespace {

// Raises a counter for its scope and lowers it again even when an exception leaves; while the
// counter is nonzero, CurrentChanged leaves the data set alone.
class SyncGuard {
public:
    explicit SyncGuard(int& counter) : counter_(counter) { ++counter_; }
    ~SyncGuard() { --counter_; }
    SyncGuard(const SyncGuard&) = delete;
    SyncGuard& operator=(const SyncGuard&) = delete;

private:
    int& counter_;
};

}  // namespace

// Parented to the view, so it is deleted along with it.
GridController::GridController(QTableView* view, DataSetModel* model) : QObject(view), view_(view), model_(model)
{
    view_->setModel(model_);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(18);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->installEventFilter(this);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                if (now.isValid())
                    CurrentChanged(now.row(), now.column());
            });
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (OnHeaderClicked)
            OnHeaderClicked(column);
    });
    // The vertical scroll position is saved before a reset and restored after it, so a reload
    // keeps the view where it was.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { savedScroll_ = view_->verticalScrollBar()->value(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        ApplyLayout();
        view_->verticalScrollBar()->setValue(savedScroll_);
        ShowCurrent();
    });
    // Takes the model's single OnCurrentRowChanged slot; a second controller on the same model
    // would replace this one.
    model_->OnCurrentRowChanged = [this](int) { ShowCurrent(); };
}

void GridController::SetFocusedColumn(int column)
{
    focusedColumn_ = std::max(0, column);
    ShowCurrent();
}

void GridController::SetAutoWidth(bool autoWidth)
{
    autoWidth_ = autoWidth;
    ApplyLayout();
}

void GridController::SetColumnWidths(std::vector<int> widths)
{
    widths_ = std::move(widths);
    ApplyLayout();
}

void GridController::SetHiddenColumns(std::vector<bool> hidden)
{
    hidden_ = std::move(hidden);
    ApplyLayout();
    const QModelIndex current = view_->currentIndex();
    if (current.isValid() && view_->isColumnHidden(current.column()))
        ShowCurrent();
}

void GridController::ApplyLayout()
{
    int columns = model_->columnCount();
    for (int i = 0; i < columns; ++i) {
        // Entries missing from hidden_ mean the column is shown; a missing or non-positive width
        // keeps the column's current width.
        bool hidden = i < static_cast<int>(hidden_.size()) && hidden_[static_cast<size_t>(i)];
        view_->setColumnHidden(i, hidden);
        if (i < static_cast<int>(widths_.size()) && widths_[static_cast<size_t>(i)] > 0)
            view_->setColumnWidth(i, widths_[static_cast<size_t>(i)]);
    }
    if (autoWidth_)
        ShareWidths();
    PostFill();
    if (OnLayout)
        OnLayout();
}

void GridController::PostFill()
{
    // A fill is queued only while column 0 is hidden and none is already pending.
    if (fillPosted_ || !view_->isColumnHidden(0))
        return;
    fillPosted_ = true;
    QPointer<GridController> self(this);
    // Queued so it runs after the view has settled; the QPointer skips it if the controller is
    // already gone.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->fillPosted_ = false;
        self->FetchToFill();
    });
}

void GridController::FetchToFill()
{
    const int column = ShownColumn(0);
    if (!view_->isColumnHidden(0) || view_->isColumnHidden(column))
        return;
    while (model_->canFetchMore({})) {
        const int last = model_->rowCount() - 1;
        // Stops once the last fetched row lies outside the viewport, or when a fetch brought no
        // rows, so a canFetchMore that stays true cannot loop forever.
        if (last >= 0 && !view_->viewport()->rect().intersects(view_->visualRect(model_->index(last, column))))
            return;
        model_->fetchMore({});
        if (model_->rowCount() == last + 1)
            return;
    }
}

void GridController::ShareWidths()
{
    int columns = model_->columnCount();
    std::vector<int> wanted;
    for (int i = 0; i < columns; ++i) {
        // Columns without a set width count as 64, and hidden ones count as 0.
        int width = i < static_cast<int>(widths_.size()) && widths_[static_cast<size_t>(i)] > 0
                        ? widths_[static_cast<size_t>(i)]
                        : 64;
        wanted.push_back(view_->isColumnHidden(i) ? 0 : width);
    }
    int total = std::accumulate(wanted.begin(), wanted.end(), 0);
    int room = view_->viewport()->width();
    if (total <= 0 || room <= 0)
        return;
    int given = 0;
    int last = -1;
    for (int i = 0; i < columns; ++i) {
        if (wanted[static_cast<size_t>(i)] == 0)
            continue;
        // Each share is rounded down and the remainder goes to the last shown column. With room
        // 301 and wanted widths 64 and 128, the shares are 100 and 200, and the last becomes 201.
        int width = wanted[static_cast<size_t>(i)] * room / total;
        view_->setColumnWidth(i, width);
        given += width;
        last = i;
    }
    if (last >= 0)
        view_->setColumnWidth(last, view_->columnWidth(last) + room - given);
}

void GridController::ShowCurrent()
{
    int row = model_->CurrentRow();
    SyncGuard guard(syncing_);
    // With no current record, or one beyond the fetched rows, the view's current cell and
    // selection are cleared.
    if (row < 0 || row >= model_->rowCount()) {
        view_->selectionModel()->clearCurrentIndex();
        view_->clearSelection();
        return;
    }
    // Uses the remembered column, clamped to the model's columns and moved to a shown one.
    int column = ShownColumn(std::min(focusedColumn_, std::max(0, model_->columnCount() - 1)));
    QModelIndex index = model_->index(row, column);
    // With row selection the whole row is selected; otherwise only the current index changes.
    view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        (view_->selectionBehavior() == QAbstractItemView::SelectRows
                                                             ? QItemSelectionModel::Rows
                                                             : QItemSelectionModel::NoUpdate));
    view_->scrollTo(index);
}

int GridController::ShownColumn(int column) const
{
    // The keys move the current cell from a shown column only.
    for (int i = column; i < model_->columnCount(); ++i)
        if (!view_->isColumnHidden(i))
            return i;
    // Falls back to the left when no shown column lies at or right of it; with every column
    // hidden, the column comes back unchanged.
    for (int i = column - 1; i >= 0; --i)
        if (!view_->isColumnHidden(i))
            return i;
    return column;
}

void GridController::CurrentChanged(int row, int column)
{
    focusedColumn_ = column;
    // Changes made by ShowCurrent, or to the row that is already current, are not sent back to the
    // data set.
    if (syncing_ || row == model_->CurrentRow())
        return;
    // The move runs through Application().Dispatch; its result and the record actually current
    // afterwards decide whether the view must be put back.
    bool moved = Application().Dispatch(nullptr, [&] { model_->MoveTo(row); });
    if (!moved || model_->CurrentRow() != row) {
        // The data set stayed where it was (a post failed): show that record again, later,
        // outside the view's own change of its current cell.
        QPointer<GridController> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->ShowCurrent();
        });
    }
}

bool GridController::eventFilter(QObject* watched, QEvent* event)
{
    // Width sharing waits until the view's new viewport width is in place.
    if (watched == view_ && event->type() == QEvent::Resize && autoWidth_)
        QTimer::singleShot(0, this, [this] { ShareWidths(); });
    if (watched == view_ && event->type() == QEvent::Resize)
        PostFill();
    return QObject::eventFilter(watched, event);
}
