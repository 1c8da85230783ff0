/*
 * Renders ZPL onto a 1 x 0.5 inch label at 8 dpmm and checks the canvas dot by dot or by its count
 * of black dots. The tests cover graphic fields in hex, binary and downloaded form, and boxes with
 * label home, reverse, white and the whole label turned. They also cover text placement, encodings
 * and rotation, skipped commands, label choice by index, and the bodies that are refused. Dots
 * prints a rectangle as rows of # and . so expected shapes read as pictures.
 */
#include "services/zpl-render/ZplError.h"
#include "services/zpl-render/ZplRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A small label: 1 x 0.5 inch at 8 dpmm is 203 x 102 dots.
LabelRequest Small(int index = 0)
{
    return LabelRequest::Parse("8dpmm", "1x0.5", std::to_string(index));
}

LabelCanvas Render(const std::string& zpl, int index = 0)
{
    ZplRenderer renderer(Small(index));
    return renderer.Render(zpl);
}

// The black dots of a rectangle of the label, as rows of '#' and '.'.
std::vector<std::string> Dots(const LabelCanvas& c, int x, int y, int w, int h)
{
    std::vector<std::string> rows;
    for (int row = y; row < y + h; ++row) {
        std::string line;
        for (int col = x; col < x + w; ++col) line += c.IsBlack(col, row) ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

int BlackCount(const LabelCanvas& c)
{
    int n = 0;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) n += c.IsBlack(x, y) ? 1 : 0;
    }
    return n;
}

using Rows = std::vector<std::string>;

TEST(ZplRenderer, GraphicFieldAtItsOrigin)
{
    // ^GFA,2,2,1 is two rows of one byte: 80 sets the first dot and C0 the first two, both placed
    // from 10,5.
    const LabelCanvas c = Render("^XA^FO10,5^GFA,2,2,1,80C0^FS^XZ");
    EXPECT_EQ(c.Width(), 203);
    EXPECT_EQ(c.Height(), 102);
    EXPECT_EQ(Dots(c, 9, 4, 4, 4), (Rows{"....", ".#..", ".##.", "...."}));
    EXPECT_EQ(BlackCount(c), 3);
}

TEST(ZplRenderer, StoredGrfWrappedTheWayTheViewerWrapsIt)
{
    // "~DGR:" becomes "^GFA,", so the graphic's name stands where the binary count would.
    const std::string grf = "~DGR:SAMPLE.GRF,00004,002,\r\nFFFF\r\n8001\r\n";
    std::string zpl = "^XA ^FO0,0" + grf + "^FS^XZ";
    // 00004,002 means 4 bytes at 2 per row: FFFF is 16 black dots, and 8001 sets only the first
    // and last.
    zpl.replace(zpl.find("~DGR:"), 5, "^GFA,");
    const LabelCanvas c = Render(zpl);
    EXPECT_EQ(Dots(c, 0, 0, 17, 3), (Rows{"################.", "#..............#.", "................."}));
}

TEST(ZplRenderer, DownloadedGraphicsRecalledAndMagnified)
{
    // LOGO is C0 (two dots) over 80 (one dot). ^XG with 2,2 doubles it both ways into the 12 dots
    // at 4,2, and the plain recall at 20,2 adds 3, making 12 + 3.
    const LabelCanvas c = Render("~DGR:LOGO.GRF,2,1,C080^XA^FO4,2^XGR:LOGO.GRF,2,2^FS^FO20,2^XGLOGO^FS^FO30,0^XGE:LOGO.GRF^FS^XZ");
    EXPECT_EQ(Dots(c, 4, 2, 5, 4), (Rows{"####.", "####.", "##...", "##..."}));
    EXPECT_EQ(Dots(c, 20, 2, 3, 2), (Rows{"##.", "#.."}));  // the name without device and extension
    EXPECT_EQ(BlackCount(c), 12 + 3);                        // nothing stored on E:
}

TEST(ZplRenderer, BoxesHomeAndReverse)
{
    // ^LH2,1 shifts every later origin, so the field at 0,0 lands at 2,1 and the one at 10,0 at
    // 12,1.
    const LabelCanvas c = Render("^XA^LH2,1^FO0,0^GB5,4,1^FS^FO10,0^GB3,3,2^FS^FO20,0^GB4,2,2^FS^FO21,0^FR^GB2,2,2^FS^XZ");
    EXPECT_EQ(Dots(c, 2, 1, 5, 4), (Rows{"#####", "#...#", "#...#", "#####"}));
    EXPECT_EQ(Dots(c, 12, 1, 3, 3), (Rows{"###", "###", "###"}));  // as thick as it is small: filled
    EXPECT_EQ(Dots(c, 22, 1, 4, 2), (Rows{"#..#", "#..#"}));      // the reversed box turned its part white
}

TEST(ZplRenderer, WhiteBoxesAndTheWholeLabelTurned)
{
    // The 4 x 2 box at 0,0 loses its middle two columns to the white box at 1,0; after the turn it
    // spans x 199..202 and y 100..101 of the 203 x 102 label.
    const LabelCanvas c = Render("^XA^POI^FO0,0^GB4,2,2^FS^FO1,0^GB2,2,2,W^FS^XZ");
    // Upside down: the box now ends at the label's bottom-right corner.
    EXPECT_EQ(Dots(c, 199, 100, 4, 2), (Rows{"#..#", "#..#"}));
    EXPECT_EQ(BlackCount(c), 4);
}

