#include "platform/report/ReportFixtures.h"

#include <gtest/gtest.h>

using namespace reportfixtures;

TEST(ReportLayout, Smoke)
{
    ReportTableSource rows = inconsistencyRows(3);
    auto report = inconsistencyReport(&rows);
    const ReportDocument doc = report->layout({fixedPrintTime()});
    ASSERT_EQ(doc.pageCount(), 1);
    for (const QString& t : pageTexts(doc, 0)) std::printf("%s\n", qPrintable(t));
}
