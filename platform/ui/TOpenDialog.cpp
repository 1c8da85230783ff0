/*
 * Fills a file-open request from the dialog's settings, runs it through DialogService and copies
 * the chosen files back. Files is cleared on every run, while FileName and FilterIndex change only
 * on success.
 */
#include "platform/ui/TOpenDialog.h"

#include "platform/ui/DialogService.h"

// The QObject parent is the owner's object, so the dialog goes with its owner.
TOpenDialog::TOpenDialog(TComponent* owner, std::string_view name) : QObject(ObjectOf(owner)), TComponent(owner)
{
    SetName(name);
}

bool TOpenDialog::Execute()
{
    OpenFileRequest request;
    request.title = title_;
    request.filter = filter_;
    request.filterIndex = filterIndex_;
    request.defaultExt = defaultExt_;
    request.initialDir = initialDir_;
    request.fileName = fileName_;
    request.multiSelect = (options_ & ofAllowMultiSelect) != 0;
    OpenFileAnswer answer = DialogService::OpenFile(request);
    files_.Clear();
    // A cancelled dialog or an empty selection leaves Files empty and FileName unchanged.
    if (!answer.accepted || answer.files.empty())
        return false;
    for (const std::string& file : answer.files)
        files_.Add(file);
    // With several files chosen, FileName is the first of them.
    fileName_ = answer.files.front();
    // Only a positive filter index from the answer replaces the stored one.
    if (answer.filterIndex > 0)
        filterIndex_ = answer.filterIndex;
    return true;
}
