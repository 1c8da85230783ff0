/*
 * Drives the inconsistency list form against a throwaway demo database. Each test seeds pending
 * rows and calls Record(), which runs the recording procedure and then creates the form. It then
 * checks the grid, the form's period and company strings, or the report exported to PDF. Rows must
 * be added before Record, because the form is created right after the procedure and the tests
 * expect it to see them. PDF checks go through the poppler command-line tools via RunTool, whose
 * failure marker makes any contains check fail instead of crashing. Exported PDFs, page images and
 * a screenshot are left in OutputPath for a person to look at.
 */
#include "KorvaErrorDatabase.h"
#include "TestOutput.h"

#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/TDateTime.h"
#include "platform/data/TQuery.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridDBColumn.h"
#include "platform/ui/TcxGridDBTableView.h"
#include "support/CupsTestQueue.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const char* const kList = "F_ProcessarContabilizacaoInconsistencia";

// A description of `length` characters, in words, ending in a mark the test looks for.
std::string LongDescription(int length, const std::string& end)
{
    std::string text;
    // Appends numbered words while the text plus the end mark plus one stays under `length`. For
    // 400 and the 16-character mark, the loop stops once the text reaches 383 characters or more.
    // The resize below then cuts the last word or pads with 'x' to exactly 384, so the result is
    // always exactly `length` long; `length` must be at least the mark's size.
    for (int i = 1; static_cast<int>(text.size()) + static_cast<int>(end.size()) + 1 < length; ++i)
        text += "parcela" + std::to_string(i) + " ";
    text.resize(static_cast<size_t>(length) - end.size(), 'x');
    return text + end;
}

// Runs a tool and returns its standard output as UTF-8. A tool that cannot start, runs past 60
// seconds or exits non-zero yields "<program failed>" instead, which no expected text contains;
// standard error is dropped.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of the PDF with its lines as laid out, runs of spaces as one.
QString PdfText(const QString& path)
{
    // -layout keeps the report's columns apart with runs of spaces, so they are folded to one
    // space for expected strings written with single spaces to match.
    return RunTool(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", path, "-"}).replace(QRegularExpression(" +"), " ");
}

}  // namespace

// The list window over inconsistencies recorded on the demo database, made as the error window
// makes it.
class InconsistencyList : public ::testing::Test {
protected:
    // Runs the recording procedure on the test connection before creating the form with no owner;
    // reset frees a form left by an earlier call through ComponentDeleter.
    void Record()
    {
        db.Exec("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;");
        list.reset(TForm::Create<TF_ProcessarContabilizacaoInconsistencia>(nullptr));
    }
    QString Cell(int row, const TcxGridDBColumn* column) const
    {
        QTableView* table = list->cxGrid1DBTableView1->TableView();
        // Reads the display text straight from the Qt model behind the grid, using the column's
        // own Index, so rows are counted in the order the model holds them.
        return table->model()->index(row, column->Index()).data().toString();
    }
    // Lays the report out as printing would and writes it as PDF.
    QString ExportPdf(const QString& name)
    {
        const QString path = OutputPath(name);
        ReportOutput::ExportPdf(list->Relatorio->Layout(), path);
        return path;
    }

    // Declared before list so that, with members destroyed in reverse order, the form is freed
    // while the connection and temporary folder still exist.
    KorvaErrorDatabase db;
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia, ComponentDeleter> list;
};

