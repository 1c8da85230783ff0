#pragma once

#include "platform/ui/QtControl.h"
#include "platform/ui/RepaintThrottle.h"
#include "platform/ui/TGraphicControl.h"

#include <QWidget>

// A horizontal progress bar with its percentage written across it. Progress is held between
// MinValue and MaxValue: a value past the maximum stands at the maximum.
class TGauge : public QtControl<QWidget, TGraphicControl> {
public:
    explicit TGauge(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TGauge"; }

    int Progress() const { return progress_; }
    void SetProgress(int progress);
    void AddProgress(int step) { SetProgress(progress_ + step); }
    int MinValue() const { return min_; }
    void SetMinValue(int min);
    int MaxValue() const { return max_; }
    // A maximum below the minimum is taken as the minimum.
    void SetMaxValue(int max);
    // 0 to 100; 0 when the range is empty.
    int PercentDone() const;
    TColor ForeColor() const { return foreColor_; }
    void SetForeColor(TColor color);
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor color);
    bool ShowText() const { return showText_; }
    void SetShowText(bool show);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int progress_ = 0;
    int min_ = 0;
    int max_ = 100;
    TColor foreColor_ = clBlack;
    TColor backColor_ = clWhite;
    bool showText_ = true;
    // Progress can move once per label of a long run.
    RepaintThrottle repaint_{*this};
};
