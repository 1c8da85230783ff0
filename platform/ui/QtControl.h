#pragma once

#include "platform/ui/TControl.h"
#include "platform/ui/TWinControl.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QResizeEvent>

#include <string_view>

// Joins a Qt widget class to a control class of the window layer: the widget is the control's
// Widget(), it is created inside the parent's client widget, and its mouse, context-menu and
// resize events reach the control.
template <class QtBase, class VclBase>
class QtControl : public QtBase, public VclBase {
public:
    QWidget* Widget() override { return this; }

protected:
    explicit QtControl(TWinControl* parent, std::string_view name = {})
        : QtBase(TControl::QtParentOf(parent)), VclBase(TControl::OwnerOf(parent), parent)
    {
        this->InitControl(name);
    }
    // For windows: an owner, a Qt parent window (or none) and window flags.
    QtControl(TComponent* owner, QWidget* qtParent, Qt::WindowFlags flags, std::string_view name)
        : QtBase(qtParent, flags), VclBase(owner, nullptr)
    {
        this->InitControl(name);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        QtBase::mousePressEvent(event);
        this->WidgetMousePressed(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QtBase::mouseReleaseEvent(event);
        this->WidgetMouseReleased(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QtBase::mouseDoubleClickEvent(event);
        this->WidgetDoubleClicked(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (this->WidgetContextMenu(event->globalPos()))
            event->accept();
        else
            QtBase::contextMenuEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QtBase::resizeEvent(event);
        this->WidgetResized();
    }
};
