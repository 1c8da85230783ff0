#pragma once

#include "platform/core/TStringList.h"
#include "platform/ui/QtControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

// A drop-down list: list-only (csDropDownList) or with free typing (csDropDown), optionally
// sorted (a to z regardless of case). Setting ItemIndex or Text from the program runs no
// handler; a choice of the user runs OnClick, then OnChange; typing runs OnChange.
class TComboBox : public QtControl<QComboBox, TWinControl> {
public:
    explicit TComboBox(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TComboBox"; }

    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);

    TStringList Items() const;
    void SetItems(const TStringList& items);
    void AddItem(std::string_view item);
    void ClearItems();
    int ItemCount() const { return count(); }

    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    // The shown text: the chosen item, or what is typed in csDropDown.
    std::string Text() const;
    // csDropDownList chooses the item with that text (a to z regardless of case), or none;
    // csDropDown shows the text as typed.
    void SetText(std::string_view text);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);

    TNotifyEvent OnChange;

protected:
    // A choice of the user (OnClick, then Change), and typing (Change).
    virtual void UserSelected();
    virtual void Change();

private:
    void Sort();
    void ConnectEditor();

    TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
    bool sorted_ = false;
    int maxLength_ = 0;
    int quiet_ = 0;
    QPointer<QLineEdit> connectedEditor_;
};
