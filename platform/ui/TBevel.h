/*
 * Declares TBevel, a widget that paints a 3D edge: the shape chooses a box, a double frame, one
 * etched line or nothing, and the style chooses raised or lowered.
 */
#pragma once

#include "platform/ui/QtControl.h"
#include "platform/ui/TGraphicControl.h"

#include <QWidget>

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum class TBevelStyle { bsLowered, bsRaised };

// A drawn edge: a box, a frame or one line, lowered or raised.
class TBevel : public QtControl<QWidget, TGraphicControl> {
public:
    explicit TBevel(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TBevel"; }

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A new bevel is a lowered box until SetShape or SetStyle changes it.
    TBevelShape shape_ = TBevelShape::bsBox;
    TBevelStyle style_ = TBevelStyle::bsLowered;
};
