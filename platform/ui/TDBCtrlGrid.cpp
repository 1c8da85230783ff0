/*
 * Draws a vertical stack of record panels for a data set and places one real child panel over the
 * current record's slot. Data-link notifications, resizes and the scroll bar all lead to Relayout.
 * Relayout fetches enough rows, moves top_ so the current row stays in view, syncs the scroll bar
 * and places the live panel. paintEvent then draws every other visible row by reusing the child
 * controls' positions and reading the cached cell values. A click on a painted row moves the data
 * set there and focuses the control under the pointer.
 */
#include "platform/ui/TDBCtrlGrid.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/thread/TThread.h"
#include "platform/ui/Bevels.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TDBComboBox.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// The field a data-aware control of the panel shows, or "".
std::string FieldOfControl(TControl* control)
{
    // Only these three data-aware kinds are recognised. Any other control yields an empty name, so
    // PaintRow draws its caption instead of a field value.
    if (auto* edit = dynamic_cast<TDBEdit*>(control))
        return edit->DataField();
    if (auto* combo = dynamic_cast<TDBComboBox*>(control))
        return combo->DataField();
    if (auto* text = dynamic_cast<TDBText*>(control))
        return text->DataField();
    return {};
}

}  // namespace

TDBCtrlGrid::TDBCtrlGrid(TWinControl* parent, std::string_view name)
    : QtControl(parent, name), link_(*this), panel_(new QWidget(this)), scroll_(new QScrollBar(Qt::Vertical, this))
{
    panel_->setObjectName("RowPanel");
    panel_->setAutoFillBackground(true);
    scroll_->setObjectName("RowScroll");
    // valueChanged fires both for user scrolling and for Relayout's own setValue. laying_ turns
    // the second case into a no-op, so top_ is taken only from the user's scrolling.
    QObject::connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        if (laying_)
            return;
        top_ = value;
        Relayout();
    });
    // The first width adds a fixed 16 pixels for the bar, while SetPanelSize later uses the bar's
    // size hint. The height is one panel per shown row, e.g. 72 * 3 = 216.
    SetBounds(0, 0, panelWidth_ + 16, panelHeight_ * rowCount_);
    Relayout();
}

TDBCtrlGrid::~TDBCtrlGrid()
{
    // Detaches the link before the members its callbacks use are destroyed.
    link_.SetDataSource(nullptr);
}

void TDBCtrlGrid::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    Relayout();
}

void TDBCtrlGrid::SetRowCount(int rows)
{
    // Counts below 1 become 1, which keeps the scroll range and the PanelIndex arithmetic
    // meaningful.
    rowCount_ = std::max(1, rows);
    SetBounds(Left(), Top(), Width(), panelHeight_ * rowCount_);
    Relayout();
}

void TDBCtrlGrid::SetPanelSize(int width, int height)
{
    panelWidth_ = width;
    panelHeight_ = height;
    SetBounds(Left(), Top(), panelWidth_ + scroll_->sizeHint().width(), panelHeight_ * rowCount_);
    Relayout();
}

int TDBCtrlGrid::Rows() const
{
    TDataSet* dataSet = link_.DataSet();
    // Counts only the rows fetched so far, not the data set's total. Relayout asks for more when
    // the visible window reaches past them.
    return dataSet && dataSet->Active() ? dataSet->FetchedCount() : 0;
}

int TDBCtrlGrid::PanelIndex() const
{
    TDataSet* dataSet = link_.DataSet();
    int current = dataSet && dataSet->Active() ? dataSet->CurrentRow() : -1;
    // With no current record, the panel stays at slot 0 only for an empty data set and is hidden
    // otherwise. Example: current 7 with top_ 5 and rowCount_ 3 gives slot 2; with top_ 3 it gives
    // 4, which is outside, so -1.
    if (current < 0)
        return Rows() == 0 ? 0 : -1;
    int index = current - top_;
    return index >= 0 && index < rowCount_ ? index : -1;
}

