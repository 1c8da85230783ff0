/*
 * Routes the Qt clicked signal to Click. SetChecked calls Click itself, because setChecked emits
 * no clicked signal.
 */
#include "platform/ui/TCheckBox.h"

TCheckBox::TCheckBox(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    SetTabStop(true);
    SetBounds(0, 0, 97, 17);
    QObject::connect(this, &QCheckBox::clicked, this, [this] {
        if (!Destroying())
            RunAsEvent([this] { Click(); });
    });
}

void TCheckBox::SetChecked(bool checked)
{
    if (checked == isChecked())
        return;
    setChecked(checked);
    Click();
}
