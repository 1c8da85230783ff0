#pragma once

#include <QString>

// The rows a report prints, one detail band per row. The report calls First(), then, until
// Eof() is true, reads fields of the current row and calls Next(). Whoever owns the rows
// (a query, a table in memory) adapts them to this.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;

    virtual void First() = 0;
    virtual void Next() = 0;
    // True once Next() has gone past the last row, and at once for no rows.
    virtual bool Eof() const = 0;
    virtual bool HasField(const QString& field) const = 0;
    // The current row's value of `field` as printed; the empty text for a field the source
    // does not have.
    virtual QString FieldText(const QString& field) const = 0;
};
