#pragma once

#include "platform/ui/TComponent.h"
#include "platform/ui/UiTypes.h"

#include <QObject>

#include <string>
#include <string_view>

class TField;
class TcxGridDBTableView;

enum class TcxDataSortOrder { soNone, soAscending, soDescending };

// A column of a table view, a named component of the window: the field it is bound to
// (DataBinding.FieldName), caption, width, visibility, header alignment, editing, a minimum
// width, and the check-box kind with its checked and unchecked values.
class TcxGridDBColumn : public QObject, public TComponent {
public:
    TcxGridDBColumn(TcxGridDBTableView* view, std::string_view name = {}, std::string_view fieldName = {});
    ~TcxGridDBColumn() override;

    const char* ClassName() const override { return "TcxGridDBColumn"; }
    QObject* Object() override { return this; }

    TcxGridDBTableView* GridView() const { return view_; }
    int Index() const;
    std::string FieldName() const { return fieldName_; }
    void SetFieldName(std::string_view name);
    TField* Field() const;
    std::string Caption() const { return caption_; }
    // The header shows a caption once one is set, an empty one included; until then the
    // field's display label, else its name.
    void SetCaption(std::string_view caption);
    bool CaptionAssigned() const { return captionAssigned_; }
    int Width() const { return width_; }
    void SetWidth(int width);
    int MinWidth() const { return minWidth_; }
    void SetMinWidth(int width);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    TAlignment HeaderAlignmentHorz() const { return headerAlignment_; }
    void SetHeaderAlignmentHorz(TAlignment alignment);
    bool Editing() const { return editing_; }
    void SetEditing(bool editing);

    bool IsCheckBox() const { return checkBox_; }
    void SetCheckBox(std::string_view checkedValue, std::string_view uncheckedValue);
    std::string ValueChecked() const { return checked_; }
    std::string ValueUnchecked() const { return unchecked_; }

    TcxDataSortOrder SortOrder() const { return sortOrder_; }
    void SetSortOrder(TcxDataSortOrder order);

    bool SetTextProperty(std::string_view property, const std::string& value) override;

private:
    friend class TcxGridDBTableView;
    TcxGridDBTableView* view_;
    std::string fieldName_;
    std::string caption_;
    bool captionAssigned_ = false;
    int width_ = 64;
    int minWidth_ = 0;
    bool visible_ = true;
    TAlignment headerAlignment_ = TAlignment::taLeftJustify;
    bool editing_ = true;
    bool checkBox_ = false;
    std::string checked_ = "1";
    std::string unchecked_ = "0";
    TcxDataSortOrder sortOrder_ = TcxDataSortOrder::soNone;
};
