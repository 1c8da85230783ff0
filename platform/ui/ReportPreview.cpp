/*
 * Shows a laid-out report one page at a time in a window with a toolbar and a scroll area holding
 * a label with the rendered page. Navigation and zoom change current_, mode_ or zoom_ and call
 * Refresh, which updates the page counter and the enabled actions, recomputes the zoom for the fit
 * modes and, only while the window is visible, renders the page into the label. Saving and
 * printing go through replaceable chooser, print and error handlers, and every exception they
 * raise is caught and passed to the error handler. ShowAndWait runs a nested event loop that
 * closeEvent or the destructor ends.
 */
#include "platform/ui/ReportPreview.h"

#include "platform/report/ReportOutput.h"
#include "platform/report/ReportUnits.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Bounds for both a fixed zoom and a fitted one.
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
constexpr int kPageMargin = 12;  // pixels of background around the page

// A cancelled dialog, or one that returns no file, gives the empty string that SavePdf takes as a
// cancel.
QString DefaultChooser(QWidget*, const QString& suggested, const ReportPreview::Texts& texts)
{
    SaveFileRequest request;
    request.title = texts.saveCaption.toStdString();
    request.filter = texts.pdfFilter.toStdString();
    request.defaultExt = "pdf";
    request.fileName = suggested.toStdString();
    const OpenFileAnswer answer = DialogService::SaveFile(request);
    return answer.accepted && !answer.files.empty() ? QString::fromStdString(answer.files.front()) : QString();
}

// The parent window's title becomes the caption; without a parent the caption is empty.
void DefaultErrorHandler(QWidget* parent, const std::exception& error)
{
    QMessageBox::critical(parent, parent ? parent->windowTitle() : QString(), QString::fromUtf8(error.what()));
}

}  // namespace

// Refresh here sets the counter, the actions and a fitted zoom but draws nothing, since the window
// is not visible yet; showEvent draws the first page.
ReportPreview::ReportPreview(ReportDocument document, QWidget* parent, Texts texts)
    : QWidget(parent, Qt::Window),
      document_(std::move(document)),
      texts_(std::move(texts)),
      chooser_(DefaultChooser),
      printHandler_(&ReportOutput::PrintToDefaultPrinter),
      errorHandler_(DefaultErrorHandler)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(document_.Title());
    BuildUi();
    Refresh();
}

ReportPreview::~ReportPreview()
{
    // A preview deleted while ShowAndWait is running ends that loop so the call can return.
    if (waitLoop_) waitLoop_->quit();
}

QAction* ReportPreview::AddTool(QToolBar* bar, const char* name, const QString& text,
                                std::optional<QStyle::StandardPixmap> icon, const QKeySequence& key)
{
    QAction* action = bar->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    if (icon) action->setIcon(style()->standardIcon(*icon));
    // Window context makes the key work anywhere in the preview, including the scroll area, but
    // not in other windows.
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

void ReportPreview::BuildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("previewToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(bar);

    // Each action gets an object name because Refresh looks the navigation and print actions up by
    // name to enable or disable them.
    connect(AddTool(bar, "firstPageAction", texts_.firstPage, QStyle::SP_MediaSkipBackward, Qt::Key_Home),
            &QAction::triggered, this, [this] { FirstPage(); });
    connect(AddTool(bar, "priorPageAction", texts_.priorPage, QStyle::SP_ArrowBack, Qt::Key_PageUp),
            &QAction::triggered, this, [this] { PriorPage(); });
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(pageLabel_);
    connect(AddTool(bar, "nextPageAction", texts_.nextPage, QStyle::SP_ArrowForward, Qt::Key_PageDown),
            &QAction::triggered, this, [this] { NextPage(); });
    connect(AddTool(bar, "lastPageAction", texts_.lastPage, QStyle::SP_MediaSkipForward, Qt::Key_End),
            &QAction::triggered, this, [this] { LastPage(); });
    bar->addSeparator();
    connect(AddTool(bar, "fitPageAction", texts_.fitPage, std::nullopt, {}), &QAction::triggered, this,
            [this] { SetZoomMode(TZoomMode::FitPage); });
    connect(AddTool(bar, "fitWidthAction", texts_.fitWidth, std::nullopt, {}), &QAction::triggered, this,
            [this] { SetZoomMode(TZoomMode::FitWidth); });
    // Actual size switches to a fixed zoom of 1.0; the two fit actions keep the zoom following the
    // window's size.
    connect(AddTool(bar, "actualSizeAction", texts_.actualSize, std::nullopt, {}), &QAction::triggered, this,
            [this] { SetZoom(1.0); });
    bar->addSeparator();
    connect(AddTool(bar, "saveAction", texts_.save, QStyle::SP_DialogSaveButton, QKeySequence::Save),
            &QAction::triggered, this, [this] { SavePdf(); });
    connect(AddTool(bar, "printAction", texts_.print, std::nullopt, QKeySequence::Print), &QAction::triggered, this,
            [this] { Print(); });
    connect(AddTool(bar, "closeAction", texts_.close, QStyle::SP_DialogCloseButton, Qt::Key_Escape),
            &QAction::triggered, this, [this] { close(); });

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pageScrollArea"));
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignCenter);
    pageView_ = new QLabel;
    pageView_->setObjectName(QStringLiteral("pageView"));
    pageView_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(pageView_);
    layout->addWidget(scroll_, 1);
}

void ReportPreview::ShowPreview()
{
    showMaximized();
    raise();
    activateWindow();
}

