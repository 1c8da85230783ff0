#pragma once

#include "platform/ui/QtControl.h"
#include "platform/ui/TGraphicControl.h"

#include <QPixmap>
#include <QToolButton>

// A flat tool button with a caption and a glyph. It never takes the keyboard focus, so a click
// on it leaves the focused control (and its OnExit) alone. Click() runs its OnClick even while
// the button is disabled; the mouse reaches it only while enabled.
class TSpeedButton : public QtControl<QToolButton, TGraphicControl> {
public:
    explicit TSpeedButton(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TSpeedButton"; }

    bool Flat() const { return autoRaise(); }
    void SetFlat(bool flat) { setAutoRaise(flat); }
    QPixmap Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& glyph);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);

protected:
    bool ClicksOnMouseRelease() const override { return false; }
    void CaptionChanged() override;
    void WidgetResized() override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyStyle();

    QPixmap glyph_;
    TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
};
