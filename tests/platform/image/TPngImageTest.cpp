#include "platform/core/Exceptions.h"
#include "platform/image/TPngImage.h"

#include <QBuffer>
#include <QImage>

#include <zlib.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

Bytes EncodeWithQt(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return Bytes(data.begin(), data.end());
}

// A label-like picture: a black frame and a diagonal on white, with a grey and a red dot.
QImage LabelPicture(QImage::Format format)
{
    QImage image(9, 7, QImage::Format_ARGB32);
    image.fill(qRgb(255, 255, 255));
    for (int x = 0; x < 9; ++x) {
        image.setPixel(x, 0, qRgb(0, 0, 0));
        image.setPixel(x, 6, qRgb(0, 0, 0));
    }
    for (int y = 0; y < 7; ++y) image.setPixel(y, y, qRgb(0, 0, 0));
    image.setPixel(7, 3, qRgb(128, 128, 128));
    image.setPixel(8, 4, qRgb(200, 10, 10));
    if (!QImage(1, 1, format).hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32).convertToFormat(format);
    image.setPixel(8, 5, qRgba(0, 0, 255, 60));
    return image.convertToFormat(format);
}

struct PngCase {
    const char* name;
    QImage::Format format;
    bool alpha;
};

class PngFormats : public testing::TestWithParam<PngCase> {};

TEST_P(PngFormats, DecodesWhatQtWrote)
{
    const QImage source = LabelPicture(GetParam().format);
    TPngImage png;
    png.LoadFromBytes(EncodeWithQt(source));
    ASSERT_EQ(png.Width(), 9);
    ASSERT_EQ(png.Height(), 7);
    EXPECT_EQ(png.Bitmap().HasAlpha(), GetParam().alpha);
    const QImage expected = source.convertToFormat(GetParam().alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            ASSERT_EQ(png.Bitmap().Pixel(x, y), expected.pixel(x, y)) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ColourTypes, PngFormats,
    testing::Values(PngCase{"mono", QImage::Format_Mono, false}, PngCase{"gray8", QImage::Format_Grayscale8, false},
                    PngCase{"gray16", QImage::Format_Grayscale16, false}, PngCase{"rgb", QImage::Format_RGB32, false},
                    PngCase{"rgba", QImage::Format_ARGB32, true}, PngCase{"rgba64", QImage::Format_RGBA64, true},
                    PngCase{"palette", QImage::Format_Indexed8, false}),
    [](const testing::TestParamInfo<PngCase>& info) { return info.param.name; });

std::uint32_t BigEndian(const Bytes& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]);
}

void PutBigEndian(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// The file with its header's size replaced and the header's checksum made right again.
Bytes WithSize(Bytes file, std::uint32_t width, std::uint32_t height)
{
    PutBigEndian(file, 16, width);
    PutBigEndian(file, 20, height);
    const uLong crc = crc32(0, file.data() + 12, 17);
    PutBigEndian(file, 29, static_cast<std::uint32_t>(crc));
    return file;
}

TEST(Png, CorruptInputRaisesAndKeepsThePicture)
{
    const Bytes good = EncodeWithQt(LabelPicture(QImage::Format_RGB32));
    ASSERT_EQ(BigEndian(good, 12), 0x49484452u);  // IHDR
    Bytes flipped = good;
    flipped[good.size() - 20] ^= 0x55;  // inside the image data: its checksum no longer holds
    Bytes badSignature = good;
    badSignature[1] = 'Q';
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty", Bytes{}},
        {"bad signature", badSignature},
        {"header only", Bytes(good.begin(), good.begin() + 33)},
        {"cut in half", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"flipped data byte", flipped},
        {"size over the limit", WithSize(good, 100000, 100000)},
        {"a bitmap file", Bytes{'B', 'M', 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPngImage png;
        png.LoadFromBytes(good);
        const TBitmap before = png.Bitmap();
        EXPECT_THROW(png.LoadFromBytes(c.file), EInvalidGraphic);
        EXPECT_EQ(png.Bitmap(), before);
    }
}

TEST(Png, SavesWhatLoadsBack)
{
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "with alpha" : "without alpha");
        TBitmap b = TBitmap::FromQImage(LabelPicture(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32));
        TPngImage png;
        png.Assign(b);
        const Bytes file = png.SaveToBytes();
        std::istringstream stream(std::string(file.begin(), file.end()));
        TPngImage loaded;
        loaded.LoadFromStream(stream);
        EXPECT_EQ(loaded.Bitmap(), b);
        EXPECT_EQ(QImage::fromData(file.data(), static_cast<int>(file.size()), "PNG").hasAlphaChannel(), alpha);
    }
    EXPECT_THROW(TPngImage().SaveToBytes(), EInvalidGraphic);
}

}  // namespace
