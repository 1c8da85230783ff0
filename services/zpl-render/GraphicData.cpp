/*
 * Turns graphic data into exactly totalBytes bytes of rows. Decode skips leading blanks and takes
 * the Base64 path after a ":B64:" or ":Z64:" prefix, else the hexadecimal path. The hexadecimal
 * path fills HexRows nibble by nibble, applying repeat counts and row shortcuts. The Base64 path
 * drops blanks, checks the CRC after the next colon when there is one, decodes, and for Z64
 * inflates into totalBytes.
 */
#include "services/zpl-render/GraphicData.h"

#include "services/zpl-render/ZplError.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Rows of nibbles as the hexadecimal data fills them.
struct HexRows {
    // Holds rows * bytesPerRow bytes, zeroed before use; Put has no bound check, so callers stop
    // at Done().
    std::vector<std::uint8_t> out;
    std::size_t bytesPerRow = 0;
    std::size_t rows = 0;
    std::size_t row = 0;
    std::size_t nibble = 0;  // position in the current row

    bool Done() const { return row >= rows; }
    std::size_t RowNibbles() const { return 2 * bytesPerRow; }

    std::uint8_t NibbleAt(std::size_t r, std::size_t n) const
    {
        // An even nibble is the high half of its byte.
        const std::uint8_t b = out[r * bytesPerRow + n / 2];
        return n % 2 == 0 ? static_cast<std::uint8_t>(b >> 4) : static_cast<std::uint8_t>(b & 0x0F);
    }
    void Put(std::uint8_t v)
    {
        std::uint8_t& b = out[row * bytesPerRow + nibble / 2];
        // The other half is kept, because a byte is written by two Puts.
        b = nibble % 2 == 0 ? static_cast<std::uint8_t>((v << 4) | (b & 0x0F)) : static_cast<std::uint8_t>((b & 0xF0) | v);
        if (++nibble == RowNibbles()) {
            nibble = 0;
            ++row;
        }
    }
    // ',' and '!': the rest of the row (all of it at a row's start) takes v.
    void FillRow(std::uint8_t v)
    {
        // At a row's start nibble is 0, so the loop runs at least once and stops when Put wraps to
        // the next row: with bytesPerRow 2 and nibble 1 it puts 3 nibbles.
        do {
            Put(v);
        } while (nibble != 0);
    }
    // ':': the rest of the row (all of it at a row's start) as in the row above; blank for
    // the first row.
    void RepeatRow()
    {
        do {
            // The nibble is read from the row above at the same position it is written to.
            Put(row == 0 ? 0 : NibbleAt(row - 1, nibble));
        } while (nibble != 0);
    }
};

int RepeatCount(char c)
{
    // 'I' gives 3 and 'h' gives 40; any other character gives 0, meaning it is no count.
    if (c >= 'G' && c <= 'Y') return c - 'G' + 1;
    if (c >= 'g' && c <= 'z') return (c - 'g' + 1) * 20;
    return 0;
}

std::string Shown(char c)
{
    // Printable characters other than the space are quoted; all others are shown by their code.
    if (c >= 0x21 && c < 0x7F) return std::string("'") + c + "'";
    return "code " + std::to_string(static_cast<unsigned char>(c));
}

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::vector<std::uint8_t> FromBase64(std::string_view text)
{
    std::vector<std::uint8_t> out;
    // Six bits are gathered per character and a byte goes out each time 8 are held, so "TWE" (18
    // bits) gives 2 bytes and drops 2 bits. After '=', any further data character is rejected.
    out.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (c == '=') {
            padding = true;
            continue;
        }
        const int v = Base64Value(c);
        if (v < 0 || padding) throw ZplError(400, "invalid Base64 in graphic data at " + Shown(c));
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(buffer >> bits));
        }
    }
    return out;
}

std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& compressed, std::size_t totalBytes)
{
    // The output is fixed at totalBytes zeros, so a stream that ends early leaves the rest blank.
    std::vector<std::uint8_t> out(totalBytes, 0);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw ZplError(500, "no zlib decoder");
    z.next_in = const_cast<Bytef*>(compressed.data());
    z.avail_in = static_cast<uInt>(compressed.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int r = Z_OK;
    while (r == Z_OK && z.avail_out > 0) r = inflate(&z, Z_NO_FLUSH);
    inflateEnd(&z);
    // Output filled before the stream's end is fine: what lies beyond the graphic is ignored.
    if (r != Z_STREAM_END && r != Z_OK && !(r == Z_BUF_ERROR && z.avail_out == 0)) {
        throw ZplError(400, "broken Z64 graphic data (zlib: " + std::string(z.msg != nullptr ? z.msg : "error") + ")");
    }
    return out;
}

}  // namespace

