/*
 * Paints a band row above a QTableView's column header, repainting when sections are resized or
 * moved, when header geometry changes, or when the table scrolls sideways. paintEvent walks the
 * model columns in order, grouping neighbouring shown columns that have the same BandOf value.
 * PaintBand draws one framed caption cell for each group whose band is not null.
 */
#include "platform/ui/GridBandHeader.h"

#include "platform/ui/Bevels.h"
#include "platform/ui/GridTable.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

GridBandHeader::GridBandHeader(QTableView* table, QWidget* parent) : QWidget(parent), table_(table)
{
    setObjectName("BandHeader");
    setFixedHeight(20);
    QHeaderView* header = table_->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] { update(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { update(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { update(); });
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
}

void GridBandHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (!BandOf || !table_->model())
        return;
    painter.setFont(table_->horizontalHeader()->font());
    QHeaderView* header = table_->horizontalHeader();
    // Header section positions are viewport-relative, so they are shifted by the offset
    // ViewportOrigin gives for this widget's coordinates.
    const int origin = ViewportOrigin(*table_);
    const int columns = table_->model()->columnCount();
    int first = -1;
    int last = -1;
    // The loop runs one past the last column so the final run is painted. Hidden columns are
    // skipped without ending a run, so shown columns on both sides of a hidden one share a cell
    // when their bands match.
    for (int column = 0; column <= columns; ++column) {
        const bool shown = column < columns && !header->isSectionHidden(column);
        if (column < columns && !shown)
            continue;
        if (first >= 0 && (column == columns || BandOf(column) != BandOf(first))) {
            PaintBand(painter, first, last, origin);
            first = -1;
        }
        if (column < columns && first < 0)
            first = column;
        last = column;
    }
}

void GridBandHeader::PaintBand(QPainter& painter, int first, int last, int origin)
{
    // A run of columns with no band keeps the plain button-coloured background.
    if (!BandOf(first))
        return;
    QHeaderView* header = table_->horizontalHeader();
    const int left = origin + header->sectionViewportPosition(first);
    // The cell spans from the left edge of the first column to the right edge of the last.
    const int right = origin + header->sectionViewportPosition(last) + header->sectionSize(last);
    const QRect cell(left, 0, right - left, height());
    Bevels::Frame3D(painter, cell.adjusted(0, 0, -1, -1), true);
    painter.setPen(header->palette().color(QPalette::ButtonText));
    const std::string caption = CaptionOf ? CaptionOf(first) : std::string();
    painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignCenter, QString::fromStdString(caption));
}
