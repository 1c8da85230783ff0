#pragma once

#include "platform/report/ReportDataSource.h"

class TDataSet;
class TDataSource;

// The rows of a data source's data set as a report reads them: every record from the first,
// through the grid access of the data set, so the current record (and every control on the
// data source) stays where it is while the report is laid out. A closed data set, or a data
// source without one, gives no rows. Field names match regardless of the case of a to z;
// each value prints as its field's text.
class DataSetReportSource : public ReportDataSource {
public:
    explicit DataSetReportSource(TDataSource* source) : source_(source) {}

    TDataSource* DataSource() const { return source_; }
    void SetDataSource(TDataSource* source) { source_ = source; }

    void First() override;
    void Next() override;
    bool Eof() const override;
    bool HasField(const QString& field) const override;
    QString FieldText(const QString& field) const override;

private:
    TDataSet* OpenDataSet() const;
    void FetchCurrent();

    TDataSource* source_;
    int row_ = 0;
    bool eof_ = true;
};
