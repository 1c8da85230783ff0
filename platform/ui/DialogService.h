#pragma once

#include "platform/ui/DialogResponder.h"

#include <string_view>

// Every message box and file dialog of the windows goes through here: to the installed
// responder when there is one, else to a real Qt dialog (a modal QMessageBox named
// "MessageDlg" whose buttons are named "Yes", "No", "OK", "Cancel", ...; a non-native
// QFileDialog). Called from a worker thread, the dialog is shown through the synchronised
// call, the worker waiting.
class DialogService {
public:
    static DialogResponder* Responder();
    // Installs a responder (none: real dialogs again); the caller keeps it alive meanwhile.
    static void SetResponder(DialogResponder* responder);

    static int Message(const DialogMessage& message);
    static OpenFileAnswer OpenFile(const OpenFileRequest& request);
    // A real dialog is a non-native QFileDialog named "SaveDialog".
    static OpenFileAnswer SaveFile(const SaveFileRequest& request);

    // The caption a message box of the kind shows when it has none of its own.
    static std::string CaptionOf(TMsgDlgType kind);

    // Installs a responder for the scope's life and puts back the one it found.
    class Scope {
    public:
        explicit Scope(DialogResponder& responder);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DialogResponder* previous_;
    };
};

// A message box; returns the modal result of the button chosen.
int MessageDlg(std::string_view text, TMsgDlgType kind, TMsgDlgButtons buttons, std::string_view caption = {});
// A plain box with an OK button, captioned with the application's title.
void ShowMessage(std::string_view text);
