/*
 * Runs the gallery window on a database file inside a temporary directory, either until the user
 * closes it or, with --screenshot, only long enough to save a PNG of the window with its popup
 * menu drawn beside it. Arguments are checked before QApplication exists, and FreeOwned runs only
 * after the form's scope has ended.
 */
#include "platform/ui/TApplication.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/gallery/GalleryForm.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The window, with its popup menu drawn beside it (a menu shows only while it is open).
QImage Screenshot(GalleryForm& form)
{
    QImage window = form.grab().toImage();
    TPopupMenu* menu = form.Menu();
    // Sizes the menu to its items, because it is grabbed without being shown.
    menu->adjustSize();
    QImage popup = menu->grab().toImage();
    // A 12-dot margin lies around the popup: a window of 800x600 and a popup of 200x300 give a
    // sheet of 1024x600, with the popup drawn at (812, 12).
    QImage sheet(window.width() + popup.width() + 24, std::max(window.height(), popup.height() + 24),
                 QImage::Format_RGB32);
    sheet.fill(QColor(0xDD, 0xDD, 0xDD));
    QPainter painter(&sheet);
    painter.drawImage(0, 0, window);
    painter.drawImage(window.width() + 12, 12, popup);
    return sheet;
}

int Usage()
{
    std::fprintf(stderr, "usage: ui-gallery [--screenshot FILE.png]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string screenshot;
    // Only "--screenshot FILE" is accepted; any other argument, or --screenshot as the last one,
    // returns 2 before any window exists.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            screenshot = argv[++i];
        else
            return Usage();
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    int result = 0;
    {
        // The database file is removed with the temporary directory when dir goes out of scope at
        // the end of main.
        auto* form = Application().CreateForm<GalleryForm>((dir.path() + "/gallery.db").toStdString());
        form->Show();
        if (screenshot.empty()) {
            result = app.exec();
        } else {
            // Five rounds of pending events let the shown form lay itself out and paint before it
            // is grabbed.
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            if (!Screenshot(*form).save(QString::fromStdString(screenshot), "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", screenshot.c_str());
                result = 1;
            }
        }
    }
    Application().FreeOwned();
    return result;
}
