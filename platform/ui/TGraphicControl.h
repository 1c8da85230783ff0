#pragma once

#include "platform/ui/TControl.h"

// A control that never takes the keyboard focus (labels, speed buttons, bevels, images).
class TGraphicControl : public TControl {
public:
    const char* ClassName() const override { return "TGraphicControl"; }

protected:
    TGraphicControl(TComponent* owner, TWinControl* parent) : TControl(owner, parent) {}
};