void TDBCtrlGrid::Relayout()
{
    // Geometry is touched only on the UI thread. Off that thread, or during a nested call, the
    // call does nothing.
    if (!TThread::IsUiThread() || laying_)
        return;
    laying_ = true;
    TDataSet* dataSet = link_.DataSet();
    int current = dataSet && dataSet->Active() ? dataSet->CurrentRow() : -1;
    // Fetches just the shortfall of the visible window, e.g. top_ 10, rowCount_ 3 and 11 fetched
    // rows asks for 2 more.
    if (dataSet && dataSet->Active() && !dataSet->AllFetched() && Rows() < top_ + rowCount_)
        dataSet->FetchMore(top_ + rowCount_ - Rows());
    int rows = Rows();
    // Scrolls just enough to contain the current row. A row above the window becomes the top, and
    // a row below it becomes the bottom, e.g. current 9 with rowCount_ 3 gives top_ 7.
    if (current >= 0 && current < top_)
        top_ = current;
    if (current >= top_ + rowCount_)
        top_ = current - rowCount_ + 1;
    // top_ stays within the fetched rows, or 0 when there are none. The scroll range ends where
    // the last full page starts, e.g. 10 rows and 3 panels give 0..7.
    top_ = std::clamp(top_, 0, std::max(0, rows - 1));
    scroll_->setRange(0, std::max(0, rows - rowCount_));
    scroll_->setPageStep(rowCount_);
    scroll_->setValue(top_);
    // The bar is re-placed along the right edge at the current height on every layout.
    scroll_->setGeometry(width() - scroll_->sizeHint().width(), 0, scroll_->sizeHint().width(), height());
    int slot = PanelIndex();
    // The live panel, which holds the child controls, shows only over the current record's slot.
    // Painted copies fill the other slots.
    panel_->setVisible(slot >= 0);
    if (slot >= 0)
        panel_->setGeometry(0, slot * panelHeight_, panelWidth_, panelHeight_);
    laying_ = false;
    update();
}

void TDBCtrlGrid::PaintRow(QPainter& painter, int row, const QRect& slot)
{
    TDataSet* dataSet = link_.DataSet();
    // The whole slot gets a raised frame. Field-bound controls other than TDBText get a sunken
    // white box, and TDBText values draw straight on the panel.
    Bevels::Frame3D(painter, slot.adjusted(0, 0, -1, -1), true);
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (!control->Visible())
            continue;
        QRect box = control->Widget()->geometry().translated(slot.topLeft());
        std::string fieldName = FieldOfControl(control);
        TField* field = fieldName.empty() ? nullptr : dataSet->FindField(fieldName);
        // Values are read from the cached row by field index, without moving the data set, so
        // painting never changes the current record. PaintRow relies on the caller having checked
        // for an active data set.
        std::string text = field ? dataSet->CellValue(row, field->Index()).AsString() : control->Caption();
        if (field && !dynamic_cast<TDBText*>(control)) {
            painter.fillRect(box, ToQColor(clWindow));
            Bevels::Frame3D(painter, box.adjusted(0, 0, -1, -1), false);
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(box.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QString::fromStdString(text).trimmed());
    }
}

void TDBCtrlGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The background is filled before the early return, so a grid without an active data set
    // paints blank.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    TDataSet* dataSet = link_.DataSet();
    if (!dataSet || !dataSet->Active())
        return;
    int current = dataSet->CurrentRow();
    for (int i = 0; i < rowCount_; ++i) {
        int row = top_ + i;
        if (row >= Rows())
            break;
        // The current row is skipped because the live panel covers its slot.
        if (row != current)
            PaintRow(painter, row, QRect(0, i * panelHeight_, panelWidth_, panelHeight_));
    }
}

void TDBCtrlGrid::resizeEvent(QResizeEvent* event)
{
    QtControl::resizeEvent(event);
    Relayout();
}

void TDBCtrlGrid::mousePressEvent(QMouseEvent* event)
{
    QtControl::mousePressEvent(event);
    // max(1, ...) avoids dividing by zero when the panel height is 0. For example, y = 150 with
    // height 72 gives slot 2.
    int slot = event->position().toPoint().y() / std::max(1, panelHeight_);
    int row = top_ + slot;
    TDataSet* dataSet = link_.DataSet();
    // Clicks on the current row are left to the live panel's own controls. Clicks below the last
    // fetched row are ignored.
    if (!dataSet || !dataSet->Active() || row >= Rows() || row == dataSet->CurrentRow())
        return;
    // Converts the click into panel coordinates, the same frame as the child geometries PaintRow
    // uses.
    QPoint inPanel(event->position().toPoint().x(), event->position().toPoint().y() - slot * panelHeight_);
    RunAsEvent([&] {
        // The record moves before any control is focused, so the focused control belongs to the
        // panel for the clicked record.
        dataSet->MoveTo(row);
        for (int i = 0; i < ControlCount(); ++i) {
            auto* control = dynamic_cast<TWinControl*>(Controls(i));
            // Focuses only the first focusable windowed control under the point. Controls that are
            // not TWinControls are skipped.
            if (control && control->Widget()->geometry().contains(inPanel) && control->CanFocus()) {
                control->SetFocus();
                break;
            }
        }
    });
}
