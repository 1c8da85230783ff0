/*
 * Converts between TFont and Qt. ToQFont and ApplyTo build a QFont and a palette from the fields,
 * and FromWidget reads them back from a widget.
 */
#include "platform/ui/TFont.h"

#include <QFont>
#include <QPalette>
#include <QStringList>
#include <QWidget>

QFont TFont::ToQFont() const
{
    QFont font;
    // Family names are made at run time: Qt's font cache keeps them after a plug-in is unloaded.
    font.setFamilies({QString::fromStdString(Name), QString::fromUtf8("DejaVu Sans")});
    // Sizes of 0 or less become 8 points.
    font.setPointSize(Size > 0 ? Size : 8);
    font.setBold(Style & fsBold);
    font.setItalic(Style & fsItalic);
    font.setUnderline(Style & fsUnderline);
    font.setStrikeOut(Style & fsStrikeOut);
    return font;
}

void TFont::ApplyTo(QWidget* widget) const
{
    widget->setFont(ToQFont());
    QPalette palette = widget->palette();
    QColor color = ToQColor(Color);
    // Only the Active and Inactive colour groups are set, so disabled text keeps the palette's own
    // colour.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Active, role, color), palette.setColor(QPalette::Inactive, role, color);
    widget->setPalette(palette);
}

TFont TFont::FromWidget(const QWidget* widget)
{
    TFont result;
    QFont font = widget->font();
    // Takes the first family, the face asked for; the fallback face is dropped.
    if (!font.families().isEmpty())
        result.Name = font.families().front().toStdString();
    // A pixel-sized font reports a pointSize() of -1, which also maps to 8.
    result.Size = font.pointSize() > 0 ? font.pointSize() : 8;
    result.Style = (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                   (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0);
    result.Color = FromQColor(widget->palette().color(QPalette::WindowText));
    return result;
}
