#pragma once

#include "platform/report/ReportItem.h"

// The common part of items that print a text: labels, data texts and system data.
//
// The text is printed from the top of the box, one line under the other, aligned left,
// right or centred. Without word wrap only the text's own line ends break it, and what does
// not fit the box is cut off at its edges. With word wrap long lines break at word
// boundaries; lines below the box are cut off unless the item stretches, in which case the
// box (and with it the band) grows to hold every line.
class ReportTextItem : public ReportItem {
public:
    using ReportItem::ReportItem;

    // The item's own font; without one it prints in the report's font.
    const std::optional<ReportFont>& Font() const { return font_; }
    void SetFont(std::optional<ReportFont> font) { font_ = std::move(font); }
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment alignment) { alignment_ = alignment & Qt::AlignHorizontal_Mask; }
    // The box takes the width of the text; a right-aligned box keeps its right edge, a
    // centred one its centre. Ignored with word wrap.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    // The box moves to the band's edge given by the alignment (left, right or centre).
    bool AlignToBand() const { return alignToBand_; }
    void SetAlignToBand(bool on) { alignToBand_ = on; }
    bool WordWrap() const { return wordWrap_ || stretch_; }
    void SetWordWrap(bool on) { wordWrap_ = on; }
    // Word wrap, and the box grows downwards to hold every line.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on) { stretch_ = on; }

    ItemLayout Layout(ItemContext& context) const final;

protected:
    virtual QString Text(const ItemContext& context) const = 0;

private:
    QRectF PlacedBox(ItemContext& context, const ReportFont& font, const QStringList& lines) const;

    std::optional<ReportFont> font_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool autoSize_ = false;
    bool alignToBand_ = false;
    bool wordWrap_ = false;
    bool stretch_ = false;
};