// The QPointer shows whether the preview was deleted during the loop; in that case waitLoop_ no
// longer exists and must not be written.
void ReportPreview::ShowAndWait()
{
    ShowPreview();
    QEventLoop loop;
    waitLoop_ = &loop;
    const QPointer<ReportPreview> self(this);
    loop.exec();
    if (self) waitLoop_ = nullptr;
}

void ReportPreview::SetCurrentPage(int index)
{
    // E.g. with 5 pages, 7 becomes 4 and -1 becomes 0; with no pages the range collapses to 0. An
    // unchanged page skips the redraw, so Prior on page 0 does nothing.
    const int clamped = std::clamp(index, 0, std::max(0, document_.PageCount() - 1));
    if (clamped == current_) return;
    current_ = clamped;
    Refresh();
}

void ReportPreview::SetZoomMode(TZoomMode mode)
{
    mode_ = mode;
    Refresh();
}

void ReportPreview::SetZoom(double zoom)
{
    mode_ = TZoomMode::Fixed;
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    Refresh();
}

// Compares the page converted from millimetres to pixels with the viewport less the margin on each
// side. E.g. room 800×600 and a page 400×800 pixels give 2 by width and 0.75 by height, so FitPage
// takes 0.75, while FitWidth takes (800 minus the scroll bar's width) / 400.
double ReportPreview::FittedZoom() const
{
    const QSizeF paper = document_.PaperSizeMm();
    const double pageWidth = ReportUnits::MmToPixels(paper.width());
    const double pageHeight = ReportUnits::MmToPixels(paper.height());
    // maximumViewportSize leaves out the scroll bars, so the fit does not change with whether bars
    // happen to be showing.
    const QSize room = scroll_->maximumViewportSize() - QSize(2 * kPageMargin, 2 * kPageMargin);
    const double byWidth = room.width() / pageWidth;
    if (mode_ == TZoomMode::FitWidth) {
        // The page is then taller than the window: leave room for the vertical scroll bar.
        const int bar = scroll_->verticalScrollBar()->sizeHint().width();
        return std::clamp((room.width() - bar) / pageWidth, kMinZoom, kMaxZoom);
    }
    return std::clamp(std::min(byWidth, room.height() / pageHeight), kMinZoom, kMaxZoom);
}

void ReportPreview::Refresh()
{
    const int count = document_.PageCount();
    // An empty document reads as page 0 of 0; otherwise the page number shown is counted from 1.
    pageLabel_->setText(texts_.pageOf.arg(count == 0 ? 0 : current_ + 1).arg(count));
    const auto enable = [this](const char* name, bool on) {
        if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) action->setEnabled(on);
    };
    enable("firstPageAction", current_ > 0);
    enable("priorPageAction", current_ > 0);
    enable("nextPageAction", current_ + 1 < count);
    enable("lastPageAction", current_ + 1 < count);
    enable("printAction", count > 0);
    // Fit modes recompute the zoom even while hidden, so Zoom() is already correct before the
    // first show.
    if (mode_ != TZoomMode::Fixed) zoom_ = FittedZoom();
    if (!isVisible()) return;  // drawn once shown, at the size it is shown at
    if (count == 0) {
        pageView_->clear();
        return;
    }
    const double ratio = devicePixelRatioF();
    // Rendering at zoom × report pixels per inch × device pixel ratio, with that ratio set on the
    // image, keeps the page sharp on high-density screens while it is laid out at its logical
    // size.
    QImage image = document_.RenderPage(current_, zoom_ * ReportUnits::kReportPixelsPerInch * ratio);
    image.setDevicePixelRatio(ratio);
    pageView_->setPixmap(QPixmap::fromImage(image));
    // The label's fixed size, the logical page plus the margin on each side, is what the scroll
    // area scrolls over when it exceeds the viewport.
    pageView_->setFixedSize(image.size() / ratio + QSize(2 * kPageMargin, 2 * kPageMargin));
}

bool ReportPreview::SavePdf()
{
    try {
        // The chooser runs inside the try as well, so its failures also reach the error handler.
        QString path = chooser_(this, SuggestedPdfPath(), texts_);
        if (path.isEmpty()) return false;
        // A name without a suffix, e.g. "sales", becomes "sales.pdf"; a name with any other suffix
        // is kept as typed.
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
        ReportOutput::ExportPdf(document_, path);
        return true;
    } catch (const std::exception& error) {
        ReportError(error);
        return false;
    }
}

void ReportPreview::Print()
{
    try {
        printHandler_(document_);
    } catch (const std::exception& error) {
        ReportError(error);
    }
}

QString ReportPreview::SuggestedPdfPath() const
{
    QString name = document_.Title().trimmed();
    for (const QChar bad : QStringLiteral("/\\:*?\"<>|")) name.replace(bad, QLatin1Char('_'));
    if (name.isEmpty()) name = QStringLiteral("relatorio");
    // Falls back to the home folder when Qt reports no documents folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void ReportPreview::ReportError(const std::exception& error)
{
    try {
        errorHandler_(this, error);
    } catch (...) {
        // The handler is the last resort; nothing may cross the event loop from here.
    }
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A fixed zoom does not depend on the window's size, so only the fit modes redraw on resize.
    if (mode_ != TZoomMode::Fixed) Refresh();
}

void ReportPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Refresh skips drawing while hidden, so the first rendering happens here, at the size the
    // window is shown at.
    Refresh();
}

void ReportPreview::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Ends the loop of a running ShowAndWait so that the call returns.
    if (waitLoop_) waitLoop_->quit();
}