TEST_F(InconsistencyList, TheGridShowsItsColumnsWithCentredHeadersAndCountsTheRows)
{
    // The recursive generator yields X from 1 to 1234: 1234 rows with keys 5001 to 6234 and
    // documents DOC1 to DOC1234, a count that needs a thousands separator.
    db.Exec("INSERT INTO KORVA_FIS.INCONSISTENCIA_PENDENTE"
            " SELECT 1, TO_DATE('14/12/2024', 'DD/MM/YYYY'), 5000 + X, 'NF-e entrada', 'DOC' || X, 'Conta não informada'"
            "   FROM (WITH RECURSIVE C(X) AS (SELECT 1 FROM DUAL UNION ALL SELECT X + 1 FROM C WHERE X < 1234)"
            "         SELECT X FROM C)");
    Record();
    list->Show();
    TcxGridDBTableView& view = *list->cxGrid1DBTableView1;
    ASSERT_EQ(view.ColumnCount(), 6);
    const struct {
        const char* field;
        const char* caption;
        int width;
    } expected[] = {{"CODIGO_EMPRESA", "Empresa", 76}, {"DATA", "Data", 74},         {"CHAVE", "Chave", 69},
                    {"ESPECIE", "Espécie", 126},      {"DOCUMENTO", "Documento", 146}, {"DESCRICAO", "Descrição", 0}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(expected[i].field);
        EXPECT_EQ(view.Columns(i)->FieldName(), expected[i].field);
        EXPECT_EQ(view.Columns(i)->Caption(), expected[i].caption);
        EXPECT_EQ(view.Columns(i)->HeaderAlignmentHorz(), TAlignment::taCenter);
        // A width of 0 marks the description, whose width depends on the window and is checked
        // below.
        if (expected[i].width > 0) {
            EXPECT_EQ(view.TableView()->columnWidth(i), expected[i].width);
        }
    }
    // The description takes the rest of the width, also when the window grows.
    QTableView* table = view.TableView();
    const int rest = table->viewport()->width() - table->horizontalHeader()->sectionPosition(5);
    EXPECT_EQ(table->columnWidth(5), rest);
    list->SetClientWidth(1200);
    EXPECT_GT(table->columnWidth(5), rest + 300);
    // The company column's footer holds the row count with a dot as thousands separator, so 1234
    // rows read as 1.234.
    EXPECT_EQ(view.FooterText(list->cxGrid1DBTableView1CODIGO_EMPRESA), "Total:1.234");
    EXPECT_EQ(Cell(0, list->cxGrid1DBTableView1DATA), "14/12/2024");
    // Set to a fixed width before the screenshot, so the saved image has the same width on every
    // run.
    list->SetClientWidth(885);
    list->grab().save(OutputPath(QStringLiteral("F_ProcessarContabilizacaoInconsistencia.png")));
}

