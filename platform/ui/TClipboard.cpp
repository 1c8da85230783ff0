/*
 * Gives the library one clipboard object backed by the Qt application clipboard; with no
 * clipboard, reads return empty text and writes do nothing.
 */
#include "platform/ui/TClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}

std::string TClipboard::AsText() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
}

void TClipboard::SetAsText(std::string_view text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}
