/*
 * Builds the host's main window with one menu action per module. Each action calls the open
 * handler with its module and the state of the checkable Modal action, and the menu also holds a
 * quit action. A label lists the database and plug-ins, and closing the window runs OnClosed.
 */
#include "host/HostWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

HostWindow::HostWindow(const std::string& database, const std::vector<std::string>& plugins,
                       const std::vector<Module>& modules, OpenHandler open)
{
    setObjectName("KorvaHost");
    setWindowTitle("KORVA");
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8("&Módulos"));
    menu->setObjectName("MenuModulos");
    for (const Module& module : modules) {
        QAction* action = menu->addAction(QString::fromStdString(module.plugin + ": " + module.exportName));
        action->setObjectName(QString::fromStdString(module.exportName));
        // The lambda copies module and open, so each action keeps its own module after the
        // constructor's vector is gone. Modal is read when the action fires, not when it is built.
        connect(action, &QAction::triggered, this, [this, module, open] { open(module, ModalChecked()); });
    }
    if (modules.empty())
        menu->addAction(QString::fromUtf8("(nenhum módulo)"))->setEnabled(false);
    menu->addSeparator();
    modal_ = menu->addAction("Modal");
    modal_->setObjectName("Modal");
    modal_->setCheckable(true);
    menu->addSeparator();
    QAction* quit = menu->addAction("Sair");
    connect(quit, &QAction::triggered, this, &QWidget::close);
    std::string loaded;
    for (const std::string& plugin : plugins)
        loaded += (loaded.empty() ? "" : ", ") + plugin;
    auto* label = new QLabel(QString::fromUtf8("Banco de dados: ") + QString::fromStdString(database) +
                                 QString::fromUtf8("\nPlug-ins: ") + QString::fromStdString(loaded.empty() ? "nenhum" : loaded),
                             this);
    label->setObjectName("Database");
    label->setMargin(12);
    setCentralWidget(label);
    resize(520, 160);
}

bool HostWindow::ModalChecked() const
{
    return modal_->isChecked();
}

void HostWindow::closeEvent(QCloseEvent* event)
{
    // Accepting lets the window close; OnClosed may be left unset.
    event->accept();
    if (OnClosed)
        OnClosed();
}
