#pragma once

#include "platform/ui/QtControl.h"

#include <QRadioButton>

// A radio button; the buttons of one container exclude each other. Becoming checked, by the
// user or by SetChecked, runs OnClick; only the checked button of a group is a tab stop.
class TRadioButton : public QtControl<QRadioButton, TWinControl> {
public:
    explicit TRadioButton(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TRadioButton"; }

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);

protected:
    bool ClicksOnMouseRelease() const override { return false; }
    void CaptionChanged() override { setText(QString::fromStdString(Caption())); }

private:
    void UpdateTabStops();
    bool checkedBeforePress_ = false;
};
