#pragma once

#include "platform/ui/QtControl.h"

#include <QPushButton>

// A push button. It takes the focus when clicked. Click() sets the form's modal result to the
// button's ModalResult (when not mrNone) and runs OnClick.
class TButton : public QtControl<QPushButton, TWinControl> {
public:
    explicit TButton(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TButton"; }

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    void Click() override;

protected:
    bool ClicksOnMouseRelease() const override { return false; }
    void CaptionChanged() override { setText(QString::fromStdString(Caption())); }

private:
    int modalResult_ = mrNone;
};
