#pragma once

#include "platform/core/Variant.h"
#include "platform/data/TFieldType.h"

#include <cstdint>
#include <string>

// One `:name` parameter of a statement: its data type and value. Setting a value through an
// As... setter also sets the data type (SetAsFloat gives ftFloat). SetValue keeps a data type
// already chosen and converts the value to it, raising EConvertError when it cannot; with no
// type yet (ftUnknown) the type follows the value. Null is allowed with every type.
class TParam {
public:
    explicit TParam(std::string name, TFieldType type = ftUnknown);

    const std::string& Name() const { return name_; }
    TFieldType DataType() const { return type_; }
    // Converts a value already held to the new type; raises EConvertError when it cannot
    // (the type is then set and the value left as it was).
    void SetDataType(TFieldType type);

    const Variant& Value() const { return value_; }
    void SetValue(const Variant& value);
    bool IsNull() const { return value_.IsNull(); }
    // True once a type or a value was given: a parameter that was never given either has no
    // value, and running its statement fails.
    bool Bound() const { return type_ != ftUnknown || !value_.IsNull(); }
    // Null, keeping the data type.
    void Clear() { value_ = Variant(); }

    std::string AsString() const { return value_.AsString(); }
    void SetAsString(const std::string& v);
    std::int32_t AsInteger() const { return value_.AsInteger(); }
    void SetAsInteger(std::int32_t v);
    double AsFloat() const { return value_.AsFloat(); }
    void SetAsFloat(double v);
    TDateTime AsDateTime() const { return value_.AsDateTime(); }
    void SetAsDateTime(TDateTime v);
    void SetAsDate(TDateTime v);
    bool AsBoolean() const { return value_.AsBoolean(); }
    void SetAsBoolean(bool v);
    // Binary contents (ftBlob) and long text (ftMemo).
    Bytes AsBlob() const { return value_.AsBytes(); }
    void SetAsBlob(const Bytes& v);
    void SetAsMemo(const std::string& v);
    // Takes the text over (a file of some megabytes is not copied).
    void SetAsMemo(std::string&& v);

    // The value as it is sent to the engine: converted to the data type (a date as a
    // TDateTime, a float as a double, ...). Raises EConvertError when it cannot be.
    Variant EngineValue() const;
    // Whether Value() is a text or bytes that the engine takes as it is (EngineValue() would
    // be a copy of it), so that it can be sent without one.
    bool SendsValueAsIs() const;

private:
    void Set(TFieldType type, Variant value);

    std::string name_;
    TFieldType type_ = ftUnknown;
    Variant value_;
};
