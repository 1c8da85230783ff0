#pragma once

#include "platform/data/TField.h"

// A NUMBER column, or a computed fractional number; its values are doubles.
class TFloatField : public TField {
public:
    TFloatField(TDataSet& dataSet, int index, std::string fieldName, int size = 0)
        : TField(dataSet, index, std::move(fieldName), ftFloat, size) {}

    const char* ClassName() const override { return "TFloatField"; }
    Variant Convert(const Variant& value) const override;

protected:
    TFloatField(TDataSet& dataSet, int index, std::string fieldName, TFieldType type, int size)
        : TField(dataSet, index, std::move(fieldName), type, size) {}
};
