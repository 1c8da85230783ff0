/*
 * Exercises the report preview window against a fixed two-page document. ShownPreview replaces the
 * preview's error handler, save-file chooser and print handler with lambdas that record into its
 * own fields, then shows the window and processes events. Each test triggers QActions found by
 * object name and reads the outcome from those fields, from the page label or from the pixmap of
 * the page view. The window also writes screenshots of its zoom states as output files.
 */
#include "platform/core/Exceptions.h"
#include "platform/report/ReportFixtures.h"
#include "platform/ui/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace reportfixtures;

namespace {

// Sixty rows lay out as two pages, as the "Página 1 de 2" label confirms. The fixed print time
// makes the layout repeatable, and the title becomes both the window title and the suggested PDF
// name.
ReportDocument TwoPages()
{
    ReportTableSource rows = InconsistencyRows(60);
    auto report = InconsistencyReport(&rows);
    report->SetTitle(QStringLiteral("Visualização"));
    return report->Layout({FixedPrintTime()});
}

// A preview shown as the user sees it, with every dialog and printer replaced.
struct ShownPreview {
    // Default member initializers run in declaration order before the constructor body, so every
    // field the handlers capture exists before they are installed.
    std::unique_ptr<ReportPreview> preview = std::make_unique<ReportPreview>(TwoPages());
    QStringList errors;
    // Empty by default, which the chooser returns and the preview treats as a cancelled save.
    QString chosenPath;
    int printed = 0;

    ShownPreview()
    {
        preview->SetErrorHandler([this](QWidget*, const std::exception& e) { errors.append(QString::fromUtf8(e.what())); });
        preview->SetSaveFileChooser([this](QWidget*, const QString&, const ReportPreviewTexts&) { return chosenPath; });
        preview->SetPrintHandler([this](const ReportDocument& d) { printed += d.PageCount(); });
        // Processing events lets the window maximise and lay out before the tests measure the
        // viewport.
        preview->ShowPreview();
        QApplication::processEvents();
    }
    void Trigger(const char* action) { preview->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }
    bool Enabled(const char* action) { return preview->findChild<QAction*>(QString::fromLatin1(action))->isEnabled(); }
    QString PageLabel() { return preview->findChild<QLabel*>(QStringLiteral("pageLabel"))->text(); }
};

}  // namespace

TEST(ReportPreview, OpensMaximisedWithTheWholePageFitted)
{
    ShownPreview shown;
    ReportPreview& preview = *shown.preview;
    EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Visualização"));
    EXPECT_EQ(preview.ZoomMode(), ReportPreview::TZoomMode::FitPage);
    const QSize viewport = preview.findChild<QScrollArea*>(QStringLiteral("pageScrollArea"))->viewport()->size();
    const QSize page = preview.findChild<QLabel*>(QStringLiteral("pageView"))->pixmap().deviceIndependentSize().toSize();
    EXPECT_LE(page.width(), viewport.width());
    EXPECT_LE(page.height(), viewport.height());
    // The fitted page must fill more than 80% of the viewport height, and its height-to-width
    // ratio must be 297/210, the portrait A4 proportion.
    EXPECT_GT(page.height(), viewport.height() * 8 / 10) << "the page fills the window's height";
    EXPECT_NEAR(double(page.height()) / page.width(), 297.0 / 210.0, 0.01);
    preview.grab().save(OutputPath(QStringLiteral("preview-fitted.png")));

    shown.Trigger("fitWidthAction");
    const QSize wide = preview.findChild<QLabel*>(QStringLiteral("pageView"))->pixmap().deviceIndependentSize().toSize();
    // Fit-to-width makes the page wider than 80% of the viewport and taller than it, so the page
    // has to scroll.
    EXPECT_GT(wide.width(), viewport.width() * 8 / 10);
    EXPECT_GT(wide.height(), viewport.height());
    shown.Trigger("actualSizeAction");
    EXPECT_EQ(preview.Zoom(), 1.0);
    EXPECT_EQ(preview.findChild<QLabel*>(QStringLiteral("pageView"))->pixmap().deviceIndependentSize().toSize(),
              QSize(794, 1123));  // A4 at 96 dpi
    preview.grab().save(OutputPath(QStringLiteral("preview-actual-size.png")));
}

