#pragma once

#include "platform/ui/QtControl.h"
#include "platform/ui/TGraphicControl.h"

#include <QWidget>

enum class TToolButtonStyle { tbsSeparator, tbsDivider };

// A gap in a tool bar: a blank separator, or a divider drawn as an etched vertical line.
class TToolButton : public QtControl<QWidget, TGraphicControl> {
public:
    explicit TToolButton(TWinControl* parent, std::string_view name = {},
                         TToolButtonStyle style = TToolButtonStyle::tbsDivider, int width = 8);

    const char* ClassName() const override { return "TToolButton"; }
    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TToolButtonStyle style_;
};
