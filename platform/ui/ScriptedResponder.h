#pragma once

#include "platform/ui/DialogResponder.h"

#include <deque>
#include <functional>
#include <vector>

// A responder for tests: records every message and file dialog asked for, and answers from a
// script, in order. A message without a scripted answer gets the answer that changes nothing:
// OK for an OK box, else Cancel when offered, else No, else the first button. A file dialog
// (open or save) without one is cancelled.
class ScriptedResponder : public DialogResponder {
public:
    // The next message is answered with this modal result.
    void Answer(int modalResult);
    // The next message is answered by this function (which may look at the windows meanwhile).
    void AnswerWith(std::function<int(const DialogMessage&)> answer);
    void AnswerOpenFile(OpenFileAnswer answer);
    void AnswerSaveFile(OpenFileAnswer answer);

    const std::vector<DialogMessage>& Messages() const { return messages_; }
    const std::vector<OpenFileRequest>& OpenFileRequests() const { return openFileRequests_; }
    const std::vector<SaveFileRequest>& SaveFileRequests() const { return saveFileRequests_; }
    // The texts of the messages, in order.
    std::vector<std::string> Texts() const;
    int PendingAnswers() const
    {
        return static_cast<int>(answers_.size() + fileAnswers_.size() + saveAnswers_.size());
    }
    void Clear();

    int Message(const DialogMessage& message) override;
    OpenFileAnswer OpenFile(const OpenFileRequest& request) override;
    OpenFileAnswer SaveFile(const SaveFileRequest& request) override;

    static int DefaultAnswer(TMsgDlgButtons buttons);

private:
    std::vector<DialogMessage> messages_;
    std::vector<OpenFileRequest> openFileRequests_;
    std::deque<std::function<int(const DialogMessage&)>> answers_;
    std::deque<OpenFileAnswer> fileAnswers_;
    std::vector<SaveFileRequest> saveFileRequests_;
    std::deque<OpenFileAnswer> saveAnswers_;
};
