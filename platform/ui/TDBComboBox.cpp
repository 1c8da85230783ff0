#include "platform/ui/TDBComboBox.h"

#include "platform/core/TextUtils.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

TDBComboBox::TDBComboBox(TWinControl* parent, std::string_view name) : TComboBox(parent, name), link_(this)
{
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnUpdateData = [this] { WriteField(); };
    link_.OnEditingChange = [this] { setEnabled(Enabled()); };
}

void TDBComboBox::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    ShowField();
}

void TDBComboBox::ShowField()
{
    ++showing_;
    TField* field = link_.Field();
    // Fixed-width texts come padded with blanks; the box shows the item they stand for.
    SetText(field ? TrimRight(field->AsString()) : std::string());
    --showing_;
}

void TDBComboBox::WriteField()
{
    TField* field = link_.Field();
    if (field && link_.Editing())
        field->SetAsString(Text());
}

void TDBComboBox::Change()
{
    if (!showing_) {
        // Starting the edit may show the record again (a new one on an empty data set): the
        // user's choice is kept through it.
        std::string chosen = Text();
        if (!link_.Editing() && !link_.Edit()) {
            ShowField();
            return;
        }
        if (Text() != chosen) {
            ++showing_;
            SetText(chosen);
            --showing_;
        }
        link_.Modified();
    }
    TComboBox::Change();
}

void TDBComboBox::DoExit()
{
    try {
        link_.UpdateRecord();
    } catch (...) {
        SetFocus();
        throw;
    }
    TComboBox::DoExit();
}
