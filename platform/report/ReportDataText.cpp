/*
 * Supplies a data-text item's printed text: the current row's value of its field, read through the
 * report's data source.
 */
#include "platform/report/ReportDataText.h"

#include "platform/report/ReportDataSource.h"

ReportDataText::ReportDataText(const QRectF& geometry, QString field) : ReportTextItem(geometry), field_(std::move(field)) {}

QString ReportDataText::Text(const ItemContext& context) const
{
    if (!context.data || context.data->Eof()) return QString();
    return context.data->FieldText(field_);
}
