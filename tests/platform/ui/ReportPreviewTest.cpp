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

ReportDocument twoPages()
{
    ReportTableSource rows = inconsistencyRows(60);
    auto report = inconsistencyReport(&rows);
    report->setTitle(QStringLiteral("Visualização"));
    return report->layout({fixedPrintTime()});
}

// A preview shown as the user sees it, with every dialog and printer replaced.
struct ShownPreview {
    std::unique_ptr<ReportPreview> preview = std::make_unique<ReportPreview>(twoPages());
    QStringList errors;
    QString chosenPath;
    int printed = 0;

    ShownPreview()
    {
        preview->setErrorHandler([this](QWidget*, const std::exception& e) { errors.append(QString::fromUtf8(e.what())); });
        preview->setSaveFileChooser([this](QWidget*, const QString&, const ReportPreviewTexts&) { return chosenPath; });
        preview->setPrintHandler([this](const ReportDocument& d) { printed += d.pageCount(); });
        preview->showPreview();
        QApplication::processEvents();
    }
    void trigger(const char* action) { preview->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }
    bool enabled(const char* action) { return preview->findChild<QAction*>(QString::fromLatin1(action))->isEnabled(); }
    QString pageLabel() { return preview->findChild<QLabel*>(QStringLiteral("pageLabel"))->text(); }
};

}  // namespace

TEST(ReportPreview, OpensMaximisedWithTheWholePageFitted)
{
    ShownPreview shown;
    ReportPreview& preview = *shown.preview;
    EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Visualização"));
    EXPECT_EQ(preview.zoomMode(), ReportPreview::ZoomMode::FitPage);
    const QSize viewport = preview.findChild<QScrollArea*>(QStringLiteral("pageScrollArea"))->viewport()->size();
    const QSize page = preview.findChild<QLabel*>(QStringLiteral("pageView"))->pixmap().deviceIndependentSize().toSize();
    EXPECT_LE(page.width(), viewport.width());
    EXPECT_LE(page.height(), viewport.height());
    EXPECT_GT(page.height(), viewport.height() * 8 / 10) << "the page fills the window's height";
    EXPECT_NEAR(double(page.height()) / page.width(), 297.0 / 210.0, 0.01);
    preview.grab().save(outputPath(QStringLiteral("preview-fitted.png")));

    shown.trigger("fitWidthAction");
    const QSize wide = preview.findChild<QLabel*>(QStringLiteral("pageView"))->pixmap().deviceIndependentSize().toSize();
    EXPECT_GT(wide.width(), viewport.width() * 8 / 10);
    EXPECT_GT(wide.height(), viewport.height());
    shown.trigger("actualSizeAction");
    EXPECT_EQ(preview.zoom(), 1.0);
    EXPECT_EQ(preview.findChild<QLabel*>(QStringLiteral("pageView"))->pixmap().deviceIndependentSize().toSize(),
              QSize(794, 1123));  // A4 at 96 dpi
    preview.grab().save(outputPath(QStringLiteral("preview-actual-size.png")));
}

TEST(ReportPreview, PagesBackAndForth)
{
    ShownPreview shown;
    ReportPreview& preview = *shown.preview;
    EXPECT_EQ(shown.pageLabel(), QStringLiteral("Página 1 de 2"));
    EXPECT_FALSE(shown.enabled("priorPageAction"));
    EXPECT_FALSE(shown.enabled("firstPageAction"));
    shown.trigger("nextPageAction");
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(shown.pageLabel(), QStringLiteral("Página 2 de 2"));
    EXPECT_FALSE(shown.enabled("nextPageAction"));
    EXPECT_FALSE(shown.enabled("lastPageAction"));
    preview.nextPage();  // past the end: stays
    EXPECT_EQ(preview.currentPage(), 1);
    shown.trigger("priorPageAction");
    EXPECT_EQ(preview.currentPage(), 0);
    shown.trigger("lastPageAction");
    EXPECT_EQ(preview.currentPage(), 1);
    shown.trigger("firstPageAction");
    EXPECT_EQ(preview.currentPage(), 0);
}

TEST(ReportPreview, SavesPdfThroughTheChooser)
{
    ShownPreview shown;
    EXPECT_TRUE(shown.preview->suggestedPdfPath().endsWith(QStringLiteral("/Visualização.pdf")));

    const QString base = outputPath(QStringLiteral("saved-from-preview"));
    QFile::remove(base + QStringLiteral(".pdf"));
    shown.chosenPath = base;
    shown.trigger("saveAction");
    EXPECT_TRUE(shown.errors.isEmpty());
    ASSERT_TRUE(QFile::exists(base + QStringLiteral(".pdf"))) << "the suffix is added";
    EXPECT_TRUE(pdfText(base + QStringLiteral(".pdf"), 2).contains(QStringLiteral("DOC00060")));

    shown.chosenPath.clear();  // cancelled
    EXPECT_FALSE(shown.preview->savePdf());
    EXPECT_TRUE(shown.errors.isEmpty());

    shown.chosenPath = QStringLiteral("/nonexistent-folder/x.pdf");
    shown.trigger("saveAction");
    ASSERT_EQ(shown.errors.size(), 1);
    EXPECT_TRUE(shown.errors[0].contains(QStringLiteral("/nonexistent-folder/x.pdf")));
}

TEST(ReportPreview, PrintsTheDocumentItShows)
{
    ShownPreview shown;
    shown.trigger("printAction");
    EXPECT_EQ(shown.printed, 2);
    shown.preview->setPrintHandler([](const ReportDocument&) { throw EPrinter("There is no default printer currently selected"); });
    shown.trigger("printAction");
    EXPECT_EQ(shown.errors, QStringList{"There is no default printer currently selected"});
}

TEST(ReportPreview, ShowAndWaitReturnsOnceClosed)
{
    ReportPreview preview(twoPages());
    bool closedFromInside = false;
    QTimer::singleShot(50, &preview, [&] {
        closedFromInside = preview.isVisible();
        preview.findChild<QAction*>(QStringLiteral("closeAction"))->trigger();
    });
    preview.showAndWait();
    EXPECT_TRUE(closedFromInside);
    EXPECT_FALSE(preview.isVisible());
}

TEST(ReportPreview, DocumentWithoutPages)
{
    ReportPreview preview{ReportDocument()};
    preview.showPreview();
    QApplication::processEvents();
    EXPECT_EQ(preview.findChild<QLabel*>(QStringLiteral("pageLabel"))->text(), QStringLiteral("Página 0 de 0"));
    EXPECT_FALSE(preview.findChild<QAction*>(QStringLiteral("printAction"))->isEnabled());
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 0);
}
