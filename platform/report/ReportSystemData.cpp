/*
 * Builds the text of a report-supplied value: the prefix, then the print date or time, the page
 * number, or the title, formatted by the item's format or a default.
 */
#include "platform/report/ReportSystemData.h"

ReportSystemData::ReportSystemData(const QRectF& geometry, SystemDataKind kind) : ReportTextItem(geometry), kind_(kind) {}

QString ReportSystemData::Text(const ItemContext& context) const { return prefix_ + Value(context); }

QString ReportSystemData::Value(const ItemContext& context) const
{
    // An empty format means the kind's default pattern.
    const auto formatOr = [this](const char* fallback) {
        return format_.isEmpty() ? QString::fromLatin1(fallback) : format_;
    };
    switch (kind_) {
    case SystemDataKind::Date:
        return context.printTime.toString(formatOr("dd/MM/yyyy"));
    case SystemDataKind::Time:
        return context.printTime.toString(formatOr("hh:mm:ss"));
    case SystemDataKind::DateTime:
        return context.printTime.toString(formatOr("dd/MM/yyyy hh:mm:ss"));
    case SystemDataKind::PageNumber:
        return formatOr("%1").arg(context.pageNumber);
    case SystemDataKind::PageNumberOfCount:
        // With page 3 and a count of 10 the default gives "3 / 10"; on a counting pass the count
        // is 0.
        return formatOr("%1 / %2").arg(context.pageNumber).arg(context.pageCount);
    case SystemDataKind::ReportTitle:
        return context.reportTitle;
    }
    return QString();
}
