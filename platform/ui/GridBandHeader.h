#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QTableView;

// The band line above the column headers of a banded view: each run of neighbouring shown
// columns under one band gets one caption cell spanning them, kept in line with the columns as
// they are resized and scrolled. Columns under no band leave their part of the line blank.
class GridBandHeader : public QWidget {
public:
    GridBandHeader(QTableView* table, QWidget* parent);

    // The band of a model column (any pointer that tells bands apart; null for none) and the
    // band's caption.
    std::function<const void*(int column)> BandOf;
    std::function<std::string(int column)> CaptionOf;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintBand(QPainter& painter, int first, int last, int origin);

    QTableView* table_;
};
