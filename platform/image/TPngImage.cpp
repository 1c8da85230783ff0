/*
 * Decodes PNG bytes into a TBitmap through libpng's classic read interface, and encodes a TBitmap
 * back to PNG through libpng's simplified write interface. Loading keeps the input's address in a
 * ReadState. Its callbacks feed libpng from memory and turn libpng errors into a longjmp back into
 * Decode. Decode converts every colour layout to four bytes per pixel, written straight into the
 * bitmap's scan lines. The result replaces bitmap_ only after decoding succeeds. Saving repacks
 * the bitmap into a BGR or BGRA buffer, asks libpng for the encoded size, then writes into a
 * buffer of that size.
 */
#include "platform/image/TPngImage.h"

#include "platform/core/Exceptions.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <csetjmp>
#include <vector>
#include <istream>
#include <iterator>
#include <string>

namespace {

// Frees libpng's state of the simplified interface on every path.
struct PngImageGuard {
    png_image image;
    PngImageGuard()
    {
        // A zeroed structure with only the version set is what the simplified interface expects
        // before its first call.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImageGuard() { png_image_free(&image); }
    PngImageGuard(const PngImageGuard&) = delete;
    PngImageGuard& operator=(const PngImageGuard&) = delete;
};

// Appends libpng's own text from image.message after the stage name, giving "PNG image is not
// valid: encoding: " followed by that text.
[[noreturn]] void Invalid(const char* what, const png_image& image)
{
    throw EInvalidGraphic(std::string("PNG image is not valid: ") + what + ": " + image.message);
}

// Everything one decoding owns, kept out of the frame that libpng may jump back to, so that
// the jump skips no destructor.
struct ReadState {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
    // OnError fills this before the jump, so Decode's caller can read libpng's text after setjmp
    // returns nonzero; snprintf cuts longer texts to 199 characters.
    char message[200] = "";
    png_structp png = nullptr;
    png_infop info = nullptr;
    TBitmap bitmap;
    std::vector<png_bytep> rows;

    // Frees whatever libpng allocated, whether decoding succeeded, failed or was left by a C++
    // exception; info is passed only when it was created.
    ~ReadState() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

void OnError(png_structp png, png_const_charp message)
{
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    // Never returns to libpng: control goes back to the setjmp in Decode, which then returns
    // false.
    png_longjmp(png, 1);
}

// Warnings are ignored, so a file that only draws warnings still loads.
void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep out, png_size_t length)
{
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    // Written as a subtraction because position never passes size. png_error does not return, so a
    // short file ends decoding with "the data ends early" instead of a read past the buffer.
    if (length > state->size - state->position) png_error(png, "the data ends early");
    std::memcpy(out, state->data + state->position, length);
    state->position += length;
}

// Transformations to 8-bit BGRA samples as stored (no gamma correction), which in memory read
// as 0xAARRGGBB. Returns whether the picture has alpha.
bool SetTransforms(png_structp png, png_infop info)
{
    const png_byte type = png_get_color_type(png, info);
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // The steps build up to four bytes per pixel: 16-bit samples become 8-bit, sub-byte samples
    // take a byte each, palette and grey become RGB, then BGR order and a 0xFF filler after the
    // colour. For example, a 4-bit palette pixel becomes three bytes after expansion and four with
    // the filler.
    png_set_scale_16(png);
    png_set_packing(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (transparentColour) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_bgr(png);
    // A palette type has no alpha bit, so its transparency comes only from tRNS.
    const bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || transparentColour;
    if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Makes png_get_rowbytes report the transformed layout that Decode then checks.
    png_read_update_info(png, info);
    return alpha;
}

// Returns false when libpng reported an error (its text in state.message). C++ exceptions
// (a picture over the size limit) leave normally. No local here has a destructor.
bool Decode(ReadState& state)
{
    // OnError's longjmp lands here with 1, so any libpng error in the calls below makes Decode
    // return false; everything that must survive lives in ReadState, not in this frame.
    if (setjmp(png_jmpbuf(state.png)) != 0) return false;
    png_set_read_fn(state.png, &state, OnRead);
    png_read_info(state.png, state.info);
    const png_uint_32 width = png_get_image_width(state.png, state.info);
    const png_uint_32 height = png_get_image_height(state.png, state.info);
    // Both sides must fit in int for TBitmap. Their product is taken in 64 bits, so 70000 x 70000
    // cannot wrap before the MaxPixels check.
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu || std::int64_t{width} * height > TBitmap::MaxPixels) {
        throw EInvalidGraphic("PNG image is not valid: size " + std::to_string(width) + " x " +
                              std::to_string(height) + " is too large");
    }
    const bool alpha = SetTransforms(state.png, state.info);
    // After SetTransforms every pixel should take four bytes, so width 100 gives 400; any other
    // row size is treated as a libpng error.
    if (png_get_rowbytes(state.png, state.info) != std::size_t{width} * 4) png_error(state.png, "unexpected row size");
    state.bitmap.SetSize(static_cast<int>(width), static_cast<int>(height));
    state.bitmap.SetHasAlpha(alpha);
    state.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        // libpng writes each row straight into the bitmap's memory; with interlace handling on,
        // png_read_image fills every pass through these pointers.
        state.rows[y] = reinterpret_cast<png_bytep>(state.bitmap.ScanLine(static_cast<int>(y)));
    }
    png_read_image(state.png, state.rows.data());
    // Reads the chunks after the pixel data, so damage or truncation there still fails the load.
    png_read_end(state.png, nullptr);
    return true;
}

}  // namespace

