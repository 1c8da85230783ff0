/*
 * Tests the parsing parts of the ZPL renderer. It covers the label request built from density,
 * size in inches and index; graphic field data in hexadecimal with its shortcuts, or in Base64 and
 * zlib with a CRC; and the splitting of a ZPL stream into commands. Refusals are expected as
 * ZplError with status 400. Hex4, Base64, ReadAll and Shown build inputs and turn results into
 * comparable text.
 */
#include "services/zpl-render/GraphicData.h"
#include "services/zpl-render/LabelRequest.h"
#include "services/zpl-render/ZplError.h"
#include "services/zpl-render/ZplReader.h"

#include <QByteArray>

#include <zlib.h>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A width of 0 marks a size that Parse must refuse rather than convert.
struct SizeCase {
    const char* density;
    const char* size;
    int width;
    int height;
};

TEST(LabelRequest, DotsFromDensityAndInches)
{
    // Expected dots are density x inches x 25.4 rounded to nearest, e.g. 12 x 6 x 25.4 = 1828.8
    // gives 1829, and 6 x 1 x 25.4 = 152.4 gives 152.
    const SizeCase cases[] = {
        {"8dpmm", "2.75590551181102x1.96850393700787", 560, 400},  // the viewer's default 7 x 5 cm
        {"6dpmm", "1x1", 152, 152},
        {"12dpmm", "4x6", 1219, 1829},
        {"24dpmm", "0.5x0.25", 305, 152},
        {"8dpmm", "50x1", 0, 0},  // 127 cm: more than 15 inches, refused below
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.size);
        if (c.width == 0) {
            EXPECT_THROW(LabelRequest::Parse(c.density, c.size, "0"), ZplError);
            continue;
        }
        const LabelRequest r = LabelRequest::Parse(c.density, c.size, "0");
        EXPECT_EQ(r.WidthDots(), c.width);
        EXPECT_EQ(r.HeightDots(), c.height);
    }
    // A size of exactly 15 inches is still accepted, and the index segment comes back as a number.
    EXPECT_EQ(LabelRequest::Parse("8dpmm", "15x15", "3").index, 3);
}

