/*
 * Lays the visible controls in one row starting at Indent, left to right in control order. Each
 * keeps its own width and is centred vertically. The arranging_ flag makes a nested call during a
 * layout return at once.
 */
#include "platform/ui/TToolBar.h"

TToolBar::TToolBar(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    SetBounds(0, 0, 150, 29);
    SetColor(clBtnFace);
}

void TToolBar::SetButtonSize(int width, int height)
{
    buttonWidth_ = width;
    buttonHeight_ = height;
    AlignControls();
}

void TToolBar::SetIndent(int indent)
{
    indent_ = indent;
    AlignControls();
}

void TToolBar::ChildLayoutChanged(TControl*)
{
    AlignControls();
}

void TToolBar::AlignControls()
{
    if (arranging_)
        return;
    arranging_ = true;
    int x = indent_;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (!control->Visible())
            continue;
        QWidget* widget = control->Widget();
        // E.g. a 22-pixel button in a 29-pixel bar sits at top 3; a control taller than the bar
        // sits at 0.
        int top = std::max(0, (height() - widget->height()) / 2);
        widget->setGeometry(x, top, widget->width(), widget->height());
        x += widget->width();
    }
    arranging_ = false;
}
