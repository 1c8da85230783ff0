#pragma once

#include "platform/ui/QtControl.h"

#include <QCheckBox>

// A check box. A change of its state, by the user or by the program (SetChecked), runs
// OnClick; setting the state it already has runs nothing.
class TCheckBox : public QtControl<QCheckBox, TWinControl> {
public:
    explicit TCheckBox(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TCheckBox"; }

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);

protected:
    bool ClicksOnMouseRelease() const override { return false; }
    void CaptionChanged() override { setText(QString::fromStdString(Caption())); }
};
