/*
 * Returns null and text values as they are and turns any other value into its text form.
 */
#include "platform/data/TStringField.h"

Variant TStringField::Convert(const Variant& value) const
{
    if (value.IsNull() || value.Type() == VarType::String) return value;
    return Variant(value.AsString());
}
