/*
 * Converts a written value to a double, keeping Null and doubles as they are and turning blank
 * text into Null.
 */
#include "platform/data/TFloatField.h"

#include "platform/core/TextUtils.h"

Variant TFloatField::Convert(const Variant& value) const
{
    if (value.IsNull() || value.Type() == VarType::Double) return value;
    if (value.Type() == VarType::String && Trim(value.AsString()).empty()) return Variant();
    return Variant(value.AsFloat());
}
