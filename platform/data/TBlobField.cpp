/*
 * Turns values for a BLOB column into bytes, leaving nulls as they are.
 */
#include "platform/data/TBlobField.h"

Variant TBlobField::Convert(const Variant& value) const
{
    if (value.IsNull() || value.Type() == VarType::Bytes) return value;
    return Variant(value.AsBytes());
}
