/*
 * Binds an edit box to one field through a field data link. The link's data-change callback
 * refills the text, its update callback writes the text back, and edit-state changes recompute
 * read-only. Change and the key handlers put the data set into edit state before text changes, and
 * reject the change when that fails.
 */
#include "platform/ui/TDBEdit.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

TDBEdit::TDBEdit(TWinControl* parent, std::string_view name) : TEdit(parent, name), link_(this)
{
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnUpdateData = [this] { WriteField(); };
    link_.OnEditingChange = [this] { ApplyReadOnly(); };
    ShowField();
}

void TDBEdit::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    ShowField();
}

void TDBEdit::ShowField()
{
    // showing_ marks text set by the program, so Change does not treat it as typing.
    ++showing_;
    TField* field = link_.Field();
    int limit = MaxLength();
    // An unset MaxLength takes a string field's declared size, e.g. Size 30 gives 30. Without one,
    // the limit is 32767.
    if (limit == 0 && field && field->DataType() == ftString && field->Size() > 0)
        limit = field->Size();
    setMaxLength(limit > 0 ? limit : 32767);
    SetText(field ? field->AsString() : std::string());
    ApplyReadOnly();
    --showing_;
}

void TDBEdit::ApplyReadOnly()
{
    setReadOnly(ReadOnly() || !link_.CanModify());
}

void TDBEdit::WriteField()
{
    TField* field = link_.Field();
    if (!field || !link_.Editing())
        return;
    std::string text = Text();
    // Empty text clears a non-string field instead of converting "".
    if (text.empty() && field->DataType() != ftString)
        field->Clear();
    else
        field->SetAsString(text);
}

void TDBEdit::Change()
{
    if (!showing_) {
        if (ReadOnly() || (!link_.Editing() && !link_.Edit())) {
            ShowField();
            return;
        }
        link_.Modified();
    }
    TEdit::Change();
}

void TDBEdit::KeyDown(Word& key, TShiftState shift)
{
    TEdit::KeyDown(key, shift);
    if ((key == VK_DELETE || (key == VK_INSERT && (shift & ssShift))) && (ReadOnly() || !link_.Edit()))
        key = 0;
}

void TDBEdit::KeyPress(char16_t& key)
{
    TEdit::KeyPress(key);
    if (key == 27) {
        link_.Reset();
        ShowField();
        SelectAll();
        key = 0;
        return;
    }
    bool types = key >= 32 || key == 8 || key == 22 || key == 24;
    // Keys that would change the text are swallowed when the box is read-only or edit state cannot
    // be entered.
    if (types && (ReadOnly() || !link_.Edit()))
        key = 0;
}

void TDBEdit::DoExit()
{
    try {
        link_.UpdateRecord();
    } catch (...) {
        SelectAll();
        SetFocus();
        throw;
    }
    TEdit::DoExit();
}