TEST_F(InconsistencyList, TheCompanyAndPeriodLinesAreTheSessionsCompanyAndTheServersDate)
{
    db.SetCompany(2);
    db.SetServerClockOffset(40);
    db.AddPending(2, "14/12/2024", 1, "NF-e entrada", "000001", "Conta não informada");
    Record();
    // Forty days are added to the local clock to match the server offset set above, so both ends
    // of the period are the server's date.
    const std::string server = DateToStr(TDateTime(Now().Val + 40));
    EXPECT_EQ(list->sPeriodoContabil, server + " a " + server);
    // Proves the offset really moved the date, so the test can tell the server's date from the
    // local one.
    EXPECT_NE(server, DateToStr(Date()));
    EXPECT_EQ(list->sEmpresaContabil, "INDúSTRIA DE CARNES PARANá S.A.");

    const QString text = PdfText(ExportPdf(QStringLiteral("inconsistencias-periodo.pdf")));
    EXPECT_TRUE(text.contains(QString::fromStdString("Período: " + server + " a " + server))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Empresa: INDúSTRIA DE CARNES PARANá S.A."))) << text.toStdString();
}

TEST_F(InconsistencyList, ADescriptionOver250CharactersIsCutInTheGridAndWholeInTheReport)
{
    const std::string description = LongDescription(400, "FIM-DA-DESCRICAO");
    db.AddPending(1, "14/12/2024", 77, "NF-e entrada", "000777", description);
    Record();
    list->Show();
    const QString shown = Cell(0, list->cxGrid1DBTableView1DESCRICAO);
    EXPECT_EQ(shown.toStdString(), description.substr(0, 250));

    // This export is read without -layout, and simplified() turns the line breaks from wrapping
    // into single spaces. The 400-character description, whose words are separated by single
    // spaces, can then be found as one string, while the grid cell above holds only its first 250
    // characters.
    const QString text = RunTool(QStringLiteral("pdftotext"),
                                 {"-enc", "UTF-8", ExportPdf(QStringLiteral("inconsistencias-descricao-longa.pdf")), "-"})
                             .simplified();
    EXPECT_TRUE(text.contains(QString::fromStdString(description))) << text.toStdString();
}

// Enough rows for a second page: every page carries the header and the footer with its number.
TEST_F(InconsistencyList, ALongListPrintsOnSeveralPagesWithHeadersAndPageNumbers)
{
    // 55 rows spread over companies 1 to 3 and nine days. Every seventh row (i = 0, 7, ..., 49,
    // eight rows) gets a 300-character description, sized so the report comes to exactly two
    // pages.
    for (int i = 0; i < 55; ++i)
        db.AddPending(1 + i % 3, "1" + std::to_string(i % 9) + "/12/2024", 1000 + i, i % 2 ? "NF-e saída" : "NF-e entrada",
                      "00" + std::to_string(4000 + i),
                      i % 7 == 0 ? LongDescription(300, "fim" + std::to_string(i)) : "Centro de custo inativo");
    Record();
    const QString path = ExportPdf(QStringLiteral("inconsistencias-duas-paginas.pdf"));
    // \b keeps a count such as 20 from matching.
    EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {path}).contains(QRegularExpression("Pages:\\s+2\\b")));
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        // -f and -l extract one page at a time, so each page is checked for its own header, footer
        // and page number.
        const QString text = RunTool(QStringLiteral("pdftotext"),
                                 {"-enc", "UTF-8", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
        EXPECT_TRUE(text.contains(QStringLiteral("Relação Inconsistências Contabilização")));
        EXPECT_TRUE(text.contains(QStringLiteral("Descrição")));
        EXPECT_TRUE(text.contains(QStringLiteral("Korva - Sistemas Corporativos - RB")));
        EXPECT_TRUE(text.contains(QStringLiteral("Pag.: %1").arg(page))) << text.toStdString();
    }
    // pdftoppm names its images with a page suffix, so images left by an earlier, longer report
    // are removed first and only this run's pages remain.
    for (const QString& old : QDir(QFileInfo(path).path()).entryList({QStringLiteral("inconsistencias-pagina-*.png")}))
        QFile::remove(QFileInfo(path).path() + QLatin1Char('/') + old);
    RunTool(QStringLiteral("pdftoppm"), {"-png", "-r", "60", path, OutputPath(QStringLiteral("inconsistencias-pagina"))});
}

TEST_F(InconsistencyList, ImprimePrintsTheReportOnTheDefaultPrinter)
{
    // A missing queue fails the test when the environment requires it and otherwise skips it.
    const CupsTestQueue queue;
    if (!queue.Missing().empty()) {
        if (CupsTestQueue::Required())
            FAIL() << "the CUPS test queue is required: " << queue.Missing();
        GTEST_SKIP() << "no CUPS test queue: " << queue.Missing();
    }
    // The millisecond clock makes the marker unique, so a job left in the queue by an earlier run
    // cannot pass.
    const std::string marker = "Marca" + std::to_string(QDateTime::currentMSecsSinceEpoch());
    db.AddPending(1, "14/12/2024", 1, "NF-e entrada", "000001", marker);
    Record();
    const std::uintmax_t before = queue.Size();
    list->B_Imprime->Click();

    const QString copy = OutputPath(QStringLiteral("inconsistencias-impressas.pdf"));
    EXPECT_TRUE(queue.EventuallyAppendsPdf(before, copy.toStdString(),
                                           [&] { return PdfText(copy).contains(QString::fromStdString(marker)); }))
        << "no job with " << marker << " reached the queue";
    EXPECT_TRUE(PdfText(copy).contains(QStringLiteral("Período:")));
}
