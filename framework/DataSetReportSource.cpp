#include "framework/DataSetReportSource.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"

TDataSet* DataSetReportSource::OpenDataSet() const
{
    TDataSet* dataSet = source_ ? source_->DataSet() : nullptr;
    return dataSet && dataSet->Active() ? dataSet : nullptr;
}

// Past the rows fetched so far the data set is asked for one more, so a large result is read
// no further ahead than the report has come.
void DataSetReportSource::FetchCurrent()
{
    TDataSet* dataSet = OpenDataSet();
    if (!dataSet) {
        eof_ = true;
        return;
    }
    while (row_ >= dataSet->FetchedCount() && !dataSet->AllFetched()) {
        if (dataSet->FetchMore(1) == 0)
            break;
    }
    eof_ = row_ >= dataSet->FetchedCount();
}

void DataSetReportSource::First()
{
    row_ = 0;
    FetchCurrent();
}

void DataSetReportSource::Next()
{
    if (eof_)
        return;
    ++row_;
    FetchCurrent();
}

bool DataSetReportSource::Eof() const
{
    return eof_ || !OpenDataSet();
}

bool DataSetReportSource::HasField(const QString& field) const
{
    TDataSet* dataSet = OpenDataSet();
    return dataSet && dataSet->FindField(field.toStdString()) != nullptr;
}

QString DataSetReportSource::FieldText(const QString& field) const
{
    TDataSet* dataSet = OpenDataSet();
    if (!dataSet || eof_)
        return {};
    TField* found = dataSet->FindField(field.toStdString());
    if (!found)
        return {};
    return QString::fromStdString(dataSet->CellValue(row_, found->Index()).AsString());
}
