#pragma once

#include "platform/ui/TEdit.h"
#include "platform/ui/TFieldDataLink.h"

class TDataSource;
class TField;

// An edit box on a field of its data source's current record. Typing puts the data set into
// edit state first (a read-only data set or field refuses the key); the typed text goes into
// the field when the focus leaves the box, and before the record is posted. A text the field
// does not take raises the field's error, and the box keeps the focus. Esc shows the field's
// value again.
class TDBEdit : public TEdit {
public:
    explicit TDBEdit(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TDBEdit"; }

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    std::string DataField() const { return link_.FieldName(); }
    void SetDataField(std::string_view name) { link_.SetFieldName(name); }
    TField* Field() const { return link_.Field(); }

    void DoExit() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    // Writes the typed text into the field now, when there is any.
    void UpdateRecord() { link_.UpdateRecord(); }

protected:
    void Change() override;
    void ApplyReadOnly() override;

private:
    void ShowField();
    void WriteField();

    TFieldDataLink link_;
    int showing_ = 0;
};
