#pragma once

#include <QString>

// The rows a report prints, one detail band per row. The report calls first(), then, until
// eof() is true, reads fields of the current row and calls next(). Whoever owns the rows
// (a query, a table in memory) adapts them to this.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    // True once next() has gone past the last row, and at once for no rows.
    virtual bool eof() const = 0;
    virtual bool hasField(const QString& field) const = 0;
    // The current row's value of `field` as printed; the empty text for a field the source
    // does not have.
    virtual QString fieldText(const QString& field) const = 0;
};
