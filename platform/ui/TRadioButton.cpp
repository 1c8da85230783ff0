/*
 * Wraps a Qt radio button so that becoming checked runs Click and only the checked buttons of a
 * parent stay tab stops. The pressed handler records the state before the press, so clicking an
 * already checked button does not run Click again.
 */
#include "platform/ui/TRadioButton.h"

TRadioButton::TRadioButton(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    SetTabStop(false);
    SetBounds(0, 0, 113, 17);
    QObject::connect(this, &QRadioButton::pressed, this, [this] { checkedBeforePress_ = isChecked(); });
    QObject::connect(this, &QRadioButton::clicked, this, [this] {
        UpdateTabStops();
        if (!Destroying() && !checkedBeforePress_ && isChecked())
            RunAsEvent([this] { Click(); });
    });
}

void TRadioButton::SetChecked(bool checked)
{
    if (checked == isChecked())
        return;
    if (checked) {
        setChecked(true);
    } else {
        // Qt's auto-exclusive grouping will not uncheck the checked button directly, so
        // exclusivity is switched off around the uncheck.
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(true);
    }
    UpdateTabStops();
    if (checked)
        Click();
}

void TRadioButton::UpdateTabStops()
{
    TWinControl* parent = Parent();
    if (!parent)
        return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        if (auto* radio = dynamic_cast<TRadioButton*>(parent->Controls(i)))
            radio->SetTabStop(radio->isChecked());
    }
}
