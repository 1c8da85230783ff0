#pragma once

#include "platform/ui/TForm.h"

#include <string_view>

class TBevel;
class TPanel;
class TToolBar;

// The frame of the single windows: a white tool bar strip across the top. It has no code of
// its own; the windows built on it replace the placeholder caption.
//
// Panel_ToolBar (top, 37 high) holds Panel_TopToolBar (a 5-pixel white strip), ToolBar1 (the
// tool bar, 30 high, below it) and Bevel_Panel (the line along the strip's bottom). ToolBar1
// holds Panel_Separator_1, one white pixel; buttons a derived window adds to ToolBar1 stand
// after it, left to right in the order they are made.
class TF_Global_Form5 : public TForm {
public:
    explicit TF_Global_Form5(TComponent* owner, std::string_view name = "F_Global_Form5");

    const char* ClassName() const override { return "TF_Global_Form5"; }

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TPanel* Panel_Separator_1;
};
