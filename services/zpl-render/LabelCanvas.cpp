#include "services/zpl-render/LabelCanvas.h"

#include "services/zpl-render/ZplError.h"

#include <png.h>

#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>

namespace {

// Everything one encoding owns, kept out of the frame that libpng may jump back to.
struct WriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string out;
    char message[200] = "";

    ~WriteState() { png_destroy_write_struct(&png, &info); }
};

void OnError(png_structp png, png_const_charp message)
{
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    state->out.append(reinterpret_cast<const char*>(data), length);
}

void OnFlush(png_structp) {}

// The rows written under libpng's error jump; no object with a destructor lives in this frame.
bool WriteRows(WriteState& state, int width, int height, const std::uint8_t* bits, std::size_t rowBytes)
{
    if (setjmp(png_jmpbuf(state.png)) != 0) return false;
    png_set_write_fn(state.png, &state, OnWrite, OnFlush);
    state.out.reserve(rowBytes * static_cast<std::size_t>(height) / 4 + 1024);
    png_set_IHDR(state.png, state.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 1,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Labels are long runs of white with black runs: run-length deflate without filters packs
    // them nearly as tight as the default, several times faster.
    png_set_filter(state.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(state.png, Z_RLE);
    png_set_compression_level(state.png, 1);
    png_write_info(state.png, state.info);
    png_set_invert_mono(state.png);  // a set bit is black here, 0 is black in a PNG
    for (int y = 0; y < height; ++y) png_write_row(state.png, bits + static_cast<std::size_t>(y) * rowBytes);
    png_write_end(state.png, state.info);
    return true;
}

}  // namespace

LabelCanvas::LabelCanvas(int width, int height)
    : width_(width), height_(height), rowBytes_(static_cast<std::size_t>((width + 7) / 8)),
      lastByteMask_(static_cast<std::uint8_t>(0xFF << ((8 - width % 8) % 8)))
{
    if (width <= 0 || height <= 0) throw ZplError(400, "a label needs a size above 0");
    try {
        bits_.assign(rowBytes_ * static_cast<std::size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        throw ZplError(500, "no memory for a label of this size");
    }
}

void LabelCanvas::Mark(std::uint8_t* row, std::size_t index, std::uint8_t bits, MarkMode mode) const
{
    if (index + 1 == rowBytes_) bits &= lastByteMask_;
    switch (mode) {
    case MarkMode::Black: row[index] |= bits; break;
    case MarkMode::White: row[index] &= static_cast<std::uint8_t>(~bits); break;
    case MarkMode::Reverse: row[index] ^= bits; break;
    }
}

void LabelCanvas::Apply(const MonoMask& mask, int x, int y, MarkMode mode)
{
    const int fromY = std::max(0, -y);
    const int toY = std::min(mask.Height(), height_ - y);
    const int fromX = std::max(0, -x);
    const int toX = std::min(mask.Width(), width_ - x);
    if (fromY >= toY || fromX >= toX) return;
    // Dots [fromX, toX) of each mask row, taken a byte of the label at a time.
    for (int my = fromY; my < toY; ++my) {
        const std::uint8_t* source = mask.Row(my);
        std::uint8_t* row = Row(y + my);
        for (int lx = x + fromX; lx < x + toX;) {
            const int mx = lx - x;
            const int take = std::min(8 - lx % 8, x + toX - lx);  // dots left in this label byte
            // The mask's dots mx .. mx + take - 1, moved to the label byte's position of lx.
            const unsigned pair = (static_cast<unsigned>(source[mx / 8]) << 8) |
                                  (mx / 8 + 1 < mask.BytesPerRow() ? source[mx / 8 + 1] : 0u);
            const unsigned run = (pair << (mx % 8)) >> 8 & 0xFFu;  // dot mx at the top bit
            const auto bits = static_cast<std::uint8_t>((run & (0xFFu << (8 - take)) & 0xFFu) >> (lx % 8));
            if (bits != 0) Mark(row, static_cast<std::size_t>(lx / 8), bits, mode);
            lx += take;
        }
    }
}

void LabelCanvas::FillRect(int x, int y, int width, int height, MarkMode mode)
{
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(width_, x + width);
    const int y1 = std::min(height_, y + height);
    for (int row = y0; row < y1; ++row) {
        std::uint8_t* line = Row(row);
        for (int lx = x0; lx < x1;) {
            const int take = std::min(8 - lx % 8, x1 - lx);
            const auto bits = static_cast<std::uint8_t>((0xFFu << (8 - take) & 0xFFu) >> (lx % 8));
            Mark(line, static_cast<std::size_t>(lx / 8), bits, mode);
            lx += take;
        }
    }
}

void LabelCanvas::TurnUpsideDown()
{
    std::vector<std::uint8_t> turned(bits_.size(), 0);
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* to = turned.data() + static_cast<std::size_t>(height_ - 1 - y) * rowBytes_;
        for (int x = 0; x < width_; ++x) {
            if (IsBlack(x, y)) {
                const int tx = width_ - 1 - x;
                to[tx / 8] |= static_cast<std::uint8_t>(0x80u >> (tx % 8));
            }
        }
    }
    bits_ = std::move(turned);
}

std::string LabelCanvas::EncodePng() const
{
    WriteState state;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (state.png != nullptr) state.info = png_create_info_struct(state.png);
    if (state.png == nullptr || state.info == nullptr) throw ZplError(500, "PNG encoding failed: no memory");
    if (!WriteRows(state, width_, height_, bits_.data(), rowBytes_)) {
        throw ZplError(500, std::string("PNG encoding failed: ") + state.message);
    }
    return std::move(state.out);
}
