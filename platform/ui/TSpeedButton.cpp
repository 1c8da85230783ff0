/*
 * Wraps a Qt tool button that never takes focus. Whenever the glyph, layout, caption, size or font
 * changes, it decides whether to show the glyph, the caption or both, and at what icon size. A
 * click reaches Click through RunAsEvent unless the button is being destroyed.
 */
#include "platform/ui/TSpeedButton.h"

#include <QEvent>
#include <QFontMetrics>

TSpeedButton::TSpeedButton(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    setFocusPolicy(Qt::NoFocus);
    SetBounds(0, 0, 23, 22);
    QObject::connect(this, &QToolButton::clicked, this, [this] {
        if (!Destroying())
            RunAsEvent([this] { Click(); });
    });
    ApplyStyle();
}

void TSpeedButton::SetGlyph(const QPixmap& glyph)
{
    glyph_ = glyph;
    setIcon(QIcon(glyph));
    ApplyStyle();
}

void TSpeedButton::SetLayout(TButtonLayout layout)
{
    layout_ = layout;
    ApplyStyle();
}

void TSpeedButton::CaptionChanged()
{
    setText(QString::fromStdString(Caption()));
    ApplyStyle();
}

void TSpeedButton::WidgetResized()
{
    TGraphicControl::WidgetResized();
    ApplyStyle();
}

void TSpeedButton::changeEvent(QEvent* event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ApplyStyle();
}

// The glyph shrinks to leave the caption its room; when even a small glyph would crowd the
// caption out, the caption alone is shown.
void TSpeedButton::ApplyStyle()
{
    bool hasText = !Caption().empty();
    QFontMetrics metrics(font());
    // The text is measured without its '&' characters.
    int textWidth = metrics.horizontalAdvance(text().remove('&'));
    int iconSide = glyph_.isNull() ? 0 : std::max(glyph_.width(), glyph_.height());
    Qt::ToolButtonStyle style = Qt::ToolButtonTextOnly;
    if (glyph_.isNull()) {
        style = Qt::ToolButtonTextOnly;
    } else if (!hasText) {
        style = Qt::ToolButtonIconOnly;
        // With a glyph alone, the glyph fits the smaller side less 4 pixels but is never below 8;
        // e.g. a 32-pixel glyph on a 23 by 22 button becomes 18.
        iconSide = std::min(iconSide, std::max(8, std::min(width(), height()) - 4));
    } else if (layout_ == TButtonLayout::blGlyphTop || layout_ == TButtonLayout::blGlyphBottom) {
        // With the glyph above or below, it gets the height left after one text line and 4 pixels;
        // if that is under 8, the caption shows alone.
        iconSide = std::min(iconSide, height() - metrics.height() - 4);
        style = iconSide >= 8 ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextOnly;
    } else {
        iconSide = std::min(iconSide, height() - 6);
        // With the glyph beside the caption, e.g. on a 75 by 22 button a 16-pixel glyph (capped at
        // 22 - 6) fits with text up to 47 pixels wide, since 47 + 16 + 12 = 75.
        bool fits = iconSide >= 8 && textWidth + iconSide + 12 <= width();
        style = fits ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly;
    }
    // With no glyph, the icon size is left as it was.
    if (iconSide > 0)
        setIconSize(QSize(iconSide, iconSide));
    setToolButtonStyle(style);
}
