#pragma once

#include "platform/ui/QtControl.h"

#include <QWidget>

// A captioned, etched frame around other controls. The caption may be bold on its own
// (`SetCaptionBold`), the controls inside keep the group box's font.
class TGroupBox : public QtControl<QWidget, TWinControl> {
public:
    explicit TGroupBox(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TGroupBox"; }

    bool CaptionBold() const { return captionBold_; }
    void SetCaptionBold(bool bold);

protected:
    QMargins ClientInsets() const override;
    void CaptionChanged() override { update(); }
    void paintEvent(QPaintEvent* event) override;

private:
    QFont CaptionFont() const;
    bool captionBold_ = false;
};
