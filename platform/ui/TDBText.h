#pragma once

#include "platform/ui/TFieldDataLink.h"
#include "platform/ui/TLabel.h"

class TDataSource;
class TField;

// A label that shows a field of its data source's current record (empty without one).
class TDBText : public TLabel {
public:
    explicit TDBText(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TDBText"; }

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    std::string DataField() const { return link_.FieldName(); }
    void SetDataField(std::string_view name) { link_.SetFieldName(name); }
    TField* Field() const { return link_.Field(); }

private:
    TFieldDataLink link_;
};
