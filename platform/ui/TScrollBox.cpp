/*
 * Scrolls a plain surface widget that holds the box's controls. The surface is sized to the union
 * of its visible children, but never smaller than the viewport. FitSurface runs when a child's
 * layout changes and when the box resizes. It also runs when a child moves, resizes, shows or
 * hides, through an event filter put on each child widget as it is added to the surface.
 */
#include "platform/ui/TScrollBox.h"

#include <QEvent>

TScrollBox::TScrollBox(TWinControl* parent, std::string_view name)
    : QtControl(parent, name), surface_(new QWidget)
{
    surface_->setObjectName("ScrollSurface");
    setWidget(surface_);
    // The surface is not resizable, so it keeps the size FitSurface gives it and the scroll bars
    // appear once it exceeds the viewport.
    setWidgetResizable(false);
    surface_->installEventFilter(this);
    SetBounds(0, 0, 185, 41);
}

void TScrollBox::SetBorderStyleNone(bool none)
{
    setFrameShape(none ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TScrollBox::ChildLayoutChanged(TControl* child)
{
    TWinControl::ChildLayoutChanged(child);
    FitSurface();
}

void TScrollBox::WidgetResized()
{
    TWinControl::WidgetResized();
    FitSurface();
}

bool TScrollBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == surface_ && event->type() == QEvent::ChildAdded) {
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->installEventFilter(this);
    } else if (watched != surface_) {
        QEvent::Type type = event->type();
        if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show || type == QEvent::Hide)
            FitSurface();
    }
    return QScrollArea::eventFilter(watched, event);
}

void TScrollBox::FitSurface()
{
    if (!surface_)
        return;
    QRect bounds;
    for (QObject* object : surface_->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isHidden())
            bounds = bounds.united(child->geometry());
    }
    QSize area = viewport()->size();
    // E.g. children reaching x 299 and y 99 in a 200 by 150 viewport give a 300 by 150 surface, so
    // only the horizontal bar appears.
    surface_->resize(std::max(area.width(), bounds.right() + 1), std::max(area.height(), bounds.bottom() + 1));
}
