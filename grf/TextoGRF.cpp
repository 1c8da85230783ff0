/*
 * Reads a text file and returns it as UTF-8 with CR LF line ends, trimmed and with certain
 * leftover byte-order-mark remnants removed. LeArquivo chains the steps: LeBytes reads the raw
 * bytes, Decodifica picks the encoding from a byte-order mark or the content, NormalizaLinhas
 * rewrites the line ends and Limpa trims and strips. NomeArquivo separately gives a path's last
 * part without its extension. The helpers in the anonymous namespace carry the UTF-8 checks and
 * encoding, the UTF-16 conversion and the line-end search.
 */
#include "grf/TextoGRF.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace {

// U+FFFD, the Unicode replacement character.
constexpr char32_t kSubstituto = 0xFFFD;

bool Comeca(const std::string& texto, std::string_view inicio)
{
    // A byte comparison, so embedded NULs and high bytes compare exactly.
    return texto.size() >= inicio.size() && std::memcmp(texto.data(), inicio.data(), inicio.size()) == 0;
}

// The text ends at its first NUL.
void CortaNoNulo(std::string& texto)
{
    if (const void* nulo = std::memchr(texto.data(), 0, texto.size()))
        texto.resize(static_cast<std::size_t>(static_cast<const char*>(nulo) - texto.data()));
}

bool SoAscii(const std::string& texto)
{
    const auto* p = reinterpret_cast<const unsigned char*>(texto.data());
    const std::size_t n = texto.size();
    std::size_t i = 0;
    // Eight bytes are checked at once: any byte with its high bit set makes the word non-zero
    // under the mask, and memcpy avoids an unaligned read.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t bloco;
        std::memcpy(&bloco, p + i, 8);
        if (bloco & 0x8080808080808080ULL) return false;
    }
    for (; i < n; ++i)
        if (p[i] & 0x80) return false;
    return true;
}

// Encodes one code point in 1 to 4 bytes; for example, 0xE9 gives C3 A9 (0xC0|3, 0x80|0x29).
void Acrescenta(std::string& saida, char32_t c)
{
    if (c < 0x80) {
        saida += static_cast<char>(c);
    } else if (c < 0x800) {
        saida += static_cast<char>(0xC0 | (c >> 6));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        saida += static_cast<char>(0xE0 | (c >> 12));
        saida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        saida += static_cast<char>(0xF0 | (c >> 18));
        saida += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        saida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at p (n bytes left), or 0.
std::size_t SequenciaUtf8(const unsigned char* p, std::size_t n)
{
    const unsigned char b = p[0];
    std::size_t tamanho = 0;
    char32_t minimo = 0, c = 0;
    if (b < 0x80) return 1;
    // Lead bytes C0, C1 and F5 or above are rejected, since they could only start overlong or
    // out-of-range sequences.
    if (b >= 0xC2 && b <= 0xDF) tamanho = 2, minimo = 0x80, c = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) tamanho = 3, minimo = 0x800, c = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) tamanho = 4, minimo = 0x10000, c = b & 0x07;
    else return 0;
    // A sequence cut off by the end of the text counts as malformed.
    if (n < tamanho) return 0;
    for (std::size_t k = 1; k < tamanho; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (p[k] & 0x3F);
    }
    // This rejects overlong forms (for example E0 80 80), values above U+10FFFF and UTF-16
    // surrogates.
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return tamanho;
}

// The text as it is when it is well-formed UTF-8; else each byte that starts no well-formed
// sequence becomes U+FFFD.
std::string Utf8Valido(std::string texto)
{
    const auto* p = reinterpret_cast<const unsigned char*>(texto.data());
    const std::size_t n = texto.size();
    std::size_t i = 0;
    // The first pass measures the well-formed prefix; a fully valid text is returned without a
    // copy.
    while (i < n) {
        const std::size_t k = SequenciaUtf8(p + i, n - i);
        if (k == 0) break;
        i += k;
    }
    if (i == n) return texto;
    // Only the part from the first bad byte onward is rebuilt.
    std::string saida(texto, 0, i);
    while (i < n) {
        const std::size_t k = SequenciaUtf8(p + i, n - i);
        // Each bad byte becomes one replacement, so a lone E9 becomes EF BF BD and the next byte
        // is tried again as a start.
        if (k == 0) {
            Acrescenta(saida, kSubstituto);
            ++i;
        } else {
            saida.append(texto, i, k);
            i += k;
        }
    }
    return saida;
}

