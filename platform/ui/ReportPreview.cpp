#include "platform/ui/ReportPreview.h"

#include "platform/report/ReportOutput.h"
#include "platform/report/ReportUnits.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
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

constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
constexpr int kPageMargin = 12;  // pixels of background around the page

QString defaultChooser(QWidget* parent, const QString& suggested, const ReportPreview::Texts& texts)
{
    return QFileDialog::getSaveFileName(parent, texts.saveCaption, suggested, texts.pdfFilter);
}

void defaultErrorHandler(QWidget* parent, const std::exception& error)
{
    QMessageBox::critical(parent, parent ? parent->windowTitle() : QString(), QString::fromUtf8(error.what()));
}

}  // namespace

ReportPreview::ReportPreview(ReportDocument document, QWidget* parent, Texts texts)
    : QWidget(parent, Qt::Window),
      document_(std::move(document)),
      texts_(std::move(texts)),
      chooser_(defaultChooser),
      printHandler_(&ReportOutput::printToDefaultPrinter),
      errorHandler_(defaultErrorHandler)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(document_.title());
    buildUi();
    refresh();
}

ReportPreview::~ReportPreview()
{
    if (waitLoop_) waitLoop_->quit();
}

QAction* ReportPreview::addTool(QToolBar* bar, const char* name, const QString& text,
                                std::optional<QStyle::StandardPixmap> icon, const QKeySequence& key)
{
    QAction* action = bar->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    if (icon) action->setIcon(style()->standardIcon(*icon));
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

void ReportPreview::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("previewToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(bar);

    connect(addTool(bar, "firstPageAction", texts_.firstPage, QStyle::SP_MediaSkipBackward, Qt::Key_Home),
            &QAction::triggered, this, [this] { firstPage(); });
    connect(addTool(bar, "priorPageAction", texts_.priorPage, QStyle::SP_ArrowBack, Qt::Key_PageUp),
            &QAction::triggered, this, [this] { priorPage(); });
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(pageLabel_);
    connect(addTool(bar, "nextPageAction", texts_.nextPage, QStyle::SP_ArrowForward, Qt::Key_PageDown),
            &QAction::triggered, this, [this] { nextPage(); });
    connect(addTool(bar, "lastPageAction", texts_.lastPage, QStyle::SP_MediaSkipForward, Qt::Key_End),
            &QAction::triggered, this, [this] { lastPage(); });
    bar->addSeparator();
    connect(addTool(bar, "fitPageAction", texts_.fitPage, std::nullopt, {}), &QAction::triggered, this,
            [this] { setZoomMode(ZoomMode::FitPage); });
    connect(addTool(bar, "fitWidthAction", texts_.fitWidth, std::nullopt, {}), &QAction::triggered, this,
            [this] { setZoomMode(ZoomMode::FitWidth); });
    connect(addTool(bar, "actualSizeAction", texts_.actualSize, std::nullopt, {}), &QAction::triggered, this,
            [this] { setZoom(1.0); });
    bar->addSeparator();
    connect(addTool(bar, "saveAction", texts_.save, QStyle::SP_DialogSaveButton, QKeySequence::Save),
            &QAction::triggered, this, [this] { savePdf(); });
    connect(addTool(bar, "printAction", texts_.print, std::nullopt, QKeySequence::Print), &QAction::triggered, this,
            [this] { print(); });
    connect(addTool(bar, "closeAction", texts_.close, QStyle::SP_DialogCloseButton, Qt::Key_Escape),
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

void ReportPreview::showPreview()
{
    showMaximized();
    raise();
    activateWindow();
}

void ReportPreview::showAndWait()
{
    showPreview();
    QEventLoop loop;
    waitLoop_ = &loop;
    const QPointer<ReportPreview> self(this);
    loop.exec();
    if (self) waitLoop_ = nullptr;
}

void ReportPreview::setCurrentPage(int index)
{
    const int clamped = std::clamp(index, 0, std::max(0, document_.pageCount() - 1));
    if (clamped == current_) return;
    current_ = clamped;
    refresh();
}

void ReportPreview::setZoomMode(ZoomMode mode)
{
    mode_ = mode;
    refresh();
}

void ReportPreview::setZoom(double zoom)
{
    mode_ = ZoomMode::Fixed;
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    refresh();
}

double ReportPreview::fittedZoom() const
{
    const QSizeF paper = document_.paperSizeMm();
    const double pageWidth = ReportUnits::mmToPixels(paper.width());
    const double pageHeight = ReportUnits::mmToPixels(paper.height());
    const QSize room = scroll_->maximumViewportSize() - QSize(2 * kPageMargin, 2 * kPageMargin);
    const double byWidth = room.width() / pageWidth;
    if (mode_ == ZoomMode::FitWidth) {
        // The page is then taller than the window: leave room for the vertical scroll bar.
        const int bar = scroll_->verticalScrollBar()->sizeHint().width();
        return std::clamp((room.width() - bar) / pageWidth, kMinZoom, kMaxZoom);
    }
    return std::clamp(std::min(byWidth, room.height() / pageHeight), kMinZoom, kMaxZoom);
}

void ReportPreview::refresh()
{
    const int count = document_.pageCount();
    pageLabel_->setText(texts_.pageOf.arg(count == 0 ? 0 : current_ + 1).arg(count));
    const auto enable = [this](const char* name, bool on) {
        if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) action->setEnabled(on);
    };
    enable("firstPageAction", current_ > 0);
    enable("priorPageAction", current_ > 0);
    enable("nextPageAction", current_ + 1 < count);
    enable("lastPageAction", current_ + 1 < count);
    enable("printAction", count > 0);
    if (mode_ != ZoomMode::Fixed) zoom_ = fittedZoom();
    if (!isVisible()) return;  // drawn once shown, at the size it is shown at
    if (count == 0) {
        pageView_->clear();
        return;
    }
    const double ratio = devicePixelRatioF();
    QImage image = document_.renderPage(current_, zoom_ * ReportUnits::kReportPixelsPerInch * ratio);
    image.setDevicePixelRatio(ratio);
    pageView_->setPixmap(QPixmap::fromImage(image));
    pageView_->setFixedSize(image.size() / ratio + QSize(2 * kPageMargin, 2 * kPageMargin));
}

bool ReportPreview::savePdf()
{
    try {
        QString path = chooser_(this, suggestedPdfPath(), texts_);
        if (path.isEmpty()) return false;
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
        ReportOutput::exportPdf(document_, path);
        return true;
    } catch (const std::exception& error) {
        reportError(error);
        return false;
    }
}

void ReportPreview::print()
{
    try {
        printHandler_(document_);
    } catch (const std::exception& error) {
        reportError(error);
    }
}

QString ReportPreview::suggestedPdfPath() const
{
    QString name = document_.title().trimmed();
    for (const QChar bad : QStringLiteral("/\\:*?\"<>|")) name.replace(bad, QLatin1Char('_'));
    if (name.isEmpty()) name = QStringLiteral("relatorio");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void ReportPreview::reportError(const std::exception& error)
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
    if (mode_ != ZoomMode::Fixed) refresh();
}

void ReportPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void ReportPreview::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (waitLoop_) waitLoop_->quit();
}
