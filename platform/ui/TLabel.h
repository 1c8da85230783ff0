#pragma once

#include "platform/ui/QtControl.h"
#include "platform/ui/TGraphicControl.h"

#include <QLabel>

// A text. With AutoSize (the default) it takes the size of its caption; a right-aligned label
// keeps its right edge. The caption is plain text: "<Todas>" shows as written, and "&" marks
// an accelerator ("&&" shows one "&").
class TLabel : public QtControl<QLabel, TGraphicControl> {
public:
    explicit TLabel(TWinControl* parent, std::string_view name = {}, std::string_view caption = {});

    const char* ClassName() const override { return "TLabel"; }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout layout);
    bool WordWrap() const { return wordWrap(); }
    void SetWordWrap(bool wrap);
    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool transparent) { setAutoFillBackground(!transparent); }
    // Shown text: the caption without accelerator marks.
    std::string DisplayText() const { return text().toStdString(); }
    void SetBounds(int left, int top, int width, int height) override;

protected:
    void CaptionChanged() override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyAlignment();
    void AdjustSize();

    bool autoSize_ = true;
    bool adjusting_ = false;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    TTextLayout layout_ = TTextLayout::tlTop;
};
