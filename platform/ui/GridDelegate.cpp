/*
 * Paints each grid cell through the widget's style (or the application style without a widget),
 * after letting the BeforePaint hook adjust the cell's style option or draw the cell itself.
 */
#include "platform/ui/GridDelegate.h"

#include <QApplication>
#include <QPainter>

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    if (BeforePaint && BeforePaint(painter, item, index))
        return;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
}
