/*
 * Declares a text item whose printed text is one stored caption, returned as is and settable after
 * construction.
 */
#pragma once

#include "platform/report/ReportTextItem.h"

// A fixed text.
class ReportLabel : public ReportTextItem {
public:
    ReportLabel(const QRectF& geometry, QString text);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }

protected:
    QString Text(const ItemContext& context) const override;

private:
    QString caption_;
};
