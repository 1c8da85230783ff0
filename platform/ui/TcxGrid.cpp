/*
 * Hosts one table view's widgets in a vertical stack with no margins or spacing: an optional band
 * header on top, then the table, then the footer. The view attaches and detaches itself.
 */
#include "platform/ui/TcxGrid.h"

#include "platform/ui/TcxGridDBTableView.h"

#include <QVBoxLayout>

TcxGrid::TcxGrid(TWinControl* parent, std::string_view name) : QtControl(parent, name), layout_(new QVBoxLayout(this))
{
    SetTabStop(true);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    SetBounds(0, 0, 250, 200);
}

void TcxGrid::AttachView(TcxGridDBTableView* view, QWidget* table, QWidget* footer)
{
    view_ = view;
    layout_->addWidget(table);
    layout_->addWidget(footer);
    // Focus given to the grid is passed on to the table widget.
    setFocusProxy(table);
}

void TcxGrid::AttachBandHeader(QWidget* header)
{
    // Index 0 puts the band header above the table and footer that were added earlier.
    layout_->insertWidget(0, header);
}

void TcxGrid::DetachView(TcxGridDBTableView* view)
{
    // Only the view currently attached clears the link, so an older view going away leaves a newer
    // one in place.
    if (view_ == view) {
        view_ = nullptr;
        setFocusProxy(nullptr);
    }
}
