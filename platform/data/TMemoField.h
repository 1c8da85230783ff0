/*
 * Declares the text-holding blob field kind, which reports ftMemo and converts every written value
 * to a string.
 */
#pragma once

#include "platform/data/TBlobField.h"

// A CLOB column: a blob holding text; its values are strings.
class TMemoField : public TBlobField {
public:
    TMemoField(TDataSet& dataSet, int index, std::string fieldName, int size = 0)
        : TBlobField(dataSet, index, std::move(fieldName), ftMemo, size) {}

    const char* ClassName() const override { return "TMemoField"; }
    Variant Convert(const Variant& value) const override;

protected:
    // Lets a derived kind pass its own field type in place of ftMemo.
    TMemoField(TDataSet& dataSet, int index, std::string fieldName, TFieldType type, int size)
        : TBlobField(dataSet, index, std::move(fieldName), type, size) {}
};
