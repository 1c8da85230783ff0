/*
 * Routes message boxes and file dialogs either to the installed responder, held in one file-level
 * pointer, or to Qt dialogs built here, always on the UI thread. Message, OpenFile and SaveFile
 * each wrap that choice in OnUiThread, which calls it directly on the UI thread and otherwise
 * through TThread::Synchronize while the calling worker waits for the result. The message box is
 * assembled from the button table. The two file dialogs share one setup step for filters, suffix
 * and offered name, and one run step that turns the dialog's outcome into an OpenFileAnswer. Scope
 * swaps the pointer and restores the previous one when destroyed, so scopes nest.
 */
#include "platform/ui/DialogService.h"

#include "platform/thread/TThread.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/UiTypes.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <array>
#include <utility>

namespace {

// The one installed responder, shared by every call and every Scope; null means real Qt dialogs
// are shown.
DialogResponder* responder = nullptr;

struct ButtonSpec {
    TMsgDlgButtons button;
    const char* name;
    const char* text;
    QMessageBox::ButtonRole role;
    int result;
};

// Buttons in the order they are added to the box: each TMsgDlgButtons bit with its object name,
// shown text, Qt role and the modal result returned when it is clicked.
constexpr std::array<ButtonSpec, 7> kButtons{{
    {mbYes, "Yes", "&Sim", QMessageBox::YesRole, mrYes},
    {mbNo, "No", "&Não", QMessageBox::NoRole, mrNo},
    {mbOK, "OK", "OK", QMessageBox::AcceptRole, mrOk},
    {mbCancel, "Cancel", "Cancelar", QMessageBox::RejectRole, mrCancel},
    {mbAbort, "Abort", "&Anular", QMessageBox::RejectRole, mrAbort},
    {mbRetry, "Retry", "&Repetir", QMessageBox::AcceptRole, mrRetry},
    {mbIgnore, "Ignore", "&Ignorar", QMessageBox::AcceptRole, mrIgnore},
}};

QMessageBox::Icon IconOf(TMsgDlgType kind)
{
    switch (kind) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

int ShowQtMessage(const DialogMessage& message)
{
    QString caption = QString::fromStdString(message.caption.empty() ? DialogService::CaptionOf(message.kind)
                                                                     : message.caption);
    QMessageBox box(IconOf(message.kind), caption, QString::fromStdString(message.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName("MessageDlg");
    box.setTextFormat(Qt::PlainText);
    // An empty button set still gets an OK button, so the box always has a button to close it.
    TMsgDlgButtons buttons = message.buttons ? message.buttons : mbOK;
    std::vector<std::pair<QPushButton*, int>> results;
    QPushButton* defaultButton = nullptr;
    QPushButton* escapeButton = nullptr;
    for (const ButtonSpec& desc : kButtons) {
        if (!(buttons & desc.button))
            continue;
        QPushButton* button = box.addButton(QString::fromUtf8(desc.text), desc.role);
        button->setObjectName(desc.name);
        results.emplace_back(button, desc.result);
        // Default button: OK when present, else Yes; with mbYesNoCancel, Yes is the default.
        if (desc.button == mbOK || (desc.button == mbYes && !(buttons & mbOK)))
            defaultButton = button;
        // Escape button: Cancel when present, else No, else OK when neither Cancel nor No is
        // present. With mbYesNo, Escape answers No; with mbYes alone no escape button is set.
        if (desc.button == mbCancel || (desc.button == mbNo && !(buttons & mbCancel)) ||
            (desc.button == mbOK && !(buttons & (mbCancel | mbNo))))
            escapeButton = button;
    }
    if (defaultButton)
        box.setDefaultButton(defaultButton);
    if (escapeButton)
        box.setEscapeButton(escapeButton);
    box.exec();
    // The clicked button is matched against those added; a box closed without any button clicked
    // yields mrCancel.
    for (const auto& [button, result] : results) {
        if (box.clickedButton() == button)
            return result;
    }
    return mrCancel;
}

// "PRN|*.prn|All|*.*" as Qt name filters; "*.*" is every file.
QStringList NameFiltersOf(const std::string& filter)
{
    // The filter alternates a description and a ';'-separated pattern list, and a trailing
    // description without patterns is dropped. "Text|*.txt;*.log|All|*.*" gives "Text (*.txt
    // *.log)" and "All (*)".
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed() == "*.*" ? QStringLiteral("*") : pattern.trimmed();
        result << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return result;
}

// The filters, the default suffix and the offered name of a file dialog; returns the filters.
QStringList SetUpFileDialog(QFileDialog& dialog, const std::string& filter, int filterIndex,
                            const std::string& defaultExt, const std::string& fileName)
{
    // The dialog is a widget-based QFileDialog, which is what carries the object names the callers
    // set.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QStringList filters = NameFiltersOf(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 1, and an out-of-range value falls back to the first filter: 5
        // with two filters selects the first.
        int index = filterIndex >= 1 && filterIndex <= filters.size() ? filterIndex : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    QString suffix = QString::fromStdString(defaultExt);
    // Leading '*' and '.' are stripped, so "*.txt" and ".txt" both become the suffix "txt".
    while (suffix.startsWith('*') || suffix.startsWith('.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!fileName.empty())
        dialog.selectFile(QString::fromStdString(fileName));
    return filters;
}

OpenFileAnswer RunFileDialog(QFileDialog& dialog, const QStringList& filters)
{
    OpenFileAnswer answer;
    // A rejected dialog answers with accepted false, no files and filterIndex 0.
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    answer.accepted = true;
    for (const QString& file : dialog.selectedFiles())
        answer.files.push_back(file.toStdString());
    // The chosen filter comes back as a 1-based index. With no filters indexOf gives -1, so the
    // answer holds 0, which keeps the request's index.
    answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return answer;
}

OpenFileAnswer ShowQtOpenFile(const OpenFileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                       QString::fromStdString(request.initialDir));
    dialog.setObjectName("OpenDialog");
    dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    const QStringList filters =
        SetUpFileDialog(dialog, request.filter, request.filterIndex, request.defaultExt, request.fileName);
    return RunFileDialog(dialog, filters);
}

OpenFileAnswer ShowQtSaveFile(const SaveFileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                       QString::fromStdString(request.initialDir));
    dialog.setObjectName("SaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters =
        SetUpFileDialog(dialog, request.filter, request.filterIndex, request.defaultExt, request.fileName);
    return RunFileDialog(dialog, filters);
}

// Result must be default-constructible, since it is built first and then assigned by the
// synchronised call, which captures it by reference.
template <class Result, class Call>
Result OnUiThread(Call call)
{
    if (TThread::IsUiThread())
        return call();
    Result result{};
    TThread::Synchronize(nullptr, [&] { result = call(); });
    return result;
}

}  // namespace

DialogResponder* DialogService::Responder()
{
    return responder;
}

void DialogService::SetResponder(DialogResponder* value)
{
    responder = value;
}

// Fallback captions per kind. mtCustom and any other kind take the application's title, which is
// what ShowMessage relies on.
std::string DialogService::CaptionOf(TMsgDlgType kind)
{
    switch (kind) {
    case TMsgDlgType::mtWarning: return "Aviso";
    case TMsgDlgType::mtError: return "Erro";
    case TMsgDlgType::mtInformation: return "Informação";
    case TMsgDlgType::mtConfirmation: return "Confirmação";
    default: return Application().Title();
    }
}

int DialogService::Message(const DialogMessage& message)
{
    // The responder is read inside the UI-thread call, so the one installed when the dialog
    // actually runs answers it.
    return OnUiThread<int>([&] { return responder ? responder->Message(message) : ShowQtMessage(message); });
}

OpenFileAnswer DialogService::OpenFile(const OpenFileRequest& request)
{
    return OnUiThread<OpenFileAnswer>(
        [&] { return responder ? responder->OpenFile(request) : ShowQtOpenFile(request); });
}

OpenFileAnswer DialogService::SaveFile(const SaveFileRequest& request)
{
    return OnUiThread<OpenFileAnswer>(
        [&] { return responder ? responder->SaveFile(request) : ShowQtSaveFile(request); });
}

// Keeps the responder it found so the destructor can restore it; nested scopes unwind in reverse
// order.
DialogService::Scope::Scope(DialogResponder& installed) : previous_(responder)
{
    responder = &installed;
}

DialogService::Scope::~Scope()
{
    responder = previous_;
}

// An empty caption makes a Qt box fall back to CaptionOf(kind).
int MessageDlg(std::string_view text, TMsgDlgType kind, TMsgDlgButtons buttons, std::string_view caption)
{
    DialogMessage message;
    message.kind = kind;
    message.text = std::string(text);
    message.caption = std::string(caption);
    message.buttons = buttons;
    return DialogService::Message(message);
}

void ShowMessage(std::string_view text)
{
    // mtCustom gives a box with no icon and the application's title as caption.
    MessageDlg(text, TMsgDlgType::mtCustom, mbOK);
}
