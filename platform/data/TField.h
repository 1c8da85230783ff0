#pragma once

#include "platform/core/Variant.h"
#include "platform/data/TFieldType.h"

#include <cstdint>
#include <string>

class TDataSet;

// One column of an open data set, seen on its current record. A field belongs to its data set
// and lives from the data set's opening to its closing. Reading a field of a data set with no
// current record gives Null. Writing needs the edit or insert state (EDatabaseError
// otherwise); the value is converted to the field's kind first (EConvertError when it
// cannot be). The kinds are the classes TStringField, TIntegerField, TFloatField,
// TDateTimeField, TBlobField and TMemoField; ClassName() reports which.
class TField {
public:
    TField(TDataSet& dataSet, int index, std::string fieldName, TFieldType type, int size);
    virtual ~TField() = default;
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    virtual const char* ClassName() const = 0;
    virtual bool IsBlob() const { return false; }
    // `value` in this field's kind: Null stays Null; raises EConvertError when it cannot be.
    virtual Variant Convert(const Variant& value) const = 0;

    TDataSet& DataSet() const { return dataSet_; }
    const std::string& FieldName() const { return fieldName_; }
    int Index() const { return index_; }        // position from 0
    int FieldNo() const { return index_ + 1; }  // position from 1
    TFieldType DataType() const { return type_; }
    int Size() const { return size_; }          // declared text length, 0 when none

    // Presentation hints for data-aware controls; the data layer itself does not use them.
    const std::string& DisplayLabel() const { return displayLabel_; }
    void SetDisplayLabel(std::string label) { displayLabel_ = std::move(label); }
    int DisplayWidth() const { return displayWidth_; }
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    Variant Value() const;
    void SetValue(const Variant& value);
    bool IsNull() const { return Value().IsNull(); }
    void Clear() { SetValue(Variant()); }

    // The text form: "" for Null, numbers in their shortest form (up to 15 significant
    // digits), dates as "dd/mm/yyyy" followed by " hh:nn:ss" when not midnight.
    std::string AsString() const { return Value().AsString(); }
    void SetAsString(const std::string& v) { SetValue(Variant(v)); }
    std::int32_t AsInteger() const { return Value().AsInteger(); }
    void SetAsInteger(std::int32_t v) { SetValue(Variant(v)); }
    double AsFloat() const { return Value().AsFloat(); }
    void SetAsFloat(double v) { SetValue(Variant(v)); }
    TDateTime AsDateTime() const { return Value().AsDateTime(); }
    void SetAsDateTime(TDateTime v) { SetValue(Variant(v)); }
    bool AsBoolean() const { return Value().AsBoolean(); }
    void SetAsBoolean(bool v) { SetValue(Variant(v)); }
    Bytes AsBytes() const { return Value().AsBytes(); }
    void SetAsBytes(const Bytes& v) { SetValue(Variant(v)); }

    // The value the current record had before its changes: in edit state the value before
    // the edit, under cached updates the value as read from the database until the change is
    // committed; Null on a new record.
    Variant OldValue() const;
    // Whether a value was written to this field since the record went into edit or insert
    // state (also when the same value was written again).
    bool Modified() const;

private:
    TDataSet& dataSet_;
    int index_;
    std::string fieldName_;
    TFieldType type_;
    int size_;
    std::string displayLabel_;
    int displayWidth_ = 0;
    bool visible_ = true;
    bool readOnly_ = false;
};
