#pragma once

#include "platform/report/ReportTextItem.h"

// The current row's value of one field of the report's data source; empty without a data
// source, past its last row, or for a field the source does not have.
class ReportDataText : public ReportTextItem {
public:
    ReportDataText(const QRectF& geometry, QString field);

    const QString& Field() const { return field_; }
    void SetField(const QString& field) { field_ = field; }

protected:
    QString Text(const ItemContext& context) const override;

private:
    QString field_;
};
