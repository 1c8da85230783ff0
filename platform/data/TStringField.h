/*
 * Defines a text field that converts values to text. The protected constructor lets a derived
 * field keep that conversion under another field type.
 */
#pragma once

#include "platform/data/TField.h"

// A text column (VARCHAR2, CHAR, or a computed text).
class TStringField : public TField {
public:
    TStringField(TDataSet& dataSet, int index, std::string fieldName, int size = 0)
        : TField(dataSet, index, std::move(fieldName), ftString, size) {}

    const char* ClassName() const override { return "TStringField"; }
    Variant Convert(const Variant& value) const override;

protected:
    TStringField(TDataSet& dataSet, int index, std::string fieldName, TFieldType type, int size)
        : TField(dataSet, index, std::move(fieldName), type, size) {}
};
