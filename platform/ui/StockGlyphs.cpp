/*
 * Paints each stock glyph with QPainter on a transparent 16 by 16 pixmap. Draw builds each glyph
 * from a few shared shapes (a page, a lens, a cross, a plus, a tick, a box), sometimes stacking
 * one on another. All coordinates are in that 16-pixel grid, and Get scales the finished picture
 * when another size is asked for.
 */
#include "platform/ui/StockGlyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kNavy(0x0A, 0x24, 0x6A);
const QColor kGreen(0x1E, 0x8C, 0x32);
const QColor kRed(0xC8, 0x1E, 0x1E);
const QColor kPaper(0xFF, 0xFF, 0xF4);

// Each shape sets the pen it draws with, so a shape drawn on top of another does not inherit that
// shape's colours.
void Document(QPainter& p)
{
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(kPaper);
    p.drawRect(3, 1, 9, 13);
}

void Magnifier(QPainter& p, QColor lens)
{
    p.setPen(QPen(kNavy, 2));
    p.setBrush(lens);
    p.drawEllipse(2, 2, 8, 8);
    // The handle starts at the lens's lower right, (9,9), and runs to (14,14).
    p.drawLine(9, 9, 14, 14);
}

void Cross(QPainter& p, QColor color)
{
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(4, 4, 12, 12);
    p.drawLine(12, 4, 4, 12);
}

void Plus(QPainter& p, QColor color)
{
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(8, 3, 8, 13);
    p.drawLine(3, 8, 13, 8);
}

void Minus(QPainter& p, QColor color)
{
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(3, 8, 13, 8);
}

void Check(QPainter& p, QColor color)
{
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(3, 8);
    path.lineTo(6.5, 12);
    path.lineTo(13, 4);
    // The path is open, so the brush is cleared; otherwise it would fill the triangle under the
    // tick.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void Arrow(QPainter& p)
{
    p.setPen(QPen(kNavy, 2));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree: the arc starts at 30 degrees and sweeps 280,
    // which leaves an 80-degree gap on the right. The arrowhead is drawn at the arc's start, at
    // the upper right.
    p.drawArc(3, 3, 10, 10, 30 * 16, 280 * 16);
    p.setBrush(kNavy);
    p.drawPolygon(QPolygonF({QPointF(12, 1), QPointF(14.5, 6), QPointF(9, 6)}));
}

void Disk(QPainter& p)
{
    p.setPen(QPen(kNavy, 1));
    p.setBrush(QColor(0x50, 0x70, 0xB0));
    p.drawRect(2, 2, 12, 12);
    p.setBrush(Qt::white);
    p.drawRect(4, 2, 8, 5);
}

void Printer(QPainter& p)
{
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(kPaper);
    p.drawRect(4, 1, 8, 6);
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.drawRect(1, 6, 14, 6);
    p.setBrush(kPaper);
    p.drawRect(4, 10, 8, 5);
}

void Funnel(QPainter& p)
{
    p.setPen(QPen(kNavy, 1));
    p.setBrush(QColor(0xF0, 0xC8, 0x40));
    p.drawPolygon(QPolygonF({QPointF(1, 2), QPointF(15, 2), QPointF(9.5, 8), QPointF(9.5, 14), QPointF(6.5, 12),
                             QPointF(6.5, 8)}));
}

void Door(QPainter& p)
{
    p.setPen(QPen(QColor(0x70, 0x40, 0x20), 1));
    p.setBrush(QColor(0xB0, 0x70, 0x40));
    p.drawRect(2, 1, 8, 14);
    p.setPen(QPen(kRed, 2));
    p.drawLine(8, 8, 15, 8);
    p.drawLine(12, 5, 15, 8);
    p.drawLine(12, 11, 15, 8);
}

void Eye(QPainter& p)
{
    p.setPen(QPen(kNavy, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(1, 4, 14, 8);
    p.setBrush(kNavy);
    p.drawEllipse(6, 6, 4, 4);
}

void Box(QPainter& p)
{
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 13, 13);
}

void Lens(QPainter& p, bool plus)
{
    Magnifier(p, Qt::white);
    p.setPen(QPen(kNavy, 1.5));
    // Both zoom glyphs get the horizontal bar; only zoom in adds the vertical one, which makes a
    // plus inside the lens.
    p.drawLine(4, 6, 8, 6);
    if (plus)
        p.drawLine(6, 4, 6, 8);
}

void Draw(QPainter& p, TStockGlyph glyph)
{
    switch (glyph) {
    case TStockGlyph::Search: Magnifier(p, QColor(0xD8, 0xE8, 0xFF)); break;
    case TStockGlyph::New: Document(p); Plus(p, kGreen); break;
    case TStockGlyph::Edit:
        Document(p);
        p.setPen(QPen(kNavy, 2));
        p.drawLine(5, 12, 13, 4);
        break;
    case TStockGlyph::Delete: Document(p); Cross(p, kRed); break;
    case TStockGlyph::Save: Disk(p); break;
    case TStockGlyph::Print: Printer(p); break;
    case TStockGlyph::Filter: Funnel(p); break;
    case TStockGlyph::Exit: Door(p); break;
    case TStockGlyph::Ok: Check(p, kGreen); break;
    case TStockGlyph::Cancel: Cross(p, kRed); break;
    case TStockGlyph::Add: Plus(p, kGreen); break;
    case TStockGlyph::Remove: Minus(p, kRed); break;
    case TStockGlyph::View: Eye(p); break;
    // Rotate and Refresh draw the same arrow.
    case TStockGlyph::Rotate:
    case TStockGlyph::Refresh: Arrow(p); break;
    case TStockGlyph::ZoomIn: Lens(p, true); break;
    case TStockGlyph::ZoomOut: Lens(p, false); break;
    case TStockGlyph::SelectAll: Box(p); Check(p, kGreen); break;
    case TStockGlyph::SelectNone: Box(p); break;
    case TStockGlyph::Invert:
        Box(p);
        // Fills the left part inside the box border, from x 2 to 7.
        p.fillRect(2, 2, 6, 12, QColor(0x90, 0xA8, 0xD8));
        break;
    }
}

}  // namespace

QPixmap StockGlyphs::Get(TStockGlyph glyph, int size)
{
    QPixmap pixmap(16, 16);
    // Anything the shapes leave unpainted stays transparent.
    pixmap.fill(Qt::transparent);
    {
        // The painter lives in its own block, so it has finished with the pixmap before the pixmap
        // is scaled or returned.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        Draw(painter, glyph);
    }
    // Scaling comes after drawing, so every other size is a smoothed copy of the 16-pixel picture;
    // the source is square, so the result is size by size.
    if (size != 16)
        return pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}
