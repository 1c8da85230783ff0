#pragma once

#include <string>
#include <string_view>

// How a GRF file from disk becomes the text stored in KORVA_PCP.ARQUIVOS_GRF: the file's name
// without folder and last extension, and its text decoded, with CR LF line ends, trimmed and
// cleared of the characters a UTF-8 byte-order mark becomes when read as Windows-1252 text.
// Every step is a pure function on UTF-8 text except LeArquivo, which reads the file. Each
// step works in place where it can, so that a file of several megabytes is held at most twice
// while it is read.
class TextoGRF {
public:
    // The last path component without its last extension: "/x/LOGO.GRF" gives "LOGO",
    // "a.b.grf" gives "a.b", "LOGO" stays "LOGO" and ".grf" gives "".
    static std::string NomeArquivo(std::string_view caminho);

    // The file's bytes as UTF-8 text: a leading byte-order mark of UTF-8 (EF BB BF), UTF-16
    // little-endian (FF FE) or big-endian (FE FF) selects that encoding and is dropped; without
    // one the bytes are Windows-1252. A NUL character ends the text. What cannot be decoded (a
    // broken UTF-8 sequence, a lone surrogate) becomes U+FFFD; an odd last byte of UTF-16 is
    // dropped.
    static std::string Decodifica(std::string bytes);
    // The text cut into lines at CR LF, CR or LF and joined again with CR LF after every line.
    static std::string NormalizaLinhas(std::string texto);
    // Characters of code 32 and below removed at both ends, then every "ï»¿" (U+00EF U+00BB
    // U+00BF, without regard to letter case, so "Ï»¿" too), then the ends trimmed again.
    static std::string Limpa(std::string texto);

    // The whole file read, decoded, its lines normalised and cleaned: the text to store.
    // Raises EFOpenError when the file cannot be opened and EInOutError when it cannot be
    // read, each naming the file.
    static std::string LeArquivo(const std::string& caminho);
    // The file's bytes, unchanged; raises as LeArquivo.
    static std::string LeBytes(const std::string& caminho);
};
