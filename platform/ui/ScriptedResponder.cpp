/*
 * Implements the test responder: the Answer calls queue answers, and Message, OpenFile and
 * SaveFile first record the request, then take the oldest queued answer of their kind. Messages,
 * open dialogs and save dialogs each have their own queue, so an answer never crosses from one
 * kind to another. When a queue is empty, Message falls back to DefaultAnswer and the file dialogs
 * get a cancelled answer.
 */
#include "platform/ui/ScriptedResponder.h"

#include "platform/ui/UiTypes.h"

namespace {

// The next scripted file answer; a cancelled dialog when there is none.
OpenFileAnswer Next(std::deque<OpenFileAnswer>& answers)
{
    if (answers.empty())
        return {};
    OpenFileAnswer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace

void ScriptedResponder::Answer(int modalResult)
{
    // Wraps the fixed result as a function so fixed and computed message answers share one queue
    // and keep their order.
    answers_.push_back([modalResult](const DialogMessage&) { return modalResult; });
}

void ScriptedResponder::AnswerWith(std::function<int(const DialogMessage&)> answer)
{
    answers_.push_back(std::move(answer));
}

void ScriptedResponder::AnswerOpenFile(OpenFileAnswer answer)
{
    fileAnswers_.push_back(std::move(answer));
}

void ScriptedResponder::AnswerSaveFile(OpenFileAnswer answer)
{
    saveAnswers_.push_back(std::move(answer));
}

std::vector<std::string> ScriptedResponder::Texts() const
{
    std::vector<std::string> texts;
    for (const DialogMessage& message : messages_)
        texts.push_back(message.text);
    return texts;
}

// Drops the queued answers along with the records, so PendingAnswers is 0 afterwards.
void ScriptedResponder::Clear()
{
    messages_.clear();
    openFileRequests_.clear();
    answers_.clear();
    fileAnswers_.clear();
    saveFileRequests_.clear();
    saveAnswers_.clear();
}

int ScriptedResponder::DefaultAnswer(TMsgDlgButtons buttons)
{
    // The checks run in this order: an empty set or a lone OK gives mrOk, then Cancel, No, OK,
    // Yes, Abort, Retry, else mrIgnore; for example mbYes plus mbNo gives mrNo.
    if (buttons == 0 || buttons == mbOK)
        return mrOk;
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    if (buttons & mbOK)
        return mrOk;
    if (buttons & mbYes)
        return mrYes;
    if (buttons & mbAbort)
        return mrAbort;
    if (buttons & mbRetry)
        return mrRetry;
    return mrIgnore;
}

int ScriptedResponder::Message(const DialogMessage& message)
{
    messages_.push_back(message);
    if (answers_.empty())
        return DefaultAnswer(message.buttons);
    // The answer is removed before it runs, so a function that raises another message gets the
    // next answer.
    auto answer = std::move(answers_.front());
    answers_.pop_front();
    return answer(message);
}

OpenFileAnswer ScriptedResponder::OpenFile(const OpenFileRequest& request)
{
    openFileRequests_.push_back(request);
    return Next(fileAnswers_);
}

OpenFileAnswer ScriptedResponder::SaveFile(const SaveFileRequest& request)
{
    saveFileRequests_.push_back(request);
    return Next(saveAnswers_);
}
