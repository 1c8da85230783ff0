#pragma once

#include "platform/data/TDataSource.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TForm.h"

#include <memory>
#include <string>

class TPopupMenu;

// One window holding every control of the window layer, each in a typical state, over a
// small database of its own (a temporary file).
class GalleryForm : public TForm {
public:
    GalleryForm(TComponent* owner, const std::string& databaseFile);
    ~GalleryForm() override;

    TPopupMenu* Menu() const { return menu_; }

private:
    void BuildToolBar();
    void BuildEditors();
    void BuildChoices();
    void BuildPictures();
    void BuildDataControls();
    void BuildGrids();
    void BuildStatus();
    void OpenData(const std::string& databaseFile);

    std::unique_ptr<TDatabase> database_;
    std::unique_ptr<TQuery> packages_;
    std::unique_ptr<TQuery> printers_;
    std::unique_ptr<TQuery> criteria_;
    std::unique_ptr<TDataSource> packagesSource_;
    std::unique_ptr<TDataSource> printersSource_;
    std::unique_ptr<TDataSource> criteriaSource_;
    TPopupMenu* menu_ = nullptr;
};
