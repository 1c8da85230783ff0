#pragma once

#include "platform/report/ReportDataSource.h"

#include <QStringList>

#include <vector>

// Rows held in memory. Field names are matched regardless of the case of a to z.
class ReportTableSource : public ReportDataSource {
public:
    explicit ReportTableSource(QStringList fields);

    // A row of values in field order; missing trailing values are empty.
    void addRow(QStringList values);
    int rowCount() const { return static_cast<int>(rows_.size()); }

    void first() override { current_ = 0; }
    void next() override;
    bool eof() const override { return current_ >= rows_.size(); }
    bool hasField(const QString& field) const override { return indexOf(field) >= 0; }
    QString fieldText(const QString& field) const override;

private:
    int indexOf(const QString& field) const;

    QStringList fields_;
    std::vector<QStringList> rows_;
    size_t current_ = 0;
};
