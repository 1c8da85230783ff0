/*
 * Declares the field class for BLOB columns, which reports itself as a blob and keeps its values
 * as bytes.
 */
#pragma once

#include "platform/data/TField.h"

// A BLOB column; its values are bytes.
class TBlobField : public TField {
public:
    TBlobField(TDataSet& dataSet, int index, std::string fieldName, int size = 0)
        : TField(dataSet, index, std::move(fieldName), ftBlob, size) {}

    const char* ClassName() const override { return "TBlobField"; }
    Variant Convert(const Variant& value) const override;
    bool IsBlob() const override { return true; }
protected:
    // For derived classes, which pass their own field type in place of ftBlob.
    TBlobField(TDataSet& dataSet, int index, std::string fieldName, TFieldType type, int size)
        : TField(dataSet, index, std::move(fieldName), type, size) {}
};
