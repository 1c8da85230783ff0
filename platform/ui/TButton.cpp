/*
 * Routes the Qt clicked signal to Click through RunAsEvent. Click hands a modal result other than
 * mrNone to the parent form before OnClick runs.
 */
#include "platform/ui/TButton.h"

#include "platform/ui/TForm.h"

TButton::TButton(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    SetTabStop(true);
    setAutoDefault(false);
    SetBounds(0, 0, 75, 25);
    QObject::connect(this, &QPushButton::clicked, this, [this] {
        if (!Destroying())
            RunAsEvent([this] { Click(); });
    });
}

void TButton::Click()
{
    if (modalResult_ != mrNone)
        if (TForm* form = ParentForm())
            form->SetModalResult(modalResult_);
    TControl::Click();
}
