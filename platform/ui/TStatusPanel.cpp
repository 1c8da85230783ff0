/*
 * A panel tells its bar after each change: a text change goes through the bar's throttled
 * PanelTextChanged, and a width or alignment change through an immediate update.
 */
#include "platform/ui/TStatusPanel.h"

#include "platform/ui/TStatusBar.h"

TStatusPanel::TStatusPanel(TStatusBar& bar, std::string_view text, int width) : bar_(bar), text_(text), width_(width)
{
}

void TStatusPanel::SetText(std::string_view text)
{
    text_ = std::string(text);
    bar_.PanelTextChanged();
}

void TStatusPanel::SetWidth(int width)
{
    width_ = width;
    bar_.update();
}

void TStatusPanel::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    bar_.update();
}
