#pragma once

#include "platform/data/TField.h"

// A whole-number column computed by the statement; its values are 32-bit when they fit.
// An empty or blank text written to it (as to the float and date kinds) is Null.
class TIntegerField : public TField {
public:
    TIntegerField(TDataSet& dataSet, int index, std::string fieldName, int size = 0)
        : TField(dataSet, index, std::move(fieldName), ftInteger, size) {}

    const char* ClassName() const override { return "TIntegerField"; }
    Variant Convert(const Variant& value) const override;

protected:
    TIntegerField(TDataSet& dataSet, int index, std::string fieldName, TFieldType type, int size)
        : TField(dataSet, index, std::move(fieldName), type, size) {}
};
