#pragma once

#include "platform/ui/UiTypes.h"

#include <string>
#include <string_view>

class TStatusBar;

// One section of a status bar: a text and a width (the last section reaches the bar's end).
class TStatusPanel {
public:
    TStatusPanel(TStatusBar& bar, std::string_view text, int width);

    std::string Text() const { return text_; }
    void SetText(std::string_view text);
    int Width() const { return width_; }
    void SetWidth(int width);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

private:
    TStatusBar& bar_;
    std::string text_;
    int width_;
    TAlignment alignment_ = TAlignment::taLeftJustify;
};