TEST(ZplRenderer, TextLiesWhereItsFieldIs)
{
    const LabelCanvas c = Render("^XA^CF0,40^FO20,30^FDHI^FS^XZ");
    // 1 << 30 starts above any coordinate and -1 below any, so maxX stays -1 when nothing is
    // black.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (!c.IsBlack(x, y)) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    ASSERT_GE(maxX, 0) << "no text drawn";
    EXPECT_GE(minX, 20);
    EXPECT_GE(minY, 30);
    EXPECT_LE(maxY, 30 + 40);
    EXPECT_GT(maxY - minY, 20);  // capitals of a 40-dot font
    // Two capitals of a 40-dot font are expected to fit within 80 dots of the field origin.
    EXPECT_LT(maxX, 20 + 80);
}

TEST(ZplRenderer, TextEncodingsAndRotation)
{
    // The same word, written plainly, with ^FH hex escapes under the default underscore, and with
    // # chosen as the escape character, must draw the same number of dots.
    const int plain = BlackCount(Render("^XA^A0N,30,30^FO5,5^FDAB^FS^XZ"));
    EXPECT_EQ(BlackCount(Render("^XA^A0N,30,30^FO5,5^FH^FD_41_42^FS^XZ")), plain);
    EXPECT_EQ(BlackCount(Render("^XA^A0N,30,30^FO5,5^FH#^FD#41B^FS^XZ")), plain);
    // Windows-1252 by default, UTF-8 after ^CI28: the same word either way.
    const int ansi = BlackCount(Render("^XA^A0N,30,30^FO5,5^FDa\xE7\xE3o^FS^XZ"));
    EXPECT_EQ(BlackCount(Render("^XA^CI28^A0N,30,30^FO5,5^FDa\xC3\xA7\xC3\xA3o^FS^XZ")), ansi);
    // Comparing with plain aao shows the two non-ASCII letters are drawn differently from a plain
    // a.
    EXPECT_NE(ansi, BlackCount(Render("^XA^A0N,30,30^FO5,5^FDaao^FS^XZ")));
    // Turned a quarter: taller than wide.
    const LabelCanvas turned = Render("^XA^A0R,20,20^FO5,5^FDWIDE TEXT^FS^XZ");
    int maxX = 0, maxY = 0;
    for (int y = 0; y < turned.Height(); ++y) {
        for (int x = 0; x < turned.Width(); ++x) {
            if (turned.IsBlack(x, y)) {
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    // Turned text runs downward from 5,5, so its extent below the origin must exceed twice its
    // extent across.
    EXPECT_GT(maxY - 5, 2 * (maxX - 5));
}

TEST(ZplRenderer, UnknownCommandsAndBarCodesAreSkipped)
{
    // ^MMT, ^PW, ^BY, the ^BC bar code and ~JA draw nothing; only the 2 x 2 box at 0,0 adds dots.
    const LabelCanvas c = Render("^XA^MMT^PW400^BY3^FO50,50^BCN,60^FD12345^FS^FO0,0^GB2,2,2^FS~JA^XZ");
    EXPECT_EQ(BlackCount(c), 4);
}

TEST(ZplRenderer, LabelIndexAndBodiesWithoutLabels)
{
    // Two labels in one body: index 0 draws the 1-dot box, index 1 the 2 x 2 one, and index 2
    // finds none and gives 404.
    const std::string two = "^XA^FO0,0^GB1,1,1^FS^XZ^XA^FO0,0^GB2,2,2^FS^XZ";
    EXPECT_EQ(BlackCount(Render(two, 0)), 1);
    EXPECT_EQ(BlackCount(Render(two, 1)), 4);
    // A body that is empty, holds only text, or has commands without ^XA gives 400. So do graphic
    // fields with zero bytes per row, an oversized field count, an unknown C format, too few
    // parameters, or a CRC that does not match.
    const struct {
        std::string zpl;
        int index;
        int status;
    } failures[] = {
        {two, 2, 404},
        {"", 0, 400},
        {"hello", 0, 400},
        {"^FO0,0^GB1,1,1^FS", 0, 400},
        {"^XA^FO0,0^GFA,0,4,0,FF^FS^XZ", 0, 400},
        {"^XA^FO0,0^GFA,1,99999999999,1,FF^FS^XZ", 0, 400},
        {"^XA^FO0,0^GFC,2,2,1,xx^FS^XZ", 0, 400},
        {"^XA^FO0,0^GFA,2^FS^XZ", 0, 400},
        {"^XA^FO0,0^GFA,1,1,1,:B64:AAAA:0000^FS^XZ", 0, 400},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.zpl);
        try {
            Render(f.zpl, f.index);
            ADD_FAILURE() << "rendered";
        } catch (const ZplError& e) {
            EXPECT_EQ(e.Status(), f.status) << e.what();
        }
    }
    // A last label without ^XZ is printed all the same.
    EXPECT_EQ(BlackCount(Render("^XA^FO0,0^GB2,2,2^FS")), 4);
}

TEST(ZplRenderer, GraphicsOffTheLabelAreCut)
{
    // At 201,100 on a 203 x 102 label, the 16 x 2 all-black graphic keeps only columns 201 and 202
    // of rows 100 and 101: 4 dots.
    const LabelCanvas c = Render("^XA^FO201,100^GFA,4,4,2,FFFFFFFF^FS^XZ");
    EXPECT_EQ(BlackCount(c), 2 * 2);
}

TEST(ZplRenderer, BinaryGraphicField)
{
    // The binary count of 2 makes the raw ^ byte the second row of data rather than the start of a
    // command.
    const std::string zpl = std::string("^XA^FO0,0^GFB,2,2,1,") + '\xA0' + '^' + "^FS^XZ";  // 0x5E: .#.####.
    const LabelCanvas c = Render(zpl);
    EXPECT_EQ(Dots(c, 0, 0, 8, 2), (Rows{"#.#.....", ".#.####."}));
}

}  // namespace
