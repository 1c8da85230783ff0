/*
 * Draws the demo GRF graphics with DemoPicture and turns each into GRF text. StoredFiles gives the
 * rows that the demo data stores; a file's key comes from its position in the list, so the order
 * of the add calls fixes the keys. Samples wraps the same pictures in the encodings and line ends
 * a user's file might arrive with, and WriteSamples writes those bytes to disk unchanged. A few
 * helpers rewrite a finished text: the command prefix, a UTF-16 widening, and a CR LF to LF
 * conversion.
 */
#include "database/DemoGrf.h"

#include "database/DemoPicture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

DemoPicture Stamp()
{
    DemoPicture p(96, 96);
    p.Ring(48, 48, 46, 5, 0);
    // Text is centred by subtracting its width from the canvas width and halving it, as in the
    // other pictures.
    p.Text((96 - DemoPicture::TextWidth("SIF", 4)) / 2, 22, "SIF", 4, 0);
    p.Rect(18, 54, 60, 3, 0);
    p.Text((96 - DemoPicture::TextWidth("1234", 2)) / 2, 62, "1234", 2, 0);
    return p;
}

DemoPicture Snowflake()
{
    DemoPicture p(80, 80);
    p.Ring(40, 40, 38, 3, 0);
    p.Line(40, 10, 40, 70, 4, 0);
    p.Line(14, 25, 66, 55, 4, 0);
    p.Line(14, 55, 66, 25, 4, 0);
    return p;
}

DemoPicture ArrowsUp()
{
    DemoPicture p(64, 80);
    for (int x : {16, 48}) {
        p.Rect(x - 4, 30, 8, 40, 0);
        // Each arrow head is a triangle built row by row: row r is 2r + 1 pixels wide around x. It
        // runs from 1 pixel at y 12 to 39 at y 31, which overlaps the shaft starting at y 30.
        for (int row = 0; row < 20; ++row) p.Rect(x - row, 12 + row, 2 * row + 1, 1, 0);
    }
    p.Rect(4, 74, 56, 4, 0);
    return p;
}

DemoPicture Initials(const char* text)
{
    DemoPicture p(120, 60);
    p.Frame(0, 0, 120, 60, 3, 0);
    p.Text((120 - DemoPicture::TextWidth(text, 5)) / 2, 13, text, 5, 0);
    return p;
}

// A whole box label at one dot a pixel, to be scaled up: frame, maker, title, a seal and bars.
DemoPicture BoxLabel(int w, int h, const char* title)
{
    DemoPicture p(w, h);
    p.Frame(0, 0, w, h, 2, 0);
    p.Text((w - DemoPicture::TextWidth("KORVA", 3)) / 2, 6, "KORVA", 3, 0);
    p.Text((w - DemoPicture::TextWidth(title, 1)) / 2, 32, title, 1, 0);
    p.Rect(4, 43, w - 8, 1, 0);
    // For 102 by 152 the seal radius is min(102, 56) / 3 = 18, centred at y 44 + 64 / 2 = 76. For
    // 101 by 203 it is min(101, 107) / 3 = 33 at y 101.
    const int radius = std::min(w, h - 96) / 3;
    const int cy = 44 + (h - 88) / 2;
    p.Ring(w / 2, cy, radius, 3, 0);
    p.Text((w - DemoPicture::TextWidth("SIF", 2)) / 2, cy - 7, "SIF", 2, 0);
    for (int i = 0, x = 8; x < w - 10; ++i) {
        // Bar widths cycle 1, 2, 3, and the gaps alternate 1 and 2 pixels. Bars stop before x
        // reaches w - 10.
        const int bar = 1 + (i * 7) % 3;
        p.Rect(x, h - 38, bar, 28, 0);
        x += bar + 1 + (i * 5) % 2;
    }
    return p;
}

std::string LowerCaseCommand(std::string grf)
{
    // Only the first five characters are replaced, so the input must begin with the five-character
    // download command.
    grf.replace(0, 5, "~dgr:");
    return grf;
}

std::string Utf16LittleEndian(const std::string& ascii)
{
    // Starts with the UTF-16 little-endian mark, then follows each character with a zero byte,
    // which is right only for ASCII input.
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

std::string LfOnly(const std::string& text)
{
    return ReplaceAll(text, "\r\n", "\n");
}

}  // namespace

