#pragma once

#include "platform/ui/UiTypes.h"

#include <string>
#include <string_view>

class TDBGrid;
class TField;

// A column of a data grid: the field it shows, its title, width, alignment of the title,
// visibility and whether it can be edited.
class TColumn {
public:
    TColumn(TDBGrid& grid, std::string_view fieldName);

    TDBGrid* Grid() const { return &grid_; }
    int Index() const;
    std::string FieldName() const { return fieldName_; }
    void SetFieldName(std::string_view name);
    // The field in the open data set, or none.
    TField* Field() const;
    std::string Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    TAlignment TitleAlignment() const { return titleAlignment_; }
    void SetTitleAlignment(TAlignment alignment);
    int Width() const { return width_; }
    void SetWidth(int width);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

private:
    TDBGrid& grid_;
    std::string fieldName_;
    std::string caption_;
    TAlignment titleAlignment_ = TAlignment::taLeftJustify;
    int width_ = 64;
    bool visible_ = true;
    bool readOnly_ = false;
};
