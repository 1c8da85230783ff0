/*
 * A label prints its caption unchanged, whatever the layout context holds.
 */
#include "platform/report/ReportLabel.h"

ReportLabel::ReportLabel(const QRectF& geometry, QString text) : ReportTextItem(geometry), caption_(std::move(text)) {}

QString ReportLabel::Text(const ItemContext&) const { return caption_; }