TEST(ReportPreview, PagesBackAndForth)
{
    ShownPreview shown;
    ReportPreview& preview = *shown.preview;
    // CurrentPage is zero-based while the label counts from 1, and the back actions are disabled
    // on the first page.
    EXPECT_EQ(shown.PageLabel(), QStringLiteral("Página 1 de 2"));
    EXPECT_FALSE(shown.Enabled("priorPageAction"));
    EXPECT_FALSE(shown.Enabled("firstPageAction"));
    shown.Trigger("nextPageAction");
    EXPECT_EQ(preview.CurrentPage(), 1);
    EXPECT_EQ(shown.PageLabel(), QStringLiteral("Página 2 de 2"));
    EXPECT_FALSE(shown.Enabled("nextPageAction"));
    EXPECT_FALSE(shown.Enabled("lastPageAction"));
    preview.NextPage();  // past the end: stays
    EXPECT_EQ(preview.CurrentPage(), 1);
    shown.Trigger("priorPageAction");
    EXPECT_EQ(preview.CurrentPage(), 0);
    shown.Trigger("lastPageAction");
    EXPECT_EQ(preview.CurrentPage(), 1);
    shown.Trigger("firstPageAction");
    EXPECT_EQ(preview.CurrentPage(), 0);
}

TEST(ReportPreview, SavesPdfThroughTheChooser)
{
    ShownPreview shown;
    EXPECT_TRUE(shown.preview->SuggestedPdfPath().endsWith(QStringLiteral("/Visualização.pdf")));

    // The old file is removed first, so its presence afterwards proves this save wrote it; the
    // chosen base has no suffix, so ".pdf" must be appended.
    const QString base = OutputPath(QStringLiteral("saved-from-preview"));
    QFile::remove(base + QStringLiteral(".pdf"));
    shown.chosenPath = base;
    shown.Trigger("saveAction");
    EXPECT_TRUE(shown.errors.isEmpty());
    ASSERT_TRUE(QFile::exists(base + QStringLiteral(".pdf"))) << "the suffix is added";
    EXPECT_TRUE(PdfText(base + QStringLiteral(".pdf"), 2).contains(QStringLiteral("DOC00060")));

    shown.chosenPath.clear();  // cancelled
    // A cancelled save returns false and reports no error.
    EXPECT_FALSE(shown.preview->SavePdf());
    EXPECT_TRUE(shown.errors.isEmpty());

    // A folder that does not exist makes the save fail, and the single reported error must name
    // the chosen path.
    shown.chosenPath = QStringLiteral("/nonexistent-folder/x.pdf");
    shown.Trigger("saveAction");
    ASSERT_EQ(shown.errors.size(), 1);
    EXPECT_TRUE(shown.errors[0].contains(QStringLiteral("/nonexistent-folder/x.pdf")));
}

TEST(ReportPreview, PrintsTheDocumentItShows)
{
    ShownPreview shown;
    shown.Trigger("printAction");
    EXPECT_EQ(shown.printed, 2);
    // An exception thrown by the print handler reaches the error handler with its message
    // unchanged.
    shown.preview->SetPrintHandler([](const ReportDocument&) { throw EPrinter("There is no default printer currently selected"); });
    shown.Trigger("printAction");
    EXPECT_EQ(shown.errors, QStringList{"There is no default printer currently selected"});
}

TEST(ReportPreview, ShowAndWaitReturnsOnceClosed)
{
    ReportPreview preview(TwoPages());
    bool closedFromInside = false;
    // The timer fires inside ShowAndWait's wait, so the window is still visible then, and the
    // close action is what ends the wait.
    QTimer::singleShot(50, &preview, [&] {
        closedFromInside = preview.isVisible();
        preview.findChild<QAction*>(QStringLiteral("closeAction"))->trigger();
    });
    preview.ShowAndWait();
    EXPECT_TRUE(closedFromInside);
    EXPECT_FALSE(preview.isVisible());
}

TEST(ReportPreview, DocumentWithoutPages)
{
    // With no pages the label reads 0 of 0, printing is disabled and NextPage stays at 0.
    ReportPreview preview{ReportDocument()};
    preview.ShowPreview();
    QApplication::processEvents();
    EXPECT_EQ(preview.findChild<QLabel*>(QStringLiteral("pageLabel"))->text(), QStringLiteral("Página 0 de 0"));
    EXPECT_FALSE(preview.findChild<QAction*>(QStringLiteral("printAction"))->isEnabled());
    preview.NextPage();
    EXPECT_EQ(preview.CurrentPage(), 0);
}
