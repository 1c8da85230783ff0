#pragma once

#include "platform/ui/TComboBox.h"
#include "platform/ui/TFieldDataLink.h"

class TDataSource;
class TField;

// A combo box on a field of its data source's current record: it shows the field's text (a
// list-only box chooses the item of that text) and writes the user's choice or typing into
// the field when the focus leaves it, and before the record is posted.
class TDBComboBox : public TComboBox {
public:
    explicit TDBComboBox(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TDBComboBox"; }

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    std::string DataField() const { return link_.FieldName(); }
    void SetDataField(std::string_view name) { link_.SetFieldName(name); }
    TField* Field() const { return link_.Field(); }

    void DoExit() override;
    void UpdateRecord() { link_.UpdateRecord(); }

protected:
    void Change() override;

private:
    void ShowField();
    void WriteField();

    TFieldDataLink link_;
    int showing_ = 0;
};