std::uint16_t GraphicData::Crc16(std::string_view text)
{
    std::uint16_t crc = 0;
    for (char c : text) {
        // Each character is processed most significant bit first; empty text gives 0.
        crc ^= static_cast<std::uint16_t>(static_cast<unsigned char>(c) << 8);
        for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) != 0 ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021) : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}

std::vector<std::uint8_t> GraphicData::Decode(std::string_view data, std::size_t totalBytes, std::size_t bytesPerRow)
{
    std::size_t start = 0;
    while (start < data.size() && IsBlank(data[start])) ++start;
    const std::string_view rest = data.substr(start);
    if (rest.rfind(":B64:", 0) == 0 || rest.rfind(":Z64:", 0) == 0) {
        // The second character tells Z64 from B64, and substr(5) drops the prefix.
        return DecodeBase64(rest.substr(5), rest[1] == 'Z', totalBytes);
    }
    return DecodeHex(rest, totalBytes, bytesPerRow);
}

std::vector<std::uint8_t> GraphicData::DecodeHex(std::string_view data, std::size_t totalBytes, std::size_t bytesPerRow)
{
    HexRows rows;
    rows.bytesPerRow = bytesPerRow;
    // Rows are rounded up: 10 bytes at 4 a row give 3 rows, 12 bytes in the buffer.
    rows.rows = (totalBytes + bytesPerRow - 1) / bytesPerRow;
    rows.out.assign(rows.rows * bytesPerRow, 0);
    std::size_t repeat = 0;
    // The loop stops once every row is filled, so characters after that point are never checked.
    for (std::size_t i = 0; i < data.size() && !rows.Done(); ++i) {
        const char c = data[i];
        if (IsBlank(c)) continue;
        if (const int count = RepeatCount(c); count > 0) {
            // Counts standing together add up: "gH" gives 21.
            repeat += static_cast<std::size_t>(count);
        } else if (const int v = HexValue(c); v >= 0) {
            // A repeat of 0 means a single nibble.
            for (std::size_t n = repeat == 0 ? 1 : repeat; n > 0 && !rows.Done(); --n) rows.Put(static_cast<std::uint8_t>(v));
            repeat = 0;
        } else if (c == ',' || c == '!' || c == ':') {
            if (c == ':') {
                rows.RepeatRow();
            } else {
                rows.FillRow(c == ',' ? 0 : 0x0F);
            }
            // A shortcut drops any pending repeat count.
            repeat = 0;
        } else {
            throw ZplError(400, "invalid character " + Shown(c) + " in graphic data");
        }
    }
    // The rows are whole; a total that ends inside the last row ends the graphic there.
    rows.out.resize(totalBytes);
    return rows.out;
}

std::vector<std::uint8_t> GraphicData::DecodeBase64(std::string_view data, bool compressed, std::size_t totalBytes)
{
    std::string text;
    std::string crc;
    // The first colon splits the Base64 text from the CRC; without a colon no CRC is checked.
    const std::size_t colon = data.find(':');
    const std::string_view encoded = data.substr(0, colon);
    for (char c : encoded) {
        if (!IsBlank(c)) text += c;
    }
    if (colon != std::string_view::npos) {
        for (char c : data.substr(colon + 1)) {
            if (!IsBlank(c)) crc += c;
        }
        const std::uint16_t expected = Crc16(text);
        char hex[5];
        std::snprintf(hex, sizeof hex, "%04X", expected);
        // strtoul alone would accept a "0x" prefix within four characters, so each character must
        // also be a hexadecimal digit.
        if (crc.size() != 4 || std::strtoul(crc.c_str(), nullptr, 16) != expected || HexValue(crc[0]) < 0 ||
            HexValue(crc[1]) < 0 || HexValue(crc[2]) < 0 || HexValue(crc[3]) < 0) {
            throw ZplError(400, "CRC mismatch in " + std::string(compressed ? "Z64" : "B64") + " graphic data: " +
                                    crc + " given, " + hex + " computed");
        }
    }
    std::vector<std::uint8_t> bytes = FromBase64(text);
    if (compressed) return Inflate(bytes, totalBytes);
    // Plain Base64 is padded with zeros or cut to totalBytes.
    bytes.resize(totalBytes, 0);
    return bytes;
}
