/*
 * Owns a bottom-aligned bar's panels and draws them as sunken sections, or as one section holding
 * SimpleText in simple mode. Setters repaint at once, while panel text changes go through the
 * throttled PanelTextChanged. Panels are laid out from the left, each at its Width with a gap
 * after it, and the last one stretches to the bar's end.
 */
#include "platform/ui/TStatusBar.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Bevels.h"

#include <QPainter>

TStatusBar::TStatusBar(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    SetBounds(0, 0, 200, 19);
    SetAlign(TAlign::alBottom);
    SetColor(clBtnFace);
}

TStatusPanel& TStatusBar::Panels(int index)
{
    if (index < 0 || index >= PanelCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    // A returned reference stays valid until ClearPanels, because each panel lives in its own
    // unique_ptr and growing the vector moves only the pointers.
    return *panels_[static_cast<size_t>(index)];
}

TStatusPanel& TStatusBar::AddPanel(std::string_view text, int width)
{
    panels_.push_back(std::make_unique<TStatusPanel>(*this, text, width));
    update();
    return *panels_.back();
}

void TStatusBar::ClearPanels()
{
    panels_.clear();
    update();
}

void TStatusBar::SetSimplePanel(bool simple)
{
    simplePanel_ = simple;
    update();
}

void TStatusBar::SetSimpleText(std::string_view text)
{
    simpleText_ = std::string(text);
    update();
}

void TStatusBar::SetSizeGrip(bool sizeGrip)
{
    sizeGrip_ = sizeGrip;
    update();
}

void TStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    auto section = [&](const QRect& rect, const std::string& text, TAlignment alignment) {
        Bevels::Frame3D(painter, rect, false);
        int flags = Qt::AlignVCenter | (alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                        : alignment == TAlignment::taCenter     ? Qt::AlignHCenter
                                                                                : Qt::AlignLeft);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect.adjusted(3, 1, -3, -1), flags, QString::fromStdString(text));
    };
    // The drawing area starts 2 pixels down and stops one pixel short of the right and bottom
    // edges.
    QRect area = rect().adjusted(0, 2, -1, -1);
    if (simplePanel_ || panels_.empty()) {
        // With no panels and simple mode off, only the background is left.
        if (simplePanel_)
            section(area, simpleText_, TAlignment::taLeftJustify);
        return;
    }
    int x = 0;
    for (size_t i = 0; i < panels_.size(); ++i) {
        const TStatusPanel& panel = *panels_[i];
        bool last = i + 1 == panels_.size();
        // Each panel spans its Width and the next starts 3 pixels after its last column; the last
        // panel runs to the area's end whatever its width. E.g. widths 100 and 50 on a 300-pixel
        // bar give columns 0 to 99 and 102 to 298.
        int right = last ? area.right() : x + panel.Width() - 1;
        section(QRect(QPoint(x, area.top()), QPoint(std::min(right, area.right()), area.bottom())), panel.Text(),
                panel.Alignment());
        x = right + 3;
        // A panel that would start past the area's end stops the loop, so it and any later panels
        // are not drawn.
        if (x > area.right())
            break;
    }
}
