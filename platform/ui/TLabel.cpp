/*
 * Shows a caption as plain text with accelerator marks removed, mapping its alignment and layout
 * onto the QLabel alignment and, with AutoSize, resizing itself to the text. Caption, font,
 * word-wrap and bounds changes all end in AdjustSize, which is the one place the auto size is
 * computed.
 */
#include "platform/ui/TLabel.h"

#include <QEvent>

namespace {

// A single '&' is dropped and "&&" becomes one '&', so "Sa&ve && Exit" shows as "Save & Exit"; a
// trailing lone '&' is dropped too.
QString WithoutAccelerators(const std::string& caption)
{
    QString source = QString::fromStdString(caption);
    QString result;
    for (int i = 0; i < source.size(); ++i) {
        if (source[i] == '&') {
            if (i + 1 < source.size() && source[i + 1] == '&')
                result += '&', ++i;
            continue;
        }
        result += source[i];
    }
    return result;
}

}  // namespace

TLabel::TLabel(TWinControl* parent, std::string_view name, std::string_view caption) : QtControl(parent, name)
{
    // Plain-text format keeps captions containing angle brackets from being read as rich text.
    setTextFormat(Qt::PlainText);
    SetTransparent(true);
    // Alignment is applied before the caption so the first auto size already knows whether to keep
    // the right edge.
    ApplyAlignment();
    SetCaption(caption);
}

void TLabel::CaptionChanged()
{
    setText(WithoutAccelerators(Caption()));
    AdjustSize();
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A new font changes the text's size hint, so an auto-sized label must be resized again.
    if (event->type() == QEvent::FontChange)
        AdjustSize();
}

void TLabel::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    AdjustSize();
}

void TLabel::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    ApplyAlignment();
}

void TLabel::SetLayout(TTextLayout layout)
{
    layout_ = layout;
    ApplyAlignment();
}

void TLabel::SetWordWrap(bool wrap)
{
    setWordWrap(wrap);
    AdjustSize();
}

void TLabel::ApplyAlignment()
{
    Qt::Alignment horizontal = alignment_ == TAlignment::taRightJustify ? Qt::AlignRight
                               : alignment_ == TAlignment::taCenter     ? Qt::AlignHCenter
                                                                        : Qt::AlignLeft;
    Qt::Alignment vertical = layout_ == TTextLayout::tlCenter   ? Qt::AlignVCenter
                             : layout_ == TTextLayout::tlBottom ? Qt::AlignBottom
                                                                : Qt::AlignTop;
    setAlignment(horizontal | vertical);
}

void TLabel::SetBounds(int left, int top, int width, int height)
{
    QtControl::SetBounds(left, top, width, height);
    // An explicit resize is overridden by the caption's size while AutoSize is on; only the
    // position is kept.
    AdjustSize();
}

void TLabel::AdjustSize()
{
    // The adjusting_ flag keeps a resize triggered while the bounds are being set from running a
    // second adjustment.
    if (!autoSize_ || adjusting_)
        return;
    adjusting_ = true;
    // With word wrap the current width is kept and only the height follows the text; otherwise
    // both come from the size hint.
    QSize hint = wordWrap() ? QSize(width(), heightForWidth(width())) : sizeHint();
    int right = x() + width();
    // A right-justified label grows leftwards: left 100 and width 50 give right edge 150, so a
    // hint width of 80 moves the left edge to 70.
    int left = alignment_ == TAlignment::taRightJustify ? right - hint.width() : x();
    QtControl::SetBounds(left, y(), hint.width(), hint.height());
    adjusting_ = false;
}
