// How a GRF file on disk becomes the stored text: its name, decoding, line ends, cleaning,
// and the files that cannot be read.

#include "database/DemoGrf.h"
#include "grf/TextoGRF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using namespace std::string_literals;

struct Caso {
    std::string entrada;
    std::string esperado;
};

// Printable for failure messages: control bytes and bytes past ASCII as \xNN.
std::string Visivel(const std::string& s)
{
    // Each byte outside 32 to 126 becomes four characters from its two hex digits, high nibble
    // first; a newline, byte 10, shows as \x0A.
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (c >= 32 && c < 127) out += static_cast<char>(c);
        else out += "\\x"s + kHex[c >> 4] + kHex[c & 15];
    }
    return out;
}

TEST(TextoGRF, NameWithoutFolderAndLastExtension)
{
    // Only the folder and the last extension are dropped: a dot in a folder name is kept out of
    // it, a trailing dot leaves the name, and a name that is only an extension gives "".
    const Caso casos[] = {
        {"/home/op/LOGO.GRF", "LOGO"}, {"/x/a.b.grf", "a.b"},    {"/x/LOGO", "LOGO"},     {"/x/.grf", ""},
        {"/pasta.d/NOME", "NOME"},     {"SELO.prn", "SELO"},     {"/x/ç ã.txt", "ç ã"},   {"/x/y.", "y"},
    };
    for (const Caso& c : casos) EXPECT_EQ(TextoGRF::NomeArquivo(c.entrada), c.esperado) << c.entrada;
}

