#pragma once

#include "platform/ui/TColor.h"
#include "platform/ui/TFont.h"

// The look of a table view: fonts and colours of its content, headers, footer and selection.
struct GridStyleSheet {
    TFont contentFont{"Tahoma", 8, clBlack, 0};
    TFont headerFont{"Tahoma", 8, clNavy, fsBold};
    TFont footerFont{"Tahoma", 8, clNavy, fsBold};
    TColor contentColor = clWindow;
    TColor headerColor = clBtnFace;
    TColor selectionColor = clHighlight;
    TColor selectionTextColor = clHighlightText;

    // The "Windows Standard" sheet the windows use.
    static GridStyleSheet WindowsStandard() { return {}; }
};
