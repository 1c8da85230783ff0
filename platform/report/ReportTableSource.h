#pragma once

#include "platform/report/ReportDataSource.h"

#include <QStringList>

#include <vector>

// Rows held in memory. Field names are matched regardless of the case of a to z.
class ReportTableSource : public ReportDataSource {
public:
    explicit ReportTableSource(QStringList fields);

    // A row of values in field order; missing trailing values are empty.
    void AddRow(QStringList values);
    int RowCount() const { return static_cast<int>(rows_.size()); }

    void First() override { current_ = 0; }
    void Next() override;
    bool Eof() const override { return current_ >= rows_.size(); }
    bool HasField(const QString& field) const override { return IndexOf(field) >= 0; }
    QString FieldText(const QString& field) const override;

private:
    int IndexOf(const QString& field) const;

    QStringList fields_;
    std::vector<QStringList> rows_;
    size_t current_ = 0;
};
