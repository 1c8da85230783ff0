#pragma once

#include <QTableView>

#include <functional>

// The table widget of a table view: a double click anywhere on it (rows or the empty space
// below them) is reported.
class GridTable : public QTableView {
public:
    using QTableView::QTableView;

    std::function<void()> OnDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
