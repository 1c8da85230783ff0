/*
 * Serves rows held in memory to the report through a cursor. AddRow pads each row to the number of
 * fields, First, Next and Eof move current_ over the rows, and FieldText finds the column by name
 * and reads it from the current row.
 */
#include "platform/report/ReportTableSource.h"

namespace {

// Compares lengths first, then each UTF-16 unit after raising only ASCII a to z to upper case. So
// "Name" matches "NAME", but letters outside a to z must match exactly.
bool SameName(const QString& a, const QString& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = b.at(i).unicode();
        const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
        if (upper(x) != upper(y)) return false;
    }
    return true;
}

}  // namespace

ReportTableSource::ReportTableSource(QStringList fields) : fields_(std::move(fields)) {}

void ReportTableSource::AddRow(QStringList values)
{
    while (values.size() < fields_.size()) values.append(QString());
    rows_.push_back(std::move(values));
}

void ReportTableSource::Next()
{
    // Next stops at rows_.size(), so once Eof holds, further calls leave it holding.
    if (current_ < rows_.size()) ++current_;
}

int ReportTableSource::IndexOf(const QString& field) const
{
    for (qsizetype i = 0; i < fields_.size(); ++i)
        if (SameName(fields_.at(i), field)) return static_cast<int>(i);
    return -1;
}

QString ReportTableSource::FieldText(const QString& field) const
{
    const int index = IndexOf(field);
    // An unknown field, or a cursor past the last row, gives an empty string instead of reading a
    // row.
    if (index < 0 || Eof()) return QString();
    return rows_[current_].at(index);
}
