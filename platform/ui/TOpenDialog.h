#pragma once

#include "platform/core/TStringList.h"
#include "platform/ui/TComponent.h"

#include <QObject>

#include <string>
#include <string_view>

// Options of the open-file dialog, a set.
using TOpenOptions = unsigned;
constexpr TOpenOptions ofHideReadOnly = 1;
constexpr TOpenOptions ofAllowMultiSelect = 2;
constexpr TOpenOptions ofEnableSizing = 4;
constexpr TOpenOptions ofFileMustExist = 8;
constexpr TOpenOptions ofPathMustExist = 16;

// The open-file dialog of a window: a filter list ("PRN|*.prn|GRF|*.grf|*.*|*.*"), the filter
// chosen first (from 1), a default extension and multiple selection. Execute shows it through
// the dialog service; after OK, Files holds the chosen paths in the order the dialog gave them
// and FileName the first.
class TOpenDialog : public QObject, public TComponent {
public:
    explicit TOpenDialog(TComponent* owner, std::string_view name = {});

    const char* ClassName() const override { return "TOpenDialog"; }
    QObject* Object() override { return this; }

    std::string Filter() const { return filter_; }
    void SetFilter(std::string_view filter) { filter_ = std::string(filter); }
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }
    std::string DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(std::string_view ext) { defaultExt_ = std::string(ext); }
    std::string InitialDir() const { return initialDir_; }
    void SetInitialDir(std::string_view dir) { initialDir_ = std::string(dir); }
    std::string Title() const { return title_; }
    void SetTitle(std::string_view title) { title_ = std::string(title); }
    TOpenOptions Options() const { return options_; }
    void SetOptions(TOpenOptions options) { options_ = options; }
    std::string FileName() const { return fileName_; }
    void SetFileName(std::string_view name) { fileName_ = std::string(name); }
    const TStringList& Files() const { return files_; }

    // True when the user chose; false (Files emptied) when the dialog was cancelled.
    bool Execute();

private:
    std::string filter_;
    int filterIndex_ = 1;
    std::string defaultExt_;
    std::string initialDir_;
    std::string title_;
    std::string fileName_;
    TOpenOptions options_ = ofHideReadOnly | ofEnableSizing;
    TStringList files_;
};
