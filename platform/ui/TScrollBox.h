#pragma once

#include "platform/ui/QtControl.h"

#include <QScrollArea>

// A container that scrolls: its controls sit on an inner surface that grows to hold them all
// (a control that resizes itself, an image for instance, makes the scroll bars follow).
class TScrollBox : public QtControl<QScrollArea, TWinControl> {
public:
    explicit TScrollBox(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TScrollBox"; }
    QWidget* ClientWidget() override { return surface_; }

    // bsNone removes the frame.
    void SetBorderStyleNone(bool none);
    void ChildLayoutChanged(TControl* child) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WidgetResized() override;

private:
    void FitSurface();

    QWidget* surface_;
};
