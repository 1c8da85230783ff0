// The PNG decoder on any bytes: the rendering service's answer to the GRF viewer. Beyond not
// crashing: bytes it cannot read raise EInvalidGraphic and nothing else, and leave the
// picture as it was; a picture it reads saves as a PNG that reads back as the same picture.

#include "ImageRoundTrip.h"

#include "platform/core/Exceptions.h"
#include "platform/image/TPngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TPngImage png;
    png.Assign(TBitmap(1, 1));
    try {
        png.LoadFromBytes(data, size);
    } catch (const EInvalidGraphic&) {
        FuzzCheck(png.Width() == 1 && png.Height() == 1, "a refused PNG leaves the picture as it was");
        return 0;
    }
    if (png.Empty()) return 0;
    TPngImage again;
    again.LoadFromBytes(png.SaveToBytes());
    CheckSamePicture(png.Bitmap(), again.Bitmap(), "a saved picture reads back the same");
    return 0;
}
