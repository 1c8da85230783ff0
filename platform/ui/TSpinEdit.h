#pragma once

#include "platform/ui/QtControl.h"

#include <QSpinBox>

#include <optional>

// A whole-number box with up and down buttons. Without a minimum or maximum the value is only
// bound by the 32-bit range. OnChange runs on every change of the value, as an event.
class TSpinEdit : public QtControl<QSpinBox, TWinControl> {
public:
    explicit TSpinEdit(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TSpinEdit"; }

    int Value() const { return value(); }
    void SetValue(int value) { setValue(value); }
    std::optional<int> MinValue() const { return min_; }
    std::optional<int> MaxValue() const { return max_; }
    void SetMinValue(std::optional<int> min);
    void SetMaxValue(std::optional<int> max);
    int Increment() const { return singleStep(); }
    void SetIncrement(int step) { setSingleStep(step); }
    std::string Text() const { return text().toStdString(); }

    TNotifyEvent OnChange;

private:
    void ApplyRange();

    std::optional<int> min_;
    std::optional<int> max_;
};
