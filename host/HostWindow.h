#pragma once

#include <QMainWindow>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QCloseEvent;
class QLabel;

// The host's main window: a menu "Módulos" with one entry per module of each plug-in and a
// "Modal" switch, and lines naming the database and the plug-ins. Closing it ends the host.
class HostWindow : public QMainWindow {
public:
    struct Module {
        std::string plugin;
        std::string exportName;
    };
    using OpenHandler = std::function<void(const Module& module, bool modal)>;

    HostWindow(const std::string& database, const std::vector<std::string>& plugins, const std::vector<Module>& modules,
               OpenHandler open);

    bool ModalChecked() const;
    // Called once the window has been asked to close.
    std::function<void()> OnClosed;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* modal_ = nullptr;
};
