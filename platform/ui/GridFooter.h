#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QTableView;

// The footer line under a table view: one text under each column that has a summary, kept
// in line with the columns as they are resized and scrolled.
class GridFooter : public QWidget {
public:
    GridFooter(QTableView* table, QWidget* parent);

    // The text under a column (by model column), "" for none.
    std::function<std::string(int column)> TextOf;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* table_;
};
