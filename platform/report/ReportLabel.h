#pragma once

#include "platform/report/ReportTextItem.h"

// A fixed text.
class ReportLabel : public ReportTextItem {
public:
    ReportLabel(const QRectF& geometry, QString text);

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

protected:
    QString text(const ItemContext& context) const override;

private:
    QString caption_;
};
