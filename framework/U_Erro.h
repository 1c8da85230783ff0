#pragma once

#include "platform/core/Exceptions.h"
#include "platform/ui/TForm.h"

#include <functional>
#include <string>

class QImage;
class TImage;
class TMemo;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;

// The error window: every exception that escapes an event handler of a library window ends in
// Translate. An ordinary error shows the text the KORVA error package gives for its message;
// an error of the online accounting posting (a message holding "CTB_ONLINE", exact case) has
// the database record the posting inconsistencies, lists them when there are any and clears
// them. The raw message is never shown; "Copiar informações técnicas" copies it.
//
// One instance, F_Erro, lives from library start to LibExit and serves every error; only the
// memo and sMensagemTecnica carry over from one error to the next.
//
// Translate catches nothing of its own: a failing statement leaves it as that statement's
// exception (see Translate's steps for what has happened by then).
class TF_Erro : public TForm {
public:
    explicit TF_Erro(TComponent* owner);
    ~TF_Erro() override;

    const char* ClassName() const override { return "TF_Erro"; }

    TImage* Image1;
    TImage* Image2;
    TMemo* Memo1;
    TSpeedButton* SpeedButton1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Copiarinformaestcnicas1;
    TMenuItem* Fechar1;

    // The message of the last ordinary error handled; the accounting path leaves it alone.
    std::string sMensagemTecnica;

    void Translate(TComponent* Sender, const Exception& E);
    // Ends the modal display with mrOk.
    void SpeedButton1Click(TComponent* Sender);
    // Puts the shown and the technical text on the clipboard, each item followed by CR LF.
    void Copiarinformaestcnicas1Click(TComponent* Sender);

    // The application's exception handler that calls this window's Translate. Once the window
    // is gone it shows the plain error box instead.
    std::function<void(TComponent*, const Exception&)> TranslateHandler();

    // The background filling the window and the icon above the message.
    static QImage BackgroundPicture();
    static QImage IconPicture();

private:
    void TraduzMensagem(const Exception& E);
    void ProcessaInconsistencias();
};

// The library's error window; null before library start and after LibExit.
extern TF_Erro* F_Erro;
