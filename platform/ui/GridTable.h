#pragma once

#include <QTableView>

#include <functional>
#include <string>

// Where column 0 of the table's header begins, in the table's own coordinates: after its
// frame and its row indicator when shown. Lines drawn under or over the columns start there.
int ViewportOrigin(const QTableView& table);

// The table widget of a table view: a double click anywhere on it (rows or the empty space
// below them) is reported.
class GridTable : public QTableView {
public:
    using QTableView::QTableView;

    std::function<void()> OnDoubleClick;
    // The line shown in an empty view ("" for none).
    std::function<std::string()> EmptyText;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