TEST(TextoGRF, DecodingByByteOrderMark)
{
    // The s suffix builds std::string literals that keep their embedded NUL bytes, which a plain
    // char pointer would cut short.
    const Caso casos[] = {
        {"~DGR:A", "~DGR:A"},
        {"A\xE7\xE3o \x80", "Ação €"},                             // Windows-1252
        {"A\xEF\xBB\xBF" "B", "A\xC3\xAF\xC2\xBB\xC2\xBF" "B"},    // a mark inside is no mark
        {"\xEF\xBB\xBF" "A\xC3\xA7", "Aç"},                        // UTF-8
        {"\xEF\xBB\xBF", ""},
        {"\xEF\xBB\xBF\xFF" "A\xC3", "\xEF\xBF\xBD" "A\xEF\xBF\xBD"},  // broken UTF-8
        {"\xFF\xFE" "A\0\xE7\0"s, "Aç"},                            // UTF-16 little-endian
        {"\xFE\xFF\0A\0\xE7"s, "Aç"},                               // UTF-16 big-endian
        {"\xFF\xFE\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},          // a surrogate pair
        {"\xFF\xFE\x3D\xD8" "A\0"s, "\xEF\xBF\xBD" "A"},            // a lone surrogate
        {"\xFF\xFE" "A\0B"s, "A"},                                  // an odd last byte
        {"AB\0CD"s, "AB"},                                          // NUL ends the text
        {"\xFF\xFE" "A\0\0\0B\0"s, "A"},
        {"\xEF\xBB\xBF" "X\0Y"s, "X"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Visivel(TextoGRF::Decodifica(c.entrada)), Visivel(c.esperado)) << Visivel(c.entrada);
}

TEST(TextoGRF, LinesEndInCrLf)
{
    // Every line, including the last, must end in CR LF. A lone CR counts as a line end, so
    // "A\r\r\nB" holds two line ends before B, and empty input stays empty.
    const Caso casos[] = {
        {"", ""},
        {"A", "A\r\n"},
        {"A\nB", "A\r\nB\r\n"},
        {"A\rB\r\n", "A\r\nB\r\n"},
        {"A\r\n\r\n", "A\r\n\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"A\r\r\nB", "A\r\n\r\nB\r\n"},
        {"A\r\nB\nC\r", "A\r\nB\r\nC\r\n"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Visivel(TextoGRF::NormalizaLinhas(c.entrada)), Visivel(c.esperado)) << Visivel(c.entrada);
}

TEST(TextoGRF, CleaningTrimsAndDropsTheMarkAsAnsiText)
{
    const std::string marca = "\xC3\xAF\xC2\xBB\xC2\xBF";       // ï»¿
    const std::string maiuscula = "\xC3\x8F\xC2\xBB\xC2\xBF";   // Ï»¿
    // Whitespace and control bytes are trimmed at both ends, and each mark, in either case, is
    // removed anywhere in the text, leaving the spaces around it.
    const Caso casos[] = {
        {"  \r\n~DGR:X\r\n \t", "~DGR:X"},
        {marca + "~DGR:X", "~DGR:X"},
        {" " + maiuscula + " ~DGR:X", "~DGR:X"},
        {"A " + marca + " B" + marca, "A  B"},
        {"\xC3\xAF\xC2\xBB" + marca + "\xC2\xBF", "\xC3\xAF\xC2\xBB\xC2\xBF"},  // what the removal joins stays
        {"A\xC3\xAF" "B", "A\xC3\xAF" "B"},
        {"\x01\x1F ", ""},
        {marca + " \r\n ~DGR:X " + marca, "~DGR:X"},
        {"~DGR:" + marca + marca + "A", "~DGR:A"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Visivel(TextoGRF::Limpa(c.entrada)), Visivel(c.esperado)) << Visivel(c.entrada);
}

class TextoGRFArquivo : public ::testing::Test {
protected:
    // Each test gets its own folder, which TearDown removes.
    void SetUp() override { pasta_ = NewTempFolder("korva-texto-grf"); }
    void TearDown() override
    {
        std::error_code ignorado;
        // The error_code overload stops a failed removal from throwing during teardown.
        std::filesystem::remove_all(pasta_, ignorado);
    }
    std::string Grava(const std::string& nome, const std::string& bytes)
    {
        const std::string caminho = pasta_ + "/" + nome;
        std::ofstream(caminho, std::ios::binary) << bytes;
        return caminho;
    }
    std::string pasta_;
};

TEST_F(TextoGRFArquivo, AFileIsReadDecodedAndCleaned)
{
    // Trace: the mark and the leading blank lines and spaces go, each LF becomes CR LF, and the
    // trailing blank lines are trimmed away.
    const std::string arquivo = Grava("SELO.grf", "\xEF\xBB\xBF\n\n  ~DGR:SELO.GRF,00002,001,\nFF\n00\n\n");
    EXPECT_EQ(Visivel(TextoGRF::LeArquivo(arquivo)), Visivel("~DGR:SELO.GRF,00002,001,\r\nFF\r\n00"));
}

TEST_F(TextoGRFArquivo, FilesThatCannotBeReadNameThemselves)
{
    // A 300-character file name is longer than common file systems allow for one name, so opening
    // it fails.
    const std::string longo = pasta_ + "/" + std::string(300, 'N') + ".grf";
    const struct {
        std::string caminho;
        const char* motivo;
    } casos[] = {
        {pasta_ + "/NAO_EXISTE.grf", "Cannot open file"},
        {longo, "Cannot open file"},
        {pasta_, "Cannot read file"},
    };
    for (const auto& c : casos) {
        try {
            TextoGRF::LeArquivo(c.caminho);
            ADD_FAILURE() << c.caminho << " was read";
        } catch (const Exception& e) {
            const std::string mensagem = e.Message();
            // rfind with position 0 is 0 only when the message starts with the reason.
            EXPECT_EQ(mensagem.rfind(c.motivo, 0), 0u) << mensagem;
            EXPECT_NE(mensagem.find(c.caminho), std::string::npos) << mensagem;
        }
    }
}

// Each sample a user can load becomes, through the editor's reading, the text the demo stores
// for the file of that name.
TEST_F(TextoGRFArquivo, TheDemoSamplesLoadAsTheDemoStoresThem)
{
    DemoGrf::WriteSamples(pasta_);
    std::map<std::string, std::string> armazenados;
    for (const DemoGrf::File& f : DemoGrf::StoredFiles(false)) armazenados[f.name] = f.text;
    int comparados = 0;
    for (const DemoGrf::Sample& amostra : DemoGrf::Samples()) {
        const std::string caminho = pasta_ + "/" + amostra.fileName;
        const std::string texto = TextoGRF::LeArquivo(caminho);
        const std::string nome = TextoGRF::NomeArquivo(caminho);
        // A loaded sample may hold no space or tab anywhere.
        EXPECT_EQ(texto.find_first_of(" \t"), std::string::npos) << nome;
        EXPECT_EQ(UpperCase(texto.substr(0, 5)), "~DGR:") << nome;
        // Once every CR LF pair is removed, no lone CR or LF may remain.
        EXPECT_EQ(ReplaceAll(texto, "\r\n", "").find_first_of("\r\n"), std::string::npos) << nome << ": CR LF only";
        // Only samples whose name the demo stores are compared with the stored text; the others
        // are only checked for form.
        if (const auto it = armazenados.find(nome); it != armazenados.end()) {
            EXPECT_EQ(texto, it->second) << nome;
            ++comparados;
        }
    }
    // Exactly three samples must match a stored file.
    EXPECT_EQ(comparados, 3) << "LOGO_FSJ, REFRIGERADO_UTF16 and SELO_SIF_BOM";
}

}  // namespace
