#pragma once

#include "platform/ui/QtControl.h"

#include <QWidget>

// A tool bar: its controls stand in one row, left to right in their creation order, each
// with its own width, centred in the bar's height.
class TToolBar : public QtControl<QWidget, TWinControl> {
public:
    explicit TToolBar(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TToolBar"; }

    int ButtonWidth() const { return buttonWidth_; }
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonSize(int width, int height);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat) { flat_ = flat; }
    int Indent() const { return indent_; }
    void SetIndent(int indent);

    void AlignControls() override;
    void ChildLayoutChanged(TControl* child) override;

private:
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
    int indent_ = 0;
    bool flat_ = false;
    bool arranging_ = false;
};
