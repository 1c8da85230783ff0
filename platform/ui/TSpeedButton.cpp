#include "platform/ui/TSpeedButton.h"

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
    if (!glyph.isNull())
        setIconSize(glyph.size());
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

void TSpeedButton::ApplyStyle()
{
    bool hasText = !Caption().empty();
    if (glyph_.isNull())
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    else if (!hasText)
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    else if (layout_ == TButtonLayout::blGlyphTop || layout_ == TButtonLayout::blGlyphBottom)
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    else
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}