// UTF-16 code units of either byte order to UTF-8, up to the first NUL unit.
std::string Utf16ParaUtf8(std::string_view bytes, bool bigEndian)
{
    std::string saida;
    saida.reserve(bytes.size() / 2);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // An odd trailing byte is dropped.
    const std::size_t unidades = bytes.size() / 2;
    auto unidade = [&](std::size_t i) -> char32_t {
        return bigEndian ? (char32_t{p[2 * i]} << 8) | p[2 * i + 1] : (char32_t{p[2 * i + 1]} << 8) | p[2 * i];
    };
    for (std::size_t i = 0; i < unidades; ++i) {
        const char32_t u = unidade(i);
        if (u == 0) break;
        // A high surrogate followed by a low one becomes one code point: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < unidades) {
            const char32_t baixa = unidade(i + 1);
            if (baixa >= 0xDC00 && baixa <= 0xDFFF) {
                Acrescenta(saida, 0x10000 + ((u - 0xD800) << 10) + (baixa - 0xDC00));
                ++i;
                continue;
            }
        }
        // A surrogate without its pair becomes U+FFFD.
        Acrescenta(saida, u >= 0xD800 && u <= 0xDFFF ? kSubstituto : u);
    }
    return saida;
}

bool Branco(char c)
{
    // Every byte from 0 to 32 counts as blank, so control bytes are trimmed along with spaces,
    // tabs, CR and LF.
    return static_cast<unsigned char>(c) <= 32;
}

// The end is trimmed first, so the leading scan stops at the new end, and a single erase removes
// the front.
void AparaNoLugar(std::string& texto)
{
    std::size_t fim = texto.size();
    while (fim > 0 && Branco(texto[fim - 1])) --fim;
    texto.resize(fim);
    std::size_t inicio = 0;
    while (inicio < fim && Branco(texto[inicio])) ++inicio;
    texto.erase(0, inicio);
}

// Finds the line ends of a text left to right: each CR and each LF is searched for once, so a
// text with only one kind of line end is still read in one pass.
class Quebras {
public:
    explicit Quebras(const std::string& texto) : inicio_(texto.data()), tamanho_(texto.size()) {}
    const char* Fim() const { return inicio_ + tamanho_; }
    // The first CR or LF at or after `de`, or Fim().
    const char* Proxima(const char* de)
    {
        const auto posicao = static_cast<std::size_t>(de - inicio_);
        // A cached position stays valid while it lies at or after `de`, so each kind is searched
        // forward across the text only once overall.
        if (!crValido_ || cr_ < posicao) cr_ = Procura(posicao, '\r'), crValido_ = true;
        if (!lfValido_ || lf_ < posicao) lf_ = Procura(posicao, '\n'), lfValido_ = true;
        return inicio_ + std::min(cr_, lf_);
    }

private:
    std::size_t Procura(std::size_t de, char c) const
    {
        const void* achado = std::memchr(inicio_ + de, c, tamanho_ - de);
        // With no more of that character, the text's size stands for Fim().
        return achado ? static_cast<std::size_t>(static_cast<const char*>(achado) - inicio_) : tamanho_;
    }
    const char* inicio_;
    std::size_t tamanho_;
    std::size_t cr_ = 0, lf_ = 0;
    bool crValido_ = false, lfValido_ = false;
};

// Whether every line end of the text is already CR LF.
bool SoCrLf(const std::string& texto)
{
    Quebras quebras(texto);
    const char* const fim = quebras.Fim();
    // After a CR LF the scan resumes two bytes on. A lone LF, a lone CR or a CR at the very end
    // returns false, and an empty text returns true.
    for (const char* p = quebras.Proxima(texto.data()); p != fim; p = quebras.Proxima(p + 2)) {
        if (*p != '\r' || p + 1 == fim || p[1] != '\n') return false;
    }
    return true;
}

[[noreturn]] void FalhaAoLer(const std::string& caminho, int erro)
{
    // The message adds the system's text for the error number.
    throw EInOutError("Cannot read file \"" + caminho + "\". " + std::generic_category().message(erro));
}

// Closes the file on every path.
struct Descritor {
    int fd;
    // The file is closed even when a read throws.
    ~Descritor() { ::close(fd); }
};

}  // namespace

std::string TextoGRF::NomeArquivo(std::string_view caminho)
{
    // Only '/' separates directories, and only the last dot is cut: "dir/a.b.txt" gives "a.b",
    // ".bashrc" gives "" and "dir/LEIA" gives "LEIA".
    const std::size_t barra = caminho.rfind('/');
    std::string_view nome = barra == std::string_view::npos ? caminho : caminho.substr(barra + 1);
    const std::size_t ponto = nome.rfind('.');
    if (ponto != std::string_view::npos) nome = nome.substr(0, ponto);
    return std::string(nome);
}

