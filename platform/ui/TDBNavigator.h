#pragma once

#include "platform/data/TDataLink.h"
#include "platform/ui/QtControl.h"

#include <QWidget>

#include <array>
#include <functional>

class QToolButton;
class TDataSource;

enum class TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };

// The buttons shown by a navigator, a set of (1 << button).
using TNavButtonSet = unsigned;
constexpr TNavButtonSet NavButton(TNavigateBtn button)
{
    return 1u << static_cast<unsigned>(button);
}
constexpr TNavButtonSet nbAllButtons = 0x3FF;

// A row of buttons that moves through and edits its data source's data set. The buttons never
// take the focus; each is enabled when its action can run. With ConfirmDelete off, the delete
// button deletes without asking.
class TDBNavigator : public QtControl<QWidget, TWinControl> {
public:
    explicit TDBNavigator(TWinControl* parent, std::string_view name = {});
    ~TDBNavigator() override;

    const char* ClassName() const override { return "TDBNavigator"; }

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    TNavButtonSet VisibleButtons() const { return visible_; }
    void SetVisibleButtons(TNavButtonSet buttons);
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool confirm) { confirmDelete_ = confirm; }
    bool ButtonEnabled(TNavigateBtn button) const;
    QToolButton* Button(TNavigateBtn button) const;

    // Runs the button's action (BeforeAction, the action, OnClick); errors go to the caller.
    void BtnClick(TNavigateBtn button);

    std::function<void(TComponent* Sender, TNavigateBtn Button)> BeforeAction;
    std::function<void(TComponent* Sender, TNavigateBtn Button)> OnNavClick;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Link : public TDataLink {
    public:
        explicit Link(TDBNavigator& owner) : owner_(owner) {}
        void ActiveChanged() override { owner_.UpdateButtons(); }
        void DataSetChanged() override { owner_.UpdateButtons(); }
        void DataSetScrolled(int) override { owner_.UpdateButtons(); }
        void EditingChanged() override { owner_.UpdateButtons(); }
        void RowsFetched() override { owner_.UpdateButtons(); }

    private:
        TDBNavigator& owner_;
    };

    void UpdateButtons();
    void ArrangeButtons();
    void Act(TNavigateBtn button);

    Link link_;
    std::array<QToolButton*, 10> buttons_{};
    TNavButtonSet visible_ = nbAllButtons;
    bool confirmDelete_ = true;
};
