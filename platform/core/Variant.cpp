/*
 * Converts a variant to each asked type by switching on the held alternative. Numbers cross
 * through shared paths: AsInteger narrows AsInt64, while AsBoolean and AsDateTime fall back to
 * AsFloat for numeric kinds. Doubles and dates become integers only through RoundToInt64. Text is
 * parsed with the TextUtils parsers, and Bytes converts only to and from text.
 */
#include "platform/core/Variant.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"

#include <cmath>
#include <limits>

namespace {

[[noreturn]] void CannotConvert(const char* from, const char* to)
{
    throw EVariantError(std::string("Could not convert variant of type (") + from + ") into type (" + to + ")");
}

const char* TypeName(VarType t)
{
    switch (t) {
    case VarType::Null: return "Null";
    case VarType::Boolean: return "Boolean";
    case VarType::Int32: return "Integer";
    case VarType::Int64: return "Int64";
    case VarType::Double: return "Double";
    case VarType::String: return "String";
    case VarType::DateTime: return "Date";
    case VarType::Bytes: return "Array Byte";
    }
    return "Unknown";
}

// Rounds half away from zero, as the platform does when a float becomes an integer.
std::int64_t RoundToInt64(double v)
{
    // The ±9.2e18 bound stays inside the 64-bit range of about ±9.22e18, so llround cannot
    // overflow; NaN and infinities also raise.
    if (!std::isfinite(v) || v > 9.2e18 || v < -9.2e18) throw EConvertError("Invalid floating point operation");
    // Rounds half away from zero: 2.5 gives 3, and -2.5 gives -3.
    return static_cast<std::int64_t>(std::llround(v));
}

}  // namespace

bool Variant::IsNumeric() const
{
    const VarType t = Type();
    return t == VarType::Int32 || t == VarType::Int64 || t == VarType::Double || t == VarType::Boolean;
}

std::string Variant::AsString() const
{
    switch (Type()) {
    case VarType::Null: return std::string();
    case VarType::Boolean: return std::get<bool>(value_) ? "True" : "False";
    case VarType::Int32: return IntToStr(std::get<std::int32_t>(value_));
    case VarType::Int64: return IntToStr(std::get<std::int64_t>(value_));
    case VarType::Double: return FloatToStr(std::get<double>(value_));
    case VarType::String: return std::get<std::string>(value_);
    case VarType::DateTime: return DateTimeToStr(std::get<TDateTime>(value_));
    case VarType::Bytes: {
        const Bytes& b = std::get<Bytes>(value_);
        // Each byte becomes one char, unchanged.
        return std::string(b.begin(), b.end());
    }
    }
    return std::string();
}

std::int64_t Variant::AsInt64() const
{
    switch (Type()) {
    case VarType::Null: return 0;
    // True is -1, with all bits set, and it reads back as -1.0 from AsFloat.
    case VarType::Boolean: return std::get<bool>(value_) ? -1 : 0;
    case VarType::Int32: return std::get<std::int32_t>(value_);
    case VarType::Int64: return std::get<std::int64_t>(value_);
    case VarType::Double: return RoundToInt64(std::get<double>(value_));
    case VarType::String: {
        const std::string& s = std::get<std::string>(value_);
        std::int64_t i;
        // An integer text is tried first, so "9007199254740993" keeps every digit; only then is a
        // decimal text tried and rounded, so "2.5" gives 3.
        if (TryStrToInt64(s, i)) return i;
        double d;
        if (TryStrToFloat(s, d)) return RoundToInt64(d);
        throw EConvertError("'" + s + "' is not a valid integer value");
    }
    // A date rounds to whole days, noon included: 1.5 gives 2.
    case VarType::DateTime: return RoundToInt64(std::get<TDateTime>(value_).Val);
    case VarType::Bytes: CannotConvert(TypeName(Type()), "Int64");
    }
    return 0;
}

std::int32_t Variant::AsInteger() const
{
    const std::int64_t v = AsInt64();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw EConvertError("'" + AsString() + "' is not a valid integer value");
    return static_cast<std::int32_t>(v);
}

double Variant::AsFloat() const
{
    switch (Type()) {
    case VarType::Null: return 0.0;
    case VarType::Boolean: return std::get<bool>(value_) ? -1.0 : 0.0;
    case VarType::Int32: return std::get<std::int32_t>(value_);
    case VarType::Int64: return static_cast<double>(std::get<std::int64_t>(value_));
    case VarType::Double: return std::get<double>(value_);
    // StrToFloat takes only plain decimal text and raises EConvertError otherwise, with no integer
    // path: "1,5" raises.
    case VarType::String: return StrToFloat(std::get<std::string>(value_));
    case VarType::DateTime: return std::get<TDateTime>(value_).Val;
    case VarType::Bytes: CannotConvert(TypeName(Type()), "Double");
    }
    return 0.0;
}

bool Variant::AsBoolean() const
{
    switch (Type()) {
    case VarType::Null: return false;
    case VarType::Boolean: return std::get<bool>(value_);
    case VarType::String: {
        const std::string& s = std::get<std::string>(value_);
        // A trimmed "true" or "false" in any case is checked first, then any number, where only
        // zero is false: "0" gives false, and "2.5" gives true.
        if (SameText(Trim(s), "true")) return true;
        if (SameText(Trim(s), "false")) return false;
        double d;
        if (TryStrToFloat(s, d)) return d != 0.0;
        CannotConvert("String", "Boolean");
    }
    case VarType::Bytes: CannotConvert(TypeName(Type()), "Boolean");
    // Int32, Int64, Double and DateTime: any non-zero value is true.
    default: return AsFloat() != 0.0;
    }
}

TDateTime Variant::AsDateTime() const
{
    switch (Type()) {
    case VarType::Null: return TDateTime();
    case VarType::DateTime: return std::get<TDateTime>(value_);
    case VarType::String: return StrToDateTime(std::get<std::string>(value_));
    case VarType::Bytes: CannotConvert(TypeName(Type()), "Date");
    // A number counts days from 1899-12-30, so Int32 2 gives 1900-01-01 at midnight.
    default: return TDateTime(AsFloat());
    }
}

Bytes Variant::AsBytes() const
{
    switch (Type()) {
    case VarType::Null: return Bytes();
    case VarType::Bytes: return std::get<Bytes>(value_);
    case VarType::String: {
        const std::string& s = std::get<std::string>(value_);
        return Bytes(s.begin(), s.end());
    }
    default: CannotConvert(TypeName(Type()), "Array Byte");
    }
}

bool Variant::operator==(const Variant& other) const
{
    // Booleans are left out, so true never equals -1; Int32 5 and Double 5.0 both compare as 5.0
    // and are equal.
    if (IsNumeric() && other.IsNumeric() && Type() != VarType::Boolean && other.Type() != VarType::Boolean)
        return AsFloat() == other.AsFloat();
    // Otherwise the values must hold the same alternative with equal contents: "5" and 5 differ,
    // and two Nulls are equal.
    return value_ == other.value_;
}
