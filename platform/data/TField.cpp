/*
 * Forwards each field read and write to its data set by column index. A write first goes through
 * the subclass's Convert, so the data set only receives values already in the field's kind.
 */
#include "platform/data/TField.h"

#include "platform/data/TDataSet.h"

TField::TField(TDataSet& dataSet, int index, std::string fieldName, TFieldType type, int size)
    : dataSet_(dataSet), index_(index), fieldName_(std::move(fieldName)), type_(type), size_(size),
      displayLabel_(fieldName_)
{
}

Variant TField::Value() const
{
    return dataSet_.CurrentValue(index_);
}

void TField::SetValue(const Variant& value)
{
    dataSet_.WriteValue(index_, Convert(value));
}

Variant TField::OldValue() const
{
    return dataSet_.OldValueOf(index_);
}

bool TField::Modified() const
{
    return dataSet_.FieldModified(index_);
}
