// The Windows bitmap decoder on any bytes: a picture field of the database or a file. Beyond
// not crashing: bytes it cannot read raise EInvalidGraphic and nothing else, and leave the
// bitmap as it was; a bitmap it reads (up to a million pixels) saves as a bitmap file that
// reads back the same.

#include "ImageRoundTrip.h"

#include "platform/core/Exceptions.h"
#include "platform/image/BmpCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TBitmap bitmap(1, 1);
    try {
        bitmap.LoadFromBytes(data, size);
    } catch (const EInvalidGraphic&) {
        FuzzCheck(bitmap.Width() == 1 && bitmap.Height() == 1, "a refused bitmap leaves the bitmap as it was");
        return 0;
    }
    // A run-length coded file of a few bytes may stand for a picture of millions of pixels;
    // saving and reading those again would take the fuzzer's time without reading more input.
    if (bitmap.Empty() || std::int64_t{bitmap.Width()} * bitmap.Height() > (1 << 20)) return 0;
    const Bytes saved = BmpCodec::Encode(bitmap);
    CheckSamePicture(bitmap, BmpCodec::Decode(saved.data(), saved.size()), "a saved bitmap reads back the same");
    return 0;
}