void TPngImage::LoadFromBytes(const void* data, std::size_t size)
{
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Rejected before libpng is set up, so short or foreign data gets its own message.
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) throw EInvalidGraphic("PNG image is not valid: no PNG signature");
    ReadState state;
    state.data = static_cast<const std::uint8_t*>(data);
    state.size = size;
    // state is the error pointer here and becomes the I/O pointer through png_set_read_fn.
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (state.png != nullptr) state.info = png_create_info_struct(state.png);
    if (state.png == nullptr || state.info == nullptr) throw EOutOfResources("Out of system resources: no PNG decoder");
    if (!Decode(state)) throw EInvalidGraphic(std::string("PNG image is not valid: ") + state.message);
    // Reached only on success, so a failed load keeps the previous picture.
    bitmap_ = std::move(state.bitmap);
}

void TPngImage::LoadFromStream(std::istream& in)
{
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw EInvalidGraphic("PNG image is not valid: the stream could not be read");
    LoadFromBytes(bytes);
}

Bytes TPngImage::SaveToBytes() const
{
    if (bitmap_.Empty()) throw EInvalidGraphic("An empty picture cannot be saved as PNG");
    PngImageGuard g;
    g.image.width = static_cast<png_uint_32>(bitmap_.Width());
    g.image.height = static_cast<png_uint_32>(bitmap_.Height());
    const bool alpha = bitmap_.HasAlpha();
    // The buffer's layout tells libpng what to store: BGRA gives RGBA, BGR gives RGB.
    g.image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    const std::size_t channels = alpha ? 4 : 3;
    const std::size_t stride = static_cast<std::size_t>(bitmap_.Width()) * channels;
    // Rows are packed tightly with stride = width x channels; 10 pixels without alpha give 30
    // bytes per row.
    std::vector<std::uint8_t> buffer(stride * static_cast<std::size_t>(bitmap_.Height()));
    for (int y = 0; y < bitmap_.Height(); ++y) {
        const TPixel* line = bitmap_.ScanLine(y);
        std::uint8_t* out = buffer.data() + stride * static_cast<std::size_t>(y);
        for (int x = 0; x < bitmap_.Width(); ++x, out += channels) {
            out[0] = static_cast<std::uint8_t>(PixelBlue(line[x]));
            out[1] = static_cast<std::uint8_t>(PixelGreen(line[x]));
            out[2] = static_cast<std::uint8_t>(PixelRed(line[x]));
            if (alpha) out[3] = static_cast<std::uint8_t>(PixelAlpha(line[x]));
        }
    }
    png_alloc_size_t size = 0;
    const auto rowStride = static_cast<png_int_32>(stride);
    // Measures the encoded size without keeping output; zero means libpng failed, with its reason
    // in g.image.message.
    if (png_image_write_get_memory_size(g.image, size, 0, buffer.data(), rowStride, nullptr) == 0) {
        Invalid("encoding", g.image);
    }
    Bytes out(size);
    if (png_image_write_to_memory(&g.image, out.data(), &size, 0, buffer.data(), rowStride, nullptr) == 0) {
        Invalid("encoding", g.image);
    }
    // The second pass sets size to the bytes actually written, and the buffer is trimmed to that.
    out.resize(size);
    return out;
}
