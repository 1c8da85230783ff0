// How a GRF file's bytes become the text stored in ARQUIVOS_GRF: decoded (byte-order marks,
// UTF-16, Windows-1252), its lines normalised and cleaned. Beyond not crashing: the stored text
// is UTF-8 with CR LF line ends only, and neither begins nor ends with a code of 32 or below;
// and decoding it twice gives the same text: saved as a UTF-8 file (with its byte-order mark)
// and read again, it comes back unchanged. (The cleaning is one pass: a "ï»¿" that removing
// another one joins, as in "ï»ï»¿¿", stays, and would go at the second reading.)

#include "FuzzInput.h"

#include "grf/TextoGRF.h"

namespace {

std::string Armazenado(std::string bytes)
{
    return TextoGRF::Limpa(TextoGRF::NormalizaLinhas(TextoGRF::Decodifica(std::move(bytes))));
}

bool LoneLineEnd(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return true;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return true;
    }
    return false;
}

bool HoldsMarkText(const std::string& text)
{
    return text.find("\xC3\xAF\xC2\xBB\xC2\xBF") != std::string::npos ||
           text.find("\xC3\x8F\xC2\xBB\xC2\xBF") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string texto = Armazenado(std::string(reinterpret_cast<const char*>(data), size));
    FuzzCheck(IsUtf8(texto), "the stored text is UTF-8", texto);
    FuzzCheck(!LoneLineEnd(texto), "every line ends with CR LF", texto);
    FuzzCheck(texto.empty() || (static_cast<unsigned char>(texto.front()) > 32 &&
                                static_cast<unsigned char>(texto.back()) > 32),
              "the stored text is trimmed", texto);
    if (HoldsMarkText(texto)) return 0;
    FuzzCheck(Armazenado("\xEF\xBB\xBF" + texto) == texto, "a stored text read again comes back", texto);
    return 0;
}