TEST(LabelRequest, BadSegmentsAreRefusedWithTheirName)
{
    const struct {
        const char* density;
        const char* size;
        const char* index;
        const char* named;
    } cases[] = {
        {"7dpmm", "1x1", "0", "7dpmm"},   {"8DPMM", "1x1", "0", "8DPMM"},   {"", "1x1", "0", "density"},
        {"8dpmm", "0x1", "0", "0x1"},     {"8dpmm", "-1x2", "0", "-1x2"},   {"8dpmm", "1e2x1", "0", "1e2x1"},
        {"8dpmm", "15.01x1", "0", "15.01x1"}, {"8dpmm", "2,5x1", "0", "2,5x1"}, {"8dpmm", "2x", "0", "2x"},
        {"8dpmm", "x2", "0", "x2"},       {"8dpmm", "2..5x1", "0", "2..5x1"}, {"8dpmm", "2x1x3", "0", "2x1x3"}, {"8dpmm", "abc", "0", "abc"},
        {"8dpmm", "1x1", "-1", "-1"},     {"8dpmm", "1x1", "a", "index"},
    };
    // The message must contain the named text. This is mostly the bad segment itself, but the word
    // density for an empty density and index for a non-numeric index.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.density) + " " + c.size + " " + c.index);
        try {
            LabelRequest::Parse(c.density, c.size, c.index);
            // Reached only when Parse returns normally; any other exception type is left to gtest,
            // which reports it as a failure.
            ADD_FAILURE() << "accepted";
        } catch (const ZplError& e) {
            EXPECT_EQ(e.Status(), 400);
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

// total is the number of bytes wanted and perRow the bytes in one row. The row length decides
// where the comma, bang and colon shortcuts stop.
struct HexCase {
    const char* name;
    const char* data;
    std::size_t total;
    std::size_t perRow;
    Bytes expected;
};

class HexGraphic : public testing::TestWithParam<HexCase> {};

TEST_P(HexGraphic, Decodes)
{
    const HexCase& c = GetParam();
    EXPECT_EQ(GraphicData::Decode(c.data, c.total, c.perRow), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, HexGraphic,
    testing::Values(HexCase{"plain", "FF00a5", 3, 3, {0xFF, 0x00, 0xA5}},
                    HexCase{"blanks_and_line_ends", "F F\r\n0\t0", 2, 1, {0xFF, 0x00}},
                    HexCase{"upper_counts", "IFJ0", 4, 2, {0xFF, 0xF0, 0x00, 0x00}},  // I = 3, J = 4
                    HexCase{"lower_counts_add_up", "gHF", 11, 11, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                    HexCase{"comma_fills_the_row_with_zeros", "F,FF", 4, 2, {0xF0, 0x00, 0xFF, 0x00}},
                    HexCase{"bang_fills_the_row_with_ones", "0!", 4, 2, {0x0F, 0xFF, 0x00, 0x00}},
                    HexCase{"colon_repeats_the_row_above", "A5C3::", 6, 2, {0xA5, 0xC3, 0xA5, 0xC3, 0xA5, 0xC3}},
                    HexCase{"colon_on_the_first_row_is_blank", ":FF", 2, 1, {0x00, 0xFF}},
                    HexCase{"comma_at_a_row_start_blanks_it", "FF,AA", 3, 1, {0xFF, 0x00, 0xAA}},
                    HexCase{"short_data_leaves_blank_rows", "FF", 3, 1, {0xFF, 0x00, 0x00}},
                    HexCase{"data_past_the_end_is_ignored", "FFFFFF", 1, 1, {0xFF}},
                    HexCase{"count_capped_at_the_end", "zF", 2, 2, {0xFF, 0xFF}},
                    HexCase{"total_ending_inside_a_row", "FFFFFF", 3, 2, {0xFF, 0xFF, 0xFF}}),
    [](const testing::TestParamInfo<HexCase>& info) { return info.param.name; });

TEST(GraphicData, Crc16IsXmodem)
{
    // 0x31C3 is the standard CRC-16/XMODEM check value of the ASCII digits 1 to 9.
    EXPECT_EQ(GraphicData::Crc16("123456789"), 0x31C3);
    EXPECT_EQ(GraphicData::Crc16(""), 0);
}

std::string Hex4(std::uint16_t v)
{
    // Four uppercase hex digits plus the terminating null, so 0x31C3 becomes "31C3".
    char text[5];
    std::snprintf(text, sizeof text, "%04X", v);
    return text;
}

std::string Base64(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())).toBase64().toStdString();
}

TEST(GraphicData, Base64AndZlibEncodingsWithTheirCrc)
{
    const Bytes picture{0xFF, 0x81, 0x81, 0xFF, 0x3C, 0x00};
    const std::string b64 = Base64(picture);
    // The encoded form is :B64:, the Base64 text, a colon, and the four-hex-digit CRC of that
    // text.
    EXPECT_EQ(GraphicData::Decode(":B64:" + b64 + ":" + Hex4(GraphicData::Crc16(b64)), 6, 2), picture);

    // 128 bytes is well above what zlib needs for six input bytes; compress2 writes the real
    // length back into size, and the resize keeps it.
    Bytes compressed(128);
    uLongf size = compressed.size();
    ASSERT_EQ(compress2(compressed.data(), &size, picture.data(), picture.size(), 9), Z_OK);
    compressed.resize(size);
    const std::string z64 = Base64(compressed);
    // Line breaks inside the Base64 text are allowed; the CRC is over the text without them.
    const std::string broken = z64.substr(0, 4) + "\r\n" + z64.substr(4);
    EXPECT_EQ(GraphicData::Decode(":Z64:" + broken + ":" + Hex4(GraphicData::Crc16(z64)), 6, 2), picture);
    // More room than data: the rest is blank.
    Bytes padded = picture;
    padded.resize(8, 0);
    EXPECT_EQ(GraphicData::Decode(":Z64:" + z64 + ":" + Hex4(GraphicData::Crc16(z64)), 8, 2), padded);
    // Without a CRC the data is taken as it is.
    EXPECT_EQ(GraphicData::Decode(":B64:" + b64, 6, 2), picture);
}

TEST(GraphicData, BrokenDataIsRefused)
{
    const std::string b64 = Base64(Bytes{1, 2, 3});
    const std::string crc = Hex4(GraphicData::Crc16(b64));
    const std::string wrong = Hex4(static_cast<std::uint16_t>(GraphicData::Crc16(b64) ^ 1));
    // Each case must fail: a CRC one bit off, a CRC of two digits, a character outside Base64,
    // Base64 that is not zlib data under :Z64:, and hex data holding characters that are neither
    // digits nor known shortcuts.
    const std::string cases[] = {
        ":B64:" + b64 + ":" + wrong,
        ":B64:" + b64 + ":12",
        ":B64:AB*C:" + Hex4(GraphicData::Crc16("AB*C")),
        ":Z64:" + b64 + ":" + crc,  // not zlib data
        "FF@0",
        "FF^0",
    };
    for (const std::string& data : cases) {
        SCOPED_TRACE(data);
        try {
            GraphicData::Decode(data, 3, 3);
            ADD_FAILURE() << "accepted";
        } catch (const ZplError& e) {
            EXPECT_EQ(e.Status(), 400);
        }
    }
}

std::vector<ZplCommand> ReadAll(std::string_view zpl)
{
    ZplReader reader(zpl);
    std::vector<ZplCommand> out;
    while (auto c = reader.Next()) out.push_back(*c);
    return out;
}

std::string Shown(const std::vector<ZplCommand>& commands)
{
    std::string out;
    // Shows each command as prefix, code and parameters in brackets, e.g. ^FO[10,20], so a whole
    // stream compares as one string.
    for (const ZplCommand& c : commands) out += std::string(1, c.prefix) + c.code + "[" + c.params + "]";
    return out;
}

TEST(ZplReader, SplitsCommands)
{
    // Text before the first command is skipped and codes come out in upper case, with ^a read as
    // ^A and @R as its parameters. Line breaks are dropped inside ~DG data and after parameters. A
    // ~ inside ^FD data stays in it, while ~DG after ^GFA data starts a new command. A ^GFB with
    // all four commas takes its count of raw bytes even when they are ^ or ~.
    const struct {
        std::string zpl;
        std::string expected;
    } cases[] = {
        {"junk ^XA ^FO10,20^FDHello, ~world^FS^XZ", "^XA[ ]^FO[10,20]^FD[Hello, ~world]^FS[]^XZ[]"},
        {"^A0N,50,50^a@R,1^CF0,50", "^A[0N,50,50]^A[@R,1]^CF[0,50]"},
        {"^fo1,2\r\n^fs", "^FO[1,2]^FS[]"},
        {"~DGR:X.GRF,2,1,FF\r\n00^XA", "~DG[R:X.GRF,2,1,FF00]^XA[]"},
        {"^GFB,3,3,1,^~\n^FS", std::string("^GF[B,3,3,1,^~\n]^FS[]")},
        {"^GFA,2,2,1,FF00~DG", "^GF[A,2,2,1,FF00]~DG[]"},
        // A binary field without its four commas has no byte count: it ends as any command.
        {"^GFB,3^FS", "^GF[B,3]^FS[]"},
        {"^GFB^FS", "^GF[B]^FS[]"},
        {"^X", "^X[]"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(ReadAll(c.zpl)), c.expected) << c.zpl;
}

}  // namespace
