/*
 * Gives the grid's table a double-click callback and a placeholder line in an empty view, plus the
 * helper that finds where the columns begin.
 */
#include "platform/ui/GridTable.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

int ViewportOrigin(const QTableView& table)
{
    return table.frameWidth() + (table.verticalHeader()->isVisible() ? table.verticalHeader()->width() : 0);
}

void GridTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class handles the click first, so the current cell has already moved when
    // OnDoubleClick runs.
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && OnDoubleClick)
        OnDoubleClick();
}

void GridTable::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // The placeholder appears only when a hook is set, a model exists and it has no rows; the base
    // paints first so the text lies over the empty grid.
    if (!EmptyText || !model() || model()->rowCount() > 0)
        return;
    std::string text = EmptyText();
    if (text.empty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(text));
}
