/*
 * Wraps a Qt spin box whose optional limits default to the int range; each value change reaches
 * OnChange through RunAsEvent.
 */
#include "platform/ui/TSpinEdit.h"

#include <limits>

TSpinEdit::TSpinEdit(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    SetTabStop(true);
    SetBounds(0, 0, 121, 22);
    SetColor(clWindow);
    ApplyRange();
    setValue(0);
    QObject::connect(this, &QSpinBox::valueChanged, this, [this] {
        if (!Destroying() && OnChange)
            RunAsEvent([this] {
                if (OnChange)
                    OnChange(this);
            });
    });
}

void TSpinEdit::SetMinValue(std::optional<int> min)
{
    min_ = min;
    ApplyRange();
}

void TSpinEdit::SetMaxValue(std::optional<int> max)
{
    max_ = max;
    ApplyRange();
}

void TSpinEdit::ApplyRange()
{
    int low = min_.value_or(std::numeric_limits<int>::min());
    // A maximum below the minimum is raised to it, so e.g. min 10 and max 5 allow only 10.
    int high = std::max(low, max_.value_or(std::numeric_limits<int>::max()));
    setRange(low, high);
}
