#include "platform/core/Exceptions.h"
#include "platform/report/ReportFixtures.h"
#include "platform/report/ReportOutput.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

QString longDescription(int row)
{
    if (row != 4) return QStringLiteral("Conta contábil não encontrada para o lançamento %1").arg(row + 1);
    QString text;
    for (int i = 1; text.size() < 600; ++i)
        text += QStringLiteral("Centro de custo %1 sem rateio definido para a filial e o período; ").arg(i);
    return text.trimmed();
}

// Enough rows for exactly two pages of the inconsistency list.
constexpr int kTwoPageRows = 60;

}  // namespace

TEST(ReportOutput, TwoPageReportGivesSearchablePdf)
{
    ReportTableSource rows = inconsistencyRows(kTwoPageRows, longDescription);
    auto report = inconsistencyReport(&rows);
    report->setBeforePrint([](Report& r) {
        r.findItem<ReportLabel>("pplbEmpresa")->setCaption(QStringLiteral("FRIGORÍFICO MODELO LTDA"));
        r.findItem<ReportLabel>("pplbPeriodo")->setCaption(QStringLiteral("14/12/2024 a 14/12/2024"));
    });
    const ReportDocument document = report->layout({fixedPrintTime()});
    ASSERT_EQ(document.pageCount(), 2);
    const QString path = outputPath(QStringLiteral("two-pages.pdf"));
    ReportOutput::exportPdf(document, path);

    const QString info = pdfInfo(path);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))) << info.toStdString();

    for (int page = 1; page <= 2; ++page) {
        const QString text = pdfText(path, page);
        SCOPED_TRACE(text.toStdString());
        for (const char* expected : {"Relação Inconsistências Contabilização", "FRIGORÍFICO MODELO LTDA",
                                     "14/12/2024 a 14/12/2024", "Descrição", "Korva - Sistemas Corporativos - RB",
                                     "Emissão:"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pag\\.:\\s+%1\\s").arg(page))));
    }
    const QString first = pdfText(path, 1);
    const QString second = pdfText(path, 2);
    EXPECT_TRUE(first.contains(QStringLiteral("DOC00001")));
    EXPECT_TRUE(second.contains(QStringLiteral("DOC%1").arg(kTwoPageRows, 5, 10, QLatin1Char('0'))));
    EXPECT_TRUE(simplified(first).contains(simplified(longDescription(4)))) << "the wrapped description, whole";
}
