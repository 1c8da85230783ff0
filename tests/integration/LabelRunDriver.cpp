// Loaded into korva-host (LD_PRELOAD) by the label integration test, it acts as the person at
// the host: it finds the label window and its parts by their object names only, prints a
// receipt note's labels on a registered printer and answers the message boxes, writing what it
// saw to the file named by KORVA_DRIVER_REPORT. KORVA_DRIVER_SCENARIO picks what it does:
//   "imprime": one run to its end, then the label window and the host are closed;
//   "sai-durante": a long run is started and the host is closed while it prints;
//   "apaga-durante": a long run is started, the database file (KORVA_DRIVER_DATABASE) is
//   deleted while it prints, and the host is closed once the run has ended.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kImpressora = "Zebra GK420t - Almoxarifado";

QWidget* TopLevel(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    return nullptr;
}

template <class T>
T* Part(QWidget* window, const char* name)
{
    return window ? window->findChild<T*>(name) : nullptr;
}

// A message box now on screen, if any.
QMessageBox* MessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

class Driver : public QObject {
public:
    Driver() : scenario_(Env("KORVA_DRIVER_SCENARIO", "imprime"))
    {
        report_.open(Env("KORVA_DRIVER_REPORT", "driver-report.txt"));
        start_ = std::chrono::steady_clock::now();
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start();
    }

private:
    static std::string Env(const char* name, const char* fallback)
    {
        const char* value = std::getenv(name);
        return value && *value ? value : fallback;
    }

    void Write(const std::string& line)
    {
        report_ << line << "\n";
        report_.flush();
    }

    // A click that runs from the event loop, so that a modal box it opens does not hold this
    // driver's own tick.
    static void Click(QAbstractButton* button)
    {
        QTimer::singleShot(0, button, [button] { button->click(); });
    }

    void Tick()
    {
        if (std::chrono::steady_clock::now() - start_ > std::chrono::seconds(90)) {
            Write("tempo esgotado no passo " + std::to_string(step_));
            timer_.stop();
            QCoreApplication::exit(3);
            return;
        }
        if (QMessageBox* box = MessageBox()) {
            Answer(*box);
            return;
        }
        Step();
    }

    void Answer(QMessageBox& box)
    {
        const std::string text = box.text().toStdString();
        if (answered_ == &box)
            return;
        answered_ = &box;
        Write("mensagem=" + text);
        const char* button = text == "Confirma a emissão de etiquetas?" ? "Yes" : "OK";
        if (auto* choice = box.findChild<QAbstractButton*>(button))
            Click(choice);
    }

    void Step();
    bool Fill(QWidget* window);

    std::string scenario_;
    std::ofstream report_;
    std::chrono::steady_clock::time_point start_;
    QTimer timer_;
    QMessageBox* answered_ = nullptr;
    int step_ = 0;
};

// Note 1001, the whole units received (quantity 0) or many labels of each, the printer.
bool Driver::Fill(QWidget* window)
{
    auto* note = Part<QLineEdit>(window, "EdNotaEntrada");
    auto* quantity = Part<QSpinBox>(window, "ed_quantidade");
    auto* printers = Part<QComboBox>(window, "DBLookupComboBox1");
    if (!note || !quantity || !printers)
        return false;
    note->setFocus();
    note->setText("1001");
    quantity->setFocus();
    quantity->setValue(scenario_ == "imprime" ? 0 : 200);
    const int index = printers->findText(kImpressora);
    if (index < 0)
        return false;
    printers->setCurrentIndex(index);
    emit printers->activated(index);
    return true;
}

void Driver::Step()
{
    QWidget* window = TopLevel("F_EtiquetaCodigoBarraSuprimentos");
    auto* status = Part<QLabel>(window, "lblStatus");
    switch (step_) {
    case 0:
        if (!window)
            return;
        window->activateWindow();
        if (QApplication::activeWindow() != window)
            return;
        if (!Fill(window)) {
            Write("partes da janela não encontradas");
            QCoreApplication::exit(4);
            return;
        }
        if (auto* supplier = Part<QLabel>(window, "lblNomeFornecedor"))
            Write("fornecedor=" + supplier->text().toStdString());
        if (auto* port = Part<QComboBox>(window, "ComboBox1"))
            Write("porta=" + port->currentText().toStdString());
        Click(Part<QAbstractButton>(window, "b_executa"));
        step_ = 1;
        return;
    case 1:
        // A short run may already be over here; a long one is still printing.
        if (!status || status->text() == "-")
            return;
        if (scenario_ != "imprime")
            Write("status=" + status->text().toStdString());
        if (scenario_ == "apaga-durante")
            std::remove(Env("KORVA_DRIVER_DATABASE", "").c_str());
        step_ = 2;
        return;
    case 2:
        if (scenario_ == "imprime" && status && status->text() != "Processamento Concluído!")
            return;
        if (scenario_ == "apaga-durante" && status && status->text() != "Processo Cancelado" &&
            status->text() != "Processamento Concluído!")
            return;
        if (status)
            Write("status=" + status->text().toStdString());
        if (scenario_ == "imprime")
            Click(Part<QAbstractButton>(window, "B_Sair"));
        step_ = 3;
        return;
    default:
        if (scenario_ == "imprime" && window)
            return;
        timer_.stop();
        Write("fim");
        if (QWidget* host = TopLevel("KorvaHost"))
            host->close();
        return;
    }
}

void StartDriver()
{
    // Owned by the application, so it goes before the host unloads anything.
    auto* driver = new Driver();
    driver->setParent(QCoreApplication::instance());
}

// Runs at the host's start, before its QApplication exists: the driver starts with it.
const bool registered = [] {
    qAddPreRoutine(&StartDriver);
    return true;
}();

}  // namespace
