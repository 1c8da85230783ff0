#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The data of a graphic field (^GF) or downloaded graphic (~DG) turned into its bytes.
class GraphicData {
public:
    // ASCII hexadecimal, two digits a byte, with the printer's shortcuts: the repeat counts
    // G..Y (1 to 19) and g..z (20 to 400, adding up when several stand together) before a
    // digit; ',' fills the rest of the row with 0, '!' with 1 bits, ':' repeats the row
    // above. Or ":B64:" / ":Z64:" + Base64 (of zlib data for Z64) + ":" + the CRC-16 of the
    // Base64 text in four hexadecimal digits. Always returns totalBytes bytes: rows that the
    // data does not reach are blank, data beyond them is ignored. Raises ZplError (400) for
    // a character that has no meaning, a wrong CRC, broken Base64 or zlib data.
    static std::vector<std::uint8_t> Decode(std::string_view data, std::size_t totalBytes, std::size_t bytesPerRow);

    // CRC-16/XMODEM (polynomial 0x1021, start 0), which the encodings carry.
    static std::uint16_t Crc16(std::string_view text);

private:
    static std::vector<std::uint8_t> DecodeHex(std::string_view data, std::size_t totalBytes, std::size_t bytesPerRow);
    static std::vector<std::uint8_t> DecodeBase64(std::string_view data, bool compressed, std::size_t totalBytes);
};