std::vector<DemoGrf::Package> DemoGrf::Packages()
{
    return {{1, "LOGOTIPOS DAS EMPRESAS"},
            {2, "SELOS E ÍCONES DE EMBALAGEM"},
            {3, "NOVOS GRÁFICOS (VAZIO)"},
            {4, "ETIQUETAS DE CAIXA (GRANDES)"},
            {5, "ARQUIVOS DE OUTROS SISTEMAS"}};
}

std::vector<DemoGrf::File> DemoGrf::StoredFiles(bool largeFiles)
{
    // The 4 x 6 picture is drawn once and scaled for both the 8 and the 12 dots-a-millimetre
    // files.
    const DemoPicture box = BoxLabel(102, 152, "CAIXA 4X6");
    std::vector<File> files;
    files.reserve(11);
    const auto add = [&files](int package, const char* name, std::string text) {
        // The key is the list size before the push, so the first file added is 1 and each later
        // one follows in call order.
        files.push_back(File{static_cast<int>(files.size()) + 1, package, name, std::move(text)});
    };
    add(1, "LOGO_FSJ", Initials("FSJ").ToGrf("LOGO_FSJ"));
    add(1, "LOGO_ICP", Initials("ICP").ToGrf("LOGO_ICP"));
    add(2, "SELO_SIF", Stamp().ToGrf("SELO_SIF"));
    add(2, "REFRIGERADO", Snowflake().ToGrf("REFRIGERADO"));
    add(2, "ESTE_LADO_PARA_CIMA", ArrowsUp().ToGrf("ESTE_LADO_PARA_CIMA"));
    add(2, "SELO_SIF_MINUSCULO", LowerCaseCommand(Stamp().ToGrf("SELO_SIF_MINUSCULO")));
    add(5, "REFRIGERADO_UTF16", Snowflake().ToGrf("REFRIGERADO_UTF16", 1, true));
    add(5, "SELO_SIF_BOM", Stamp().ToGrf("SELO_SIF_BOM", 1, true));
    add(4, "CAIXA_4X6_8DPMM", box.ToGrf("CAIXA_4X6_8DPMM", 8));
    if (largeFiles) {
        add(4, "CAIXA_4X6_12DPMM", box.ToGrf("CAIXA_4X6_12DPMM", 12));
        add(4, "PAINEL_4X8_24DPMM", BoxLabel(101, 203, "PAINEL 4X8").ToGrf("PAINEL_4X8_24DPMM", 24));
    }
    return files;
}

std::vector<DemoGrf::Sample> DemoGrf::Samples()
{
    // Each sample takes its name and bytes from the same drawing as the stored file of that name,
    // in the form the header lists.
    return {
        {"LOGO_FSJ.grf", "\r\n\r\n" + Initials("FSJ").ToGrf("LOGO_FSJ") + "\r\n\r\n  "},
        {"SELO_SIF_BOM.grf", "\xEF\xBB\xBF" + Stamp().ToGrf("SELO_SIF_BOM", 1, true) + "\r\n"},
        {"REFRIGERADO_UTF16.grf", Utf16LittleEndian(Snowflake().ToGrf("REFRIGERADO_UTF16", 1, true) + "\r\n")},
        {"SETA_MINUSCULO.grf", LfOnly(LowerCaseCommand(ArrowsUp().ToGrf("SETA_MINUSCULO", 1, true)) + "\r\n")},
        {"CAIXA_4X6_12DPMM.GRF", BoxLabel(102, 152, "CAIXA 4X6").ToGrf("CAIXA_4X6_12DPMM", 12, true) + "\r\n"},
        {"PAINEL_4X8_24DPMM.grf", BoxLabel(101, 203, "PAINEL 4X8").ToGrf("PAINEL_4X8_24DPMM", 24) + "\r\n"},
    };
}

void DemoGrf::WriteSamples(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw EInOutError("Cannot create the GRF samples folder '" + folder + "': " + error.message());
    for (const Sample& sample : Samples()) {
        const std::string path = folder + "/" + sample.fileName;
        // Binary mode writes the bytes untranslated, so CR LF, LF-only and UTF-16 samples keep
        // exactly the bytes built for them.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(sample.bytes.data(), static_cast<std::streamsize>(sample.bytes.size()));
        // Flushing before checking means a write failure is reported for this file rather than
        // lost when the stream closes.
        if (!out.flush()) throw EInOutError("Cannot write the GRF sample '" + path + "'");
    }
}
