#pragma once

#include "platform/report/ReportDocument.h"

#include <QKeySequence>
#include <QString>
#include <QStyle>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QAction;
class QEventLoop;
class QLabel;
class QScrollArea;
class QToolBar;

// The preview's captions, Portuguese unless the caller translates them.
struct ReportPreviewTexts {
    QString firstPage = QStringLiteral("Primeira");
    QString priorPage = QStringLiteral("Anterior");
    QString nextPage = QStringLiteral("Próxima");
    QString lastPage = QStringLiteral("Última");
    QString fitPage = QStringLiteral("Página inteira");
    QString fitWidth = QStringLiteral("Largura da página");
    QString actualSize = QStringLiteral("100%");
    QString save = QStringLiteral("Salvar");
    QString print = QStringLiteral("Imprimir");
    QString close = QStringLiteral("Fechar");
    QString pageOf = QStringLiteral("Página %1 de %2");
    QString saveCaption = QStringLiteral("Salvar como");
    QString pdfFilter = QStringLiteral("Documento PDF|*.pdf");  // as the dialog service's filters
};

// The print preview of a laid-out report: one page at a time, fitted to the window, with
// page buttons, zoom, save as PDF and print. It opens maximised. It never lays the report
// out again; it draws the document it was given.
//
// Saving asks for the file through the save-file chooser (the dialog service's save-file
// dialog unless one is set), printing goes through the print handler (the default printer
// unless one is set), and a failure of either goes to the error handler (a message box
// unless one is set): no exception leaves the window's event handlers.
class ReportPreview : public QWidget {
public:
    using Texts = ReportPreviewTexts;
    // Returns the path to write, or the empty text when the user cancels.
    using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggestedPath, const Texts& texts)>;
    using PrintHandler = std::function<void(const ReportDocument& document)>;
    using ErrorHandler = std::function<void(QWidget* parent, const std::exception& error)>;
    enum class TZoomMode { FitPage, FitWidth, Fixed };

    explicit ReportPreview(ReportDocument document, QWidget* parent = nullptr, Texts texts = Texts());
    ~ReportPreview() override;

    const ReportDocument& Document() const { return document_; }
    void SetSaveFileChooser(SaveFileChooser chooser) { chooser_ = std::move(chooser); }
    void SetPrintHandler(PrintHandler handler) { printHandler_ = std::move(handler); }
    void SetErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

    // Shows the window maximised, the page fitted to it.
    void ShowPreview();
    // Shows it and serves events until it is closed; other windows keep working meanwhile.
    void ShowAndWait();

    // From 0; always 0 for a document without pages.
    int CurrentPage() const { return current_; }
    void SetCurrentPage(int index);
    void FirstPage() { SetCurrentPage(0); }
    void PriorPage() { SetCurrentPage(current_ - 1); }
    void NextPage() { SetCurrentPage(current_ + 1); }
    void LastPage() { SetCurrentPage(document_.PageCount() - 1); }

    TZoomMode ZoomMode() const { return mode_; }
    void SetZoomMode(TZoomMode mode);
    // 1.0 draws the page at its real size on a screen of 96 dots per inch.
    double Zoom() const { return zoom_; }
    // Switches to a fixed zoom, kept between 0.1 and 8.
    void SetZoom(double zoom);

    // Asks for a file and writes the document there as PDF (".pdf" is added to a name
    // without a suffix). False when the user cancelled or the writing failed.
    bool SavePdf();
    void Print();
    // The path offered when saving: the report's title as a PDF file in the documents folder.
    QString SuggestedPdfPath() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildUi();
    QAction* AddTool(QToolBar* bar, const char* name, const QString& text, std::optional<QStyle::StandardPixmap> icon,
                     const QKeySequence& key);
    void Refresh();
    double FittedZoom() const;
    void ReportError(const std::exception& error);

    ReportDocument document_;
    Texts texts_;
    SaveFileChooser chooser_;
    PrintHandler printHandler_;
    ErrorHandler errorHandler_;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageView_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    int current_ = 0;
    TZoomMode mode_ = TZoomMode::FitPage;
    double zoom_ = 1.0;
    QEventLoop* waitLoop_ = nullptr;
};
