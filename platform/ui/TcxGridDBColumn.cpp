/*
 * Holds one column's settings. Most setters store the value and then ask the view to rebuild all
 * its column specs, widths and hidden flags; the sort order goes through SortOrderChanged instead.
 * The column registers with its view on construction and unregisters on destruction. The view
 * clears view_ when it dies first, which is why every call into the view is guarded.
 */
#include "platform/ui/TcxGridDBColumn.h"

#include "platform/ui/DataSetModel.h"
#include "platform/ui/TcxGridDBTableView.h"

TcxGridDBColumn::TcxGridDBColumn(TcxGridDBTableView* view, std::string_view name, std::string_view fieldName)
    : QObject(view), TComponent(view ? view->Owner() : nullptr), view_(view), fieldName_(fieldName)
{
    SetName(name);
    if (view_)
        view_->AddColumn(this);
}

TcxGridDBColumn::~TcxGridDBColumn()
{
    if (view_)
        view_->RemoveColumn(this);
}

int TcxGridDBColumn::Index() const
{
    // The index is found each time by searching the view's list, so it shifts when an earlier
    // column is removed.
    return view_ ? view_->IndexOfColumn(this) : -1;
}

TField* TcxGridDBColumn::Field() const
{
    int index = Index();
    // The field is looked up in the model by column index. A column outside the view has no field.
    return view_ && index >= 0 ? view_->Model().FieldOf(index) : nullptr;
}

void TcxGridDBColumn::SetFieldName(std::string_view name)
{
    fieldName_ = std::string(name);
    if (view_)
        view_->ColumnsChanged();
}

void TcxGridDBColumn::SetCaption(std::string_view caption)
{
    caption_ = std::string(caption);
    captionAssigned_ = true;
    if (view_)
        view_->ColumnsChanged();
}

void TcxGridDBColumn::SetWidth(int width)
{
    // Width never falls below MinWidth: with a minimum of 40, SetWidth(20) stores 40.
    width_ = std::max(width, minWidth_);
    if (view_)
        view_->ColumnsChanged();
}

void TcxGridDBColumn::SetMinWidth(int width)
{
    minWidth_ = width;
    // The current width is applied again so a higher minimum also widens the column; for example,
    // width 64 with minimum 80 becomes 80. A lower minimum leaves the width as it is.
    SetWidth(width_);
}

void TcxGridDBColumn::SetVisible(bool visible)
{
    visible_ = visible;
    if (view_)
        view_->ColumnsChanged();
}

void TcxGridDBColumn::SetHeaderAlignmentHorz(TAlignment alignment)
{
    headerAlignment_ = alignment;
    if (view_)
        view_->ColumnsChanged();
}

void TcxGridDBColumn::SetEditing(bool editing)
{
    editing_ = editing;
    if (view_)
        view_->ColumnsChanged();
}

void TcxGridDBColumn::SetCheckBox(std::string_view checkedValue, std::string_view uncheckedValue)
{
    checkBox_ = true;
    checked_ = std::string(checkedValue);
    unchecked_ = std::string(uncheckedValue);
    if (view_)
        view_->ColumnsChanged();
}

void TcxGridDBColumn::SetSortOrder(TcxDataSortOrder order)
{
    sortOrder_ = order;
    if (view_)
        view_->SortOrderChanged(this);
}

bool TcxGridDBColumn::SetTextProperty(std::string_view property, const std::string& value)
{
    // Only Caption is handled here. False tells the caller the property was not taken.
    if (property != "Caption")
        return false;
    SetCaption(value);
    return true;
}