std::string TextoGRF::Decodifica(std::string bytes)
{
    // After a UTF-8 byte-order mark, the text ends at the first NUL and malformed bytes are
    // replaced.
    if (Comeca(bytes, "\xEF\xBB\xBF")) {
        bytes.erase(0, 3);
        CortaNoNulo(bytes);
        return Utf8Valido(std::move(bytes));
    }
    // A UTF-16 mark picks the byte order: FF FE is little-endian, FE FF big-endian; the conversion
    // stops at a NUL unit.
    if (Comeca(bytes, "\xFF\xFE")) return Utf16ParaUtf8(std::string_view(bytes).substr(2), false);
    if (Comeca(bytes, "\xFE\xFF")) return Utf16ParaUtf8(std::string_view(bytes).substr(2), true);
    // Without a mark the text ends at its first NUL. Pure ASCII is returned as is, and anything
    // else is read as Windows-1252.
    CortaNoNulo(bytes);
    if (SoAscii(bytes)) return bytes;
    return Cp1252ToUtf8(bytes);
}

std::string TextoGRF::NormalizaLinhas(std::string texto)
{
    // When the line ends are already CR LF, only a final CR LF is added if it is missing; an empty
    // text stays empty.
    if (SoCrLf(texto)) {
        if (!texto.empty() && !texto.ends_with("\r\n")) texto += "\r\n";
        return texto;
    }
    std::string saida;
    saida.reserve(texto.size() + texto.size() / 32 + 2);
    Quebras quebras(texto);
    const char* const fim = quebras.Fim();
    const char* inicio = texto.data();
    // CR LF, a lone CR and a lone LF each count as one line end, and every segment gets CR LF:
    // "a\nb" gives "a\r\nb\r\n", and "a\r\r\nb" gives "a\r\n\r\nb\r\n". A text that ends with a
    // line end gets no extra empty line.
    while (inicio != fim) {
        const char* quebra = quebras.Proxima(inicio);
        saida.append(inicio, quebra);
        saida += "\r\n";
        if (quebra == fim) break;
        inicio = quebra + (*quebra == '\r' && quebra + 1 != fim && quebra[1] == '\n' ? 2 : 1);
    }
    return saida;
}

std::string TextoGRF::Limpa(std::string texto)
{
    AparaNoLugar(texto);
    // "ï»¿" and "Ï»¿" in UTF-8: C3 AF or C3 8F, then C2 BB C2 BF. Found left to right in the
    // text as it is; what the removal joins is not searched again.
    constexpr std::string_view cauda = "\xC2\xBB\xC2\xBF";
    std::size_t escrita = 0, leitura = 0;
    // The search starts at 2 because a match needs two bytes before the tail. Kept bytes are
    // compacted in place, with the write position never passing the read position.
    for (std::size_t h = texto.find(cauda, 2); h != std::string::npos; h = texto.find(cauda, h + 1)) {
        const std::size_t p = h - 2;
        // A tail whose lead bytes overlap a part already removed is skipped.
        if (p < leitura || texto[p] != '\xC3' || (texto[p + 1] != '\xAF' && texto[p + 1] != '\x8F')) continue;
        std::memmove(texto.data() + escrita, texto.data() + leitura, p - leitura);
        escrita += p - leitura;
        leitura = p + 6;
        // The next search resumes at the end of the removed six bytes.
        h = leitura - 1;
    }
    // The text is moved and shortened only when something was removed.
    if (leitura > 0) {
        std::memmove(texto.data() + escrita, texto.data() + leitura, texto.size() - leitura);
        texto.resize(escrita + texto.size() - leitura);
    }
    // Trimming again removes blanks that the removal left at either end.
    AparaNoLugar(texto);
    return texto;
}

std::string TextoGRF::LeBytes(const std::string& caminho)
{
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw EFOpenError("Cannot open file \"" + caminho + "\". " + std::generic_category().message(errno));
    const Descritor arquivo{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) FalhaAoLer(caminho, errno);
    std::string bytes;
    // A regular file gets its size plus one byte, so end of file is reached without regrowing;
    // other files start at 64 KiB and double when full.
    bytes.resize(S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) + 1 : 65536);
    std::size_t lidos = 0;
    for (;;) {
        if (lidos == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + lidos, bytes.size() - lidos);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) FalhaAoLer(caminho, errno);
        if (n == 0) break;
        lidos += static_cast<std::size_t>(n);
    }
    // The buffer is cut back to the bytes actually read.
    bytes.resize(lidos);
    return bytes;
}

std::string TextoGRF::LeArquivo(const std::string& caminho)
{
    // Decoding comes first because the later steps work on UTF-8 bytes. Limpa's trim also removes
    // the final CR LF that NormalizaLinhas adds, so the result ends without a line end.
    return Limpa(NormalizaLinhas(Decodifica(LeBytes(caminho))));
}
