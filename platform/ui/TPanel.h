#pragma once

#include "platform/ui/QtControl.h"

#include <QWidget>

// A container with an optional raised or lowered edge (outer and inner bevel) and a caption
// drawn in its middle.
class TPanel : public QtControl<QWidget, TWinControl> {
public:
    explicit TPanel(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TPanel"; }

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut cut);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

protected:
    QMargins ClientInsets() const override;
    void CaptionChanged() override { update(); }
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    TBevelCut bevelInner_ = TBevelCut::bvNone;
    int borderWidth_ = 0;
    TAlignment alignment_ = TAlignment::taCenter;
};
