/*
 * Converts a written value to a whole number, 32-bit when it fits and 64-bit otherwise; Null
 * passes through and blank text becomes Null.
 */
#include "platform/data/TIntegerField.h"

#include "platform/core/TextUtils.h"

#include <limits>

Variant TIntegerField::Convert(const Variant& value) const
{
    if (value.IsNull() || value.Type() == VarType::Int32) return value;
    if (value.Type() == VarType::String && Trim(value.AsString()).empty()) return Variant();
    const std::int64_t v = value.AsInt64();
    // For example, 3000000000 is above the 32-bit maximum of 2147483647 and is kept as a 64-bit
    // value.
    if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        return Variant(static_cast<int>(v));
    return Variant(static_cast<long long>(v));
}
