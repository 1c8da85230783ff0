#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Draws the cells of a grid; a hook may change how a cell is drawn (its colours in the style
// option) or draw it entirely (returning true).
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    std::function<bool(QPainter* painter, QStyleOptionViewItem& option, const QModelIndex& index)> BeforePaint;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
