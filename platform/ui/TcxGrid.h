#pragma once

#include "platform/ui/QtControl.h"

#include <QWidget>

class QVBoxLayout;
class TcxGridDBTableView;

// The grid control of the grid suite: it holds one table view (the view's rows and its
// footer) and takes the keyboard focus for it.
class TcxGrid : public QtControl<QWidget, TWinControl> {
public:
    explicit TcxGrid(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TcxGrid"; }

    TcxGridDBTableView* View() const { return view_; }

    // Used by the view.
    void AttachView(TcxGridDBTableView* view, QWidget* table, QWidget* footer);
    void DetachView(TcxGridDBTableView* view);
    // The band captions of a banded view, above its table.
    void AttachBandHeader(QWidget* header);

private:
    QVBoxLayout* layout_;
    TcxGridDBTableView* view_ = nullptr;
};
