/*
 * Paints the footer strip: a button-coloured framed band, then, for each shown column whose TextOf
 * is not empty, a framed cell at that column's on-screen position and width with the text
 * left-aligned and vertically centred. The constructor connects the header's resize, move and
 * geometry signals and the horizontal scroll bar to update(), so the cells follow the columns as
 * they change or scroll. Without a TextOf hook or a model only the empty band is drawn.
 */
#include "platform/ui/GridFooter.h"

#include "platform/ui/Bevels.h"
#include "platform/ui/GridTable.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

GridFooter::GridFooter(QTableView* table, QWidget* parent) : QWidget(parent), table_(table)
{
    setObjectName("Footer");
    setFixedHeight(20);
    QHeaderView* header = table_->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] { update(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { update(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { update(); });
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    Bevels::Frame3D(painter, rect().adjusted(0, 0, -1, -1), false);
    if (!TextOf || !table_->model())
        return;
    QHeaderView* header = table_->horizontalHeader();
    int origin = ViewportOrigin(*table_);
    for (int column = 0; column < table_->model()->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        std::string text = TextOf(column);
        if (text.empty())
            continue;
        // sectionViewportPosition is measured in the table's viewport and already includes
        // horizontal scrolling; adding ViewportOrigin moves it past the frame and the row header.
        QRect cell(origin + header->sectionViewportPosition(column), 2, header->sectionSize(column), height() - 4);
        Bevels::Frame3D(painter, cell.adjusted(1, 0, -2, -1), false);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromStdString(text));
    }
}
