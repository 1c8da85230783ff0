#pragma once

#include <string>
#include <vector>

// What the dialog service asks: message boxes and open-file and save-file dialogs.

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a message box, a set.
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYes = 1;
constexpr TMsgDlgButtons mbNo = 2;
constexpr TMsgDlgButtons mbOK = 4;
constexpr TMsgDlgButtons mbCancel = 8;
constexpr TMsgDlgButtons mbAbort = 16;
constexpr TMsgDlgButtons mbRetry = 32;
constexpr TMsgDlgButtons mbIgnore = 64;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

struct DialogMessage {
    TMsgDlgType kind = TMsgDlgType::mtInformation;
    std::string text;
    std::string caption;  // empty: the caption of the kind
    TMsgDlgButtons buttons = mbOK;

    bool operator==(const DialogMessage&) const = default;
};

struct OpenFileRequest {
    std::string title;
    std::string filter;  // "Text|*.txt|All|*.*"
    int filterIndex = 1;  // from 1
    std::string defaultExt;
    std::string initialDir;
    std::string fileName;
    bool multiSelect = false;
};

struct OpenFileAnswer {
    bool accepted = false;
    std::vector<std::string> files;  // full paths, in the order chosen
    int filterIndex = 0;             // 0 keeps the request's
};

// A save-file dialog: one path to write, a file already there replaced only once the user
// confirms. Answered as an open-file dialog is (the path the only one of `files`).
struct SaveFileRequest {
    std::string title;
    std::string filter;  // "PDF|*.pdf"
    int filterIndex = 1;  // from 1
    std::string defaultExt;
    std::string initialDir;
    std::string fileName;  // the name offered, a full path or one inside initialDir

    bool operator==(const SaveFileRequest&) const = default;
};

// Answers the dialogs in place of the user. A responder is installed for tests (and anything
// else that drives the windows without a person); without one the dialogs are real Qt dialogs.
class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    // Returns the modal result of the button chosen (mrOk, mrYes, ...).
    virtual int Message(const DialogMessage& message) = 0;
    virtual OpenFileAnswer OpenFile(const OpenFileRequest& request) = 0;
    virtual OpenFileAnswer SaveFile(const SaveFileRequest& request) = 0;
};
