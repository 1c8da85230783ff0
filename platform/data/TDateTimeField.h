#pragma once

#include "platform/data/TField.h"

// A DATE column, or a computed date; its values are TDateTime. A text is read as "dd/mm/yyyy".
class TDateTimeField : public TField {
public:
    TDateTimeField(TDataSet& dataSet, int index, std::string fieldName, int size = 0)
        : TField(dataSet, index, std::move(fieldName), ftDateTime, size) {}

    const char* ClassName() const override { return "TDateTimeField"; }
    Variant Convert(const Variant& value) const override;

protected:
    TDateTimeField(TDataSet& dataSet, int index, std::string fieldName, TFieldType type, int size)
        : TField(dataSet, index, std::move(fieldName), type, size) {}
};
