#pragma once

#include "framework/C_Global_Form5.h"

class TMenuItem;
class TPopupMenu;
class TSpeedButton;

// The base of the single windows: the exit button, Esc to close and the Enter conventions.
//
// Its handlers are plain methods bound to the events by the constructor. A derived window
// declares handlers of the same names, binds the events to them in its own constructor, and
// each of them calls this class's handler first:
//
//     TF_Viewer::TF_Viewer(TComponent* owner) : TF_Single_Form5(owner, "F_Viewer")
//     {
//         OnCreate = [this](TComponent* Sender) { FormCreate(Sender); };
//     }
//     void TF_Viewer::FormCreate(TComponent* Sender)
//     {
//         TF_Single_Form5::FormCreate(Sender);
//         ...
//     }
//
// A handler the derived window does not declare stays bound to this class's.
class TF_Single_Form5 : public TF_Global_Form5 {
public:
    explicit TF_Single_Form5(TComponent* owner, std::string_view name = "F_Single_Form5");

    const char* ClassName() const override { return "TF_Single_Form5"; }

    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu3;
    TMenuItem* Sair1;

    // Handles the messages waiting in the queue, then returns.
    void FormCreate(TComponent* Sender);
    void FormShow(TComponent* Sender);
    void FormDestroy(TComponent* Sender);
    // Enter (13) moves on: in a data grid to the next column, wrapping to the first, the grid
    // still receiving the key; in a memo nothing, so the memo breaks the line; anywhere else
    // the key is consumed and the focus goes to the next control of the tab order.
    void FormKeyPress(TComponent* Sender, char16_t& Key);
    // Closes the window; a modal one ends with mrCancel.
    void B_SairClick(TComponent* Sender);
    // Clicks B_Sair (Esc, from anywhere in the window).
    void Sair1Click(TComponent* Sender);
};
