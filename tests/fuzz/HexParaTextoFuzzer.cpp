// HexParaTexto, which decodes the UNICODE columns of a label layout. Beyond not crashing and
// never raising: the text is well-formed UTF-8 of at most one character per four digits; and
// a text spelled as the hexadecimal digits of its UTF-16LE code units (either letter case)
// comes back unchanged.

#include "FuzzInput.h"

#include "supplylabels/HexParaTexto.h"

#include <QString>

namespace {

std::string Utf16LeHex(const QString& text, bool lower)
{
    const char* digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string hex;
    for (const QChar c : text) {
        const unsigned unit = c.unicode();
        for (const unsigned byte : {unit & 0xFFu, unit >> 8}) {
            hex.push_back(digits[byte >> 4]);
            hex.push_back(digits[byte & 0xF]);
        }
    }
    return hex;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string text = HexParaTexto(input);
    FuzzCheck(IsUtf8(text), "the text is UTF-8", text);
    FuzzCheck(QString::fromStdString(text).size() <= static_cast<qsizetype>(size / 4),
              "at most one UTF-16 code unit per four digits", text);

    if (!IsUtf8(input)) return 0;
    const QString original = QString::fromUtf8(input.data(), static_cast<qsizetype>(input.size()));
    FuzzCheck(HexParaTexto(Utf16LeHex(original, size % 2 == 1)) == input, "a spelled text comes back", input);
    return 0;
}
