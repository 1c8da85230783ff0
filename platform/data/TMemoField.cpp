/*
 * Converts a written value to text; Null and strings pass through unchanged.
 */
#include "platform/data/TMemoField.h"

Variant TMemoField::Convert(const Variant& value) const
{
    if (value.IsNull() || value.Type() == VarType::String) return value;
    return Variant(value.AsString());
}
