#pragma once

#include "platform/report/PagePrimitives.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

struct ReportPage {
    std::vector<PagePrimitive> primitives;  // in drawing order
};

// A report laid out into pages of primitives. It never changes once made: the preview, the
// printer and PDF all draw it through `Paint`, as often as they like.
class ReportDocument {
public:
    ReportDocument() = default;
    ReportDocument(QString title, QPageSize pageSize, QPageLayout::Orientation orientation,
                   std::vector<ReportPage> pages);

    const QString& Title() const { return title_; }
    const QPageSize& PageSize() const { return pageSize_; }
    QPageLayout::Orientation Orientation() const { return orientation_; }
    // The paper in millimetres as it lies: wider than high in landscape.
    QSizeF PaperSizeMm() const;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // `index` counts from 0; raises EListError outside 0 .. PageCount() - 1.
    const ReportPage& Page(int index) const;

    // Draws page `index` with the paper's top-left corner at the painter's origin, at the
    // resolution of the painter's device (a millimetre is logicalDpi / 25.4 device units);
    // the painter's own transform applies on top. Draws nothing behind the primitives:
    // the device is expected to be white. The painter's state is restored afterwards.
    void Paint(QPainter& painter, int index) const;
    // The page as a white image at `dpi` dots per inch.
    QImage RenderPage(int index, double dpi) const;

private:
    QString title_;
    QPageSize pageSize_{QPageSize::A4};
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    std::vector<ReportPage> pages_;
};
