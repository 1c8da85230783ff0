/*
 * Converts a written value to a date-time, passing Null and date-times through unchanged and
 * turning blank text into Null.
 */
#include "platform/data/TDateTimeField.h"

#include "platform/core/TextUtils.h"

Variant TDateTimeField::Convert(const Variant& value) const
{
    if (value.IsNull() || value.Type() == VarType::DateTime) return value;
    // Whitespace-only text, such as "  ", becomes Null rather than reaching AsDateTime.
    if (value.Type() == VarType::String && Trim(value.AsString()).empty()) return Variant();
    return Variant(value.AsDateTime());
}
