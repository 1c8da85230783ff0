#pragma once

#include "platform/core/TDateTime.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

enum class VarType { Null, Boolean, Int32, Int64, Double, String, DateTime, Bytes };

using Bytes = std::vector<std::uint8_t>;

// A value of one of the platform's variant types. Text is UTF-8. Conversions follow the
// platform's text forms: a number as text is its shortest form of up to 15 significant
// digits, a date as "dd/mm/yyyy" (with " hh:nn:ss" when not midnight), Null as "".
class Variant {
public:
    Variant() = default;
    Variant(bool v) : value_(v) {}
    Variant(int v) : value_(static_cast<std::int32_t>(v)) {}
    Variant(long v) : value_(static_cast<std::int64_t>(v)) {}
    Variant(long long v) : value_(static_cast<std::int64_t>(v)) {}
    Variant(double v) : value_(v) {}
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(TDateTime v) : value_(v) {}
    Variant(Bytes v) : value_(std::move(v)) {}

    static Variant Null() { return Variant(); }

    VarType Type() const { return static_cast<VarType>(value_.index()); }
    bool IsNull() const { return Type() == VarType::Null; }
    bool IsNumeric() const;

    // Each raises EConvertError (EVariantError for Null where no value can stand) when the
    // value cannot be read as the asked type. Null reads as 0, false, "" and an empty date.
    std::string AsString() const;
    std::int32_t AsInteger() const;
    std::int64_t AsInt64() const;
    double AsFloat() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    Bytes AsBytes() const;
    // The text or bytes held, without a copy; nullptr when the value is of another type.
    const std::string* StringIf() const noexcept { return std::get_if<std::string>(&value_); }
    const Bytes* BytesIf() const noexcept { return std::get_if<Bytes>(&value_); }

    // Same type and value. Numbers of different kinds compare by value.
    bool operator==(const Variant& other) const;

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, TDateTime, Bytes>
        value_;
};
