// The list window's print button: the listing of its grid in the print preview, titled with
// the translated "Listagem " and the window's caption, saved as PDF; the preview leaves the
// other windows working.

#include "ListagemFixture.h"

#include "framework/list-window/TestWindows.h"
#include "platform/report/ReportFixtures.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TsiLang.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace reportfixtures;

namespace {

// What a preview showed when it opened.
struct Seen {
    // Filled once, when a watch first finds the preview visible and before its step runs. The
    // document is held by value here, so a test can read its pages after the preview has closed.
    QString caption;
    bool maximised = false;
    ReportPreview::TZoomMode zoom = ReportPreview::TZoomMode::Fixed;
    ReportDocument document;
};

// Acts in each print preview that opens while it lives, as the user would: records what the
// preview shows, runs the next step given (from the event loop, so a step may open another
// preview) and closes the preview.
class PreviewWatch {
public:
    using Step = std::function<void(ReportPreview&)>;

    // The timer fires only while an event loop runs. The tests expect Click not to return until
    // its preview has closed, so the polling happens inside the loop the preview runs.
    PreviewWatch()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }

    // Steps are taken first in, first out, one for each preview in the order the previews are
    // found. A preview found when no step is left is only recorded and closed.
    void Then(Step step) { steps_.push_back(std::move(step)); }
    const std::vector<Seen>& SeenPreviews() const { return seen_; }

private:
    // Each tick walks the top-level windows and picks up every visible, unmarked print preview.
    void Look()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* preview = dynamic_cast<ReportPreview*>(widget);
            // Marked on the window itself: a later preview may be built where a closed one was.
            if (!preview || !preview->isVisible() || preview->property("watched").toBool()) continue;
            // The mark is set before anything else, so the next tick 5 ms later, which can come
            // while this preview's step is still running a nested loop, skips it.
            preview->setProperty("watched", true);
            seen_.push_back({preview->windowTitle(), preview->isMaximized(), preview->ZoomMode(), preview->Document()});
            // The step is taken off the queue now, not inside the deferred lambda. This binds it
            // to this preview even if another preview is found before the lambda runs.
            Step step = steps_.empty() ? Step() : std::move(steps_.front());
            if (!steps_.empty()) steps_.pop_front();
            // QPointer becomes null if the preview is destroyed meanwhile, so neither the step nor
            // the close touches a dead window.
            QPointer<ReportPreview> alive(preview);
            // The close comes after the step. A step that opens a second preview therefore closes
            // this one only after the nested one has returned.
            QTimer::singleShot(0, [alive, step] {
                if (alive && step) step(*alive);
                if (alive) alive->close();
            });
        }
    }

    // Destroyed with the watch, so polling stops when the test's scope ends.
    QTimer timer_;
    std::deque<Step> steps_;
    std::vector<Seen> seen_;
};

// Triggers the preview's own save action. The preview then asks for a file name through the dialog
// service, which responder_ answers with the scripted AnswerSaveFile.
void Save(ReportPreview& preview)
{
    preview.findChild<QAction*>(QStringLiteral("saveAction"))->trigger();
}

// Only visible previews count. A preview that is closed but not yet destroyed passes.
bool NoPreviewLeft()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (dynamic_cast<ReportPreview*>(widget) && widget->isVisible()) return false;
    return true;
}

}  // namespace

