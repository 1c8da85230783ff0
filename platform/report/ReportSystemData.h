#pragma once

#include "platform/report/ReportTextItem.h"

enum class SystemDataKind {
    Date,              // the date of printing
    Time,              // the time of printing
    DateTime,          // both
    PageNumber,        // the number of the page it is printed on, from 1
    PageNumberOfCount, // that number and the number of pages
    ReportTitle,
};

// A value the report itself supplies, after an optional prefix text. Every page of one
// layout shows the same time of printing.
//
// The format, when set, replaces the default: for the date and time kinds a QDateTime
// format ("dd/MM/yyyy", "hh:mm:ss", "dd/MM/yyyy hh:mm:ss" by default); for the page kinds a
// pattern where %1 is the page number and %2 the number of pages ("%1", "%1 / %2").
class ReportSystemData : public ReportTextItem {
public:
    ReportSystemData(const QRectF& geometry, SystemDataKind kind);

    SystemDataKind Kind() const { return kind_; }
    void SetKind(SystemDataKind kind) { kind_ = kind; }
    const QString& Prefix() const { return prefix_; }
    void SetPrefix(const QString& prefix) { prefix_ = prefix; }
    const QString& Format() const { return format_; }
    void SetFormat(const QString& format) { format_ = format; }

    bool NeedsPageCount() const override { return kind_ == SystemDataKind::PageNumberOfCount; }

protected:
    QString Text(const ItemContext& context) const override;

private:
    QString Value(const ItemContext& context) const;

    SystemDataKind kind_;
    QString prefix_;
    QString format_;
};
