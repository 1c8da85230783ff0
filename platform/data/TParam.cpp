/*
 * Holds a statement parameter's name, type and value, and converts values to the form the engine
 * receives for that type. A parameter of unknown type takes its type from the first non-Null value
 * given to SetValue. Once typed, SetValue and SetDataType convert through ToType, while the typed
 * setters set type and value together without converting. EngineValue converts again when the
 * value is sent, and SendsValueAsIs tells whether the stored value is already a string or bytes
 * for a text or binary type.
 */
#include "platform/data/TParam.h"

#include <cmath>

namespace {

// `value` in the form the engine receives for `type`; Null stays Null.
Variant ToType(TFieldType type, const Variant& value)
{
    if (value.IsNull()) return value;
    switch (type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftFmtMemo:
    case ftOraClob:
        return Variant(value.AsString());
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
        // Small, word and auto-increment kinds are all sent as 32-bit integers.
        return Variant(static_cast<int>(value.AsInteger()));
    case ftLargeint:
        return Variant(static_cast<long long>(value.AsInt64()));
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return Variant(value.AsFloat());
    case ftBoolean:
        return Variant(value.AsBoolean());
    case ftDate:
        return Variant(DateOf(value.AsDateTime()));
    case ftTime: {
        const double days = value.AsDateTime().Val;
        // Keeps only the fraction of the day: 45000.75 becomes 0.75, which is 18:00.
        return Variant(TDateTime(days - std::floor(days)));
    }
    case ftDateTime:
    case ftTimeStamp:
        return Variant(value.AsDateTime());
    case ftBlob:
    case ftBytes:
    case ftVarBytes:
    case ftGraphic:
    case ftTypedBinary:
    case ftOraBlob:
        return Variant(value.AsBytes());
    // Any other type, such as ftUnknown or ftVariant, passes the value unchanged.
    default:
        return value;
    }
}

}  // namespace

TParam::TParam(std::string name, TFieldType type) : name_(std::move(name)), type_(type) {}

void TParam::SetDataType(TFieldType type)
{
    type_ = type;
    // The stored value is reconverted, so it follows the new type.
    value_ = ToType(type, value_);
}

void TParam::SetValue(const Variant& value)
{
    if (type_ != ftUnknown) {
        value_ = ToType(type_, value);
        return;
    }
    switch (value.Type()) {
    // Null leaves the type unknown, so a later non-Null value still decides it.
    case VarType::Null: break;
    case VarType::Boolean: type_ = ftBoolean; break;
    case VarType::Int32: type_ = ftInteger; break;
    case VarType::Int64: type_ = ftLargeint; break;
    case VarType::Double: type_ = ftFloat; break;
    case VarType::String: type_ = ftString; break;
    case VarType::DateTime: type_ = ftDateTime; break;
    case VarType::Bytes: type_ = ftBlob; break;
    }
    // Untyped until now, the value is stored exactly as given.
    value_ = value;
}

// Set skips ToType; each caller passes a value already in the form of its type.
void TParam::Set(TFieldType type, Variant value)
{
    type_ = type;
    value_ = std::move(value);
}

void TParam::SetAsString(const std::string& v) { Set(ftString, Variant(v)); }
void TParam::SetAsInteger(std::int32_t v) { Set(ftInteger, Variant(static_cast<int>(v))); }
void TParam::SetAsFloat(double v) { Set(ftFloat, Variant(v)); }
void TParam::SetAsDateTime(TDateTime v) { Set(ftDateTime, Variant(v)); }
// Only the date part of v is stored.
void TParam::SetAsDate(TDateTime v) { Set(ftDate, Variant(DateOf(v))); }
void TParam::SetAsBoolean(bool v) { Set(ftBoolean, Variant(v)); }
void TParam::SetAsBlob(const Bytes& v) { Set(ftBlob, Variant(v)); }
void TParam::SetAsMemo(const std::string& v) { Set(ftMemo, Variant(v)); }
void TParam::SetAsMemo(std::string&& v) { Set(ftMemo, Variant(std::move(v))); }

Variant TParam::EngineValue() const
{
    return ToType(type_, value_);
}

bool TParam::SendsValueAsIs() const
{
    switch (type_) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftFmtMemo:
    case ftOraClob:
        // True only when the stored value already holds a string, or bytes in the case below,
        // which ToType would return in the same form.
        return value_.StringIf() != nullptr;
    case ftBlob:
    case ftBytes:
    case ftVarBytes:
    case ftGraphic:
    case ftTypedBinary:
    case ftOraBlob:
        return value_.BytesIf() != nullptr;
    default:
        return false;
    }
}