TEST_F(ListagemTest, ThePrintButtonPreviewsTheListAndSavesItAsPdf)
{
    auto lista = MakeForm<TF_ListaMateriais>();
    ASSERT_TRUE(ShowActive(*lista));
    // The old file is removed so that the PDF checks below read only what this run wrote. The
    // responder then scripts one accepted save with this path.
    const QString path = OutputPath(QStringLiteral("listagem-materiais.pdf"));
    QFile::remove(path);
    responder_.AnswerSaveFile({true, {path.toStdString()}, 0});
    PreviewWatch watch;
    watch.Then(Save);
    // Click returns only once the watch has closed the preview, so the checks below see the final
    // state.
    lista->B_Print->Click();

    ASSERT_EQ(watch.SeenPreviews().size(), 1u);
    const Seen& seen = watch.SeenPreviews().front();
    // The preview's caption is the report's Title, not the listing's title label.
    EXPECT_EQ(seen.caption, QStringLiteral("Visualização"));
    EXPECT_TRUE(seen.maximised);
    EXPECT_EQ(seen.zoom, ReportPreview::TZoomMode::FitPage);
    EXPECT_TRUE(NoPreviewLeft());
    EXPECT_TRUE(errors_.empty()) << errors_.front();

    ASSERT_EQ(responder_.SaveFileRequests().size(), 1u);
    const SaveFileRequest& request = responder_.SaveFileRequests().front();
    EXPECT_EQ(request.title, "Salvar como");
    EXPECT_EQ(request.filter, "Documento PDF|*.pdf");
    // The suggested name is built from the report's title plus ".pdf". The file written is the
    // scripted path.
    EXPECT_TRUE(QString::fromStdString(request.fileName).endsWith(QStringLiteral("/Visualização.pdf")));
    const QString text = Simplified(PdfLayoutText(path));
    SCOPED_TRACE(text.toStdString());
    // The layout text is simplified so that words on one line compare with single spaces between
    // them.
    for (const char* shown : {"Listagem Materiais", "Código Nome Unidade", "1001 Bandeja de isopor nº 5 (22x15 cm) UN",
                              "KORVA - Sistemas Corporativos", "Página: 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    const QImage page = PdfPageImage(path, 1);
    ASSERT_FALSE(page.isNull());
    EXPECT_LT(page.width(), page.height()) << "three columns fit the portrait page";
}

// Three prints: the default language through B_Print, language 2 through the Imprime1 menu item,
// and language 3 after a caption change. The expected titles show the translated word and the
// caption joined as they stand.
TEST_F(ListagemTest, TheTitleIsTheTranslatedListingWordAndTheCaption)
{
    auto lista = MakeForm<TF_ListaMateriais>();
    ASSERT_TRUE(ShowActive(*lista));
    PreviewWatch watch;
    lista->B_Print->Click();
    // The language is switched between clicks, so the title must be read at print time, not when
    // the form was made.
    lista->siLang_F_EntryGrid5->SetActiveLanguage(2);
    lista->Imprime1->Click();
    lista->siLang_F_EntryGrid5->SetActiveLanguage(3);
    lista->SetCaption("Materials");
    lista->B_Print->Click();
    ASSERT_EQ(watch.SeenPreviews().size(), 3u);
    const QString titles[] = {QStringLiteral("Listagem Materiais"), QStringLiteral("ListadoMateriais"),
                              QStringLiteral("ReportMaterials")};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(PageTexts(watch.SeenPreviews()[i].document, 0).contains(titles[i])) << i;
}

// A TF_EntryGrid5 with no grid set prints nothing and opens no preview.
TEST_F(ListagemTest, TheFirstGridSetIsListedAndWithoutOneNothingHappens)
{
    PreviewWatch watch;
    auto bare = MakeForm<TF_EntryGrid5>();
    bare->B_Print->Click();
    EXPECT_TRUE(watch.SeenPreviews().empty());

    auto lista = MakeForm<TF_ListaMateriais>();
    // Owned by the form, so it is freed with the form.
    auto* grid = new TDBGrid(lista.get(), "DBGrid1");
    grid->SetDataSource(lista->DS_MainTable.get());
    TColumn* column = grid->AddColumn("NOME");
    column->SetCaption("Só o nome");
    column->SetWidth(300);
    // Setting Grid before showing makes the print button list this DBGrid, with its own 300-pixel
    // "Só o nome" column, instead of the form's table view.
    lista->Grid = grid;
    ASSERT_TRUE(ShowActive(*lista));
    lista->B_Print->Click();
    ASSERT_EQ(watch.SeenPreviews().size(), 1u);
    const QStringList texts = PageTexts(watch.SeenPreviews().front().document, 0);
    EXPECT_TRUE(texts.contains(QStringLiteral("Só o nome")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Unidade"))) << "the table view is not listed";
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(ListagemTest, WhileAPreviewIsOpenTheOtherWindowsWorkAndPrintToo)
{
    auto primeira = MakeForm<TF_ListaMateriais>();
    auto segunda = MakeForm<TF_ListaMateriais>();
    segunda->SetCaption("Outra lista");
    ASSERT_TRUE(ShowActive(*primeira));
    ASSERT_TRUE(ShowActive(*segunda));
    std::vector<std::string> steps;
    PreviewWatch watch;
    // This step runs inside the first preview. The second Click blocks until the watch closes the
    // second preview, so "second preview closed" follows the second step.
    watch.Then([&](ReportPreview&) {
        steps.push_back("first preview open");
        segunda->B_Print->Click();
        steps.push_back("second preview closed");
    });
    // Taken by the second preview, because steps go to previews in the order they open.
    watch.Then([&](ReportPreview&) {
        steps.push_back(std::string("in the second preview the first list is ") +
                        (primeira->isEnabled() && !QApplication::activeModalWidget() ? "free" : "blocked"));
    });
    primeira->B_Print->Click();
    steps.push_back("first print returned");
    EXPECT_EQ(steps, (std::vector<std::string>{"first preview open", "in the second preview the first list is free",
                                               "second preview closed", "first print returned"}));
    ASSERT_EQ(watch.SeenPreviews().size(), 2u);
    // The second preview's title comes from the second window's caption.
    EXPECT_TRUE(PageTexts(watch.SeenPreviews()[1].document, 0).contains(QStringLiteral("Listagem Outra lista")));
    EXPECT_TRUE(NoPreviewLeft());
}

TEST_F(ListagemTest, AFailedSaveReachesTheErrorHandlerAndThePreviewStays)
{
    auto lista = MakeForm<TF_ListaMateriais>();
    ASSERT_TRUE(ShowActive(*lista));
    // The folder does not exist, so writing the PDF fails inside Save.
    responder_.AnswerSaveFile({true, {"/nonexistent-folder/listagem.pdf"}, 0});
    bool stillShown = false;
    PreviewWatch watch;
    watch.Then([&](ReportPreview& preview) {
        Save(preview);
        // Read right after the failed save and before the watch's deferred close, so it shows
        // whether the failure closed the preview.
        stillShown = preview.isVisible();
    });
    lista->B_Print->Click();
    EXPECT_TRUE(stillShown);
    // Exactly one error: the failure reaches the application's handler once and is recorded in
    // errors_.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_.front().find("Cannot create file \"/nonexistent-folder/listagem.pdf\""), std::string::npos)
        << errors_.front();
}
