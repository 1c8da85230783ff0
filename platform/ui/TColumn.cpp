/*
 * Holds a grid column's settings and tells the owning grid after every change through
 * ColumnsChanged. Field looks the field name up in the grid's data source on each call.
 */
#include "platform/ui/TColumn.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/ui/TDBGrid.h"

TColumn::TColumn(TDBGrid& grid, std::string_view fieldName) : grid_(grid), fieldName_(fieldName)
{
}

int TColumn::Index() const
{
    // The position is found by comparing this object's address with each column the grid lists; it
    // is -1 when the grid no longer lists it.
    for (int i = 0; i < grid_.ColumnCount(); ++i) {
        if (grid_.Columns(i) == this)
            return i;
    }
    return -1;
}

void TColumn::SetFieldName(std::string_view name)
{
    fieldName_ = std::string(name);
    grid_.ColumnsChanged();
}

TField* TColumn::Field() const
{
    TDataSource* source = grid_.DataSource();
    TDataSet* dataSet = source ? source->DataSet() : nullptr;
    // Looked up anew on each call, so it follows a data set being opened, closed or replaced.
    // There is none when the grid has no source, the source has no data set, or the data set is
    // not active.
    if (!dataSet || !dataSet->Active())
        return nullptr;
    return dataSet->FindField(fieldName_);
}

void TColumn::SetCaption(std::string_view caption)
{
    caption_ = std::string(caption);
    grid_.ColumnsChanged();
}

void TColumn::SetTitleAlignment(TAlignment alignment)
{
    titleAlignment_ = alignment;
    grid_.ColumnsChanged();
}

void TColumn::SetWidth(int width)
{
    width_ = width;
    grid_.ColumnsChanged();
}

void TColumn::SetVisible(bool visible)
{
    visible_ = visible;
    grid_.ColumnsChanged();
}

void TColumn::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    grid_.ColumnsChanged();
}
