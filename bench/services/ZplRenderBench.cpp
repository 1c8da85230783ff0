// zpl-render on the viewer's work: a 4 x 6 inch label at 8 dpmm holding a GRF of about 100 kB,
// wrapped as the viewer wraps a stored file, rendered to PNG bytes in process and answered
// over loopback HTTP, against decoding the GRF's data alone. Also one render of a large
// 12 dpmm GRF and of the viewer's error label.

#include "services/zpl-render/GraphicData.h"
#include "services/zpl-render/ZplRenderServer.h"
#include "services/zpl-render/ZplRenderer.h"

#include <QGuiApplication>

#include <httplib.h>

#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kRowBytes = 102;  // 813 dots: 4 inches at 8 dpmm
constexpr int kRows = 485;      // with a line end a row, about 100 kB of text

// The hexadecimal rows of a stored GRF: bars, a checker and blank stretches, as a logo has.
std::string GrfData()
{
    std::string data;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kRowBytes; ++x) {
            const bool bar = (x / 6) % 2 == 0 && y < 160;
            const bool checker = y > 300 && ((x / 4) + (y / 32)) % 2 == 0;
            data += bar ? "FF" : checker ? "F0" : "00";
        }
        data += "\r\n";
    }
    return data;
}

const std::string& StoredGrf()
{
    static const std::string grf =
        "~DGR:LOGO.GRF," + std::to_string(kRowBytes * kRows) + "," + std::to_string(kRowBytes) + ",\r\n" + GrfData();
    return grf;
}

// What the viewer posts for it.
std::string ViewerZpl()
{
    std::string zpl = "^XA ^FO0,0" + StoredGrf() + "^FS^XZ";
    zpl.replace(zpl.find("~DGR:"), 5, "^GFA,");
    return zpl;
}

const char* const kPath = "/v1/printers/8dpmm/labels/4x6/0/";

void DecodeGrfAlone(benchmark::State& state)
{
    const std::string data = GrfData();
    for (auto _ : state) {
        const auto bytes = GraphicData::Decode(data, kRowBytes * kRows, kRowBytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * StoredGrf().size()));
}
BENCHMARK(DecodeGrfAlone)->Unit(benchmark::kMicrosecond);

void RenderGrfLabel(benchmark::State& state)
{
    const std::string zpl = ViewerZpl();
    const LabelRequest request = LabelRequest::Parse("8dpmm", "4x6", "0");
    for (auto _ : state) {
        ZplRenderer renderer(request);
        const std::string png = renderer.Render(zpl).EncodePng();
        benchmark::DoNotOptimize(png.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * StoredGrf().size()));
}
BENCHMARK(RenderGrfLabel)->Unit(benchmark::kMicrosecond);

void AnswerGrfLabel(benchmark::State& state)
{
    ZplRenderServer server;
    httplib::Client client("127.0.0.1", server.Start("127.0.0.1", 0));
    client.set_keep_alive(true);
    const std::string zpl = ViewerZpl();
    for (auto _ : state) {
        const auto answer = client.Post(kPath, zpl, "application/x-www-form-urlencoded");
        if (!answer || answer->status != 200) state.SkipWithError("no PNG");
        benchmark::DoNotOptimize(answer->body.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * StoredGrf().size()));
}
BENCHMARK(AnswerGrfLabel)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A 4 x 6 inch graphic at 12 dpmm in plain hexadecimal.
std::string LargeGrfLabel()
{
    const int perRow = 153, rows = 1829;
    std::string zpl = "^XA ^FO0,0^GFA,BIG.GRF," + std::to_string(perRow * rows) + "," + std::to_string(perRow) + ",";
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < perRow; ++x) zpl += (x + y / 8) % 2 == 0 ? "F0" : "0F";
        zpl += "\r\n";
    }
    return zpl + "^FS^XZ";
}

void RenderLargeGrf(benchmark::State& state)
{
    const std::string zpl = LargeGrfLabel();
    const LabelRequest request = LabelRequest::Parse("12dpmm", "4.08x6.1", "0");
    for (auto _ : state) {
        ZplRenderer renderer(request);
        const std::string png = renderer.Render(zpl).EncodePng();
        benchmark::DoNotOptimize(png.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * zpl.size()));
}
BENCHMARK(RenderLargeGrf)->Unit(benchmark::kMillisecond);

void RenderText(benchmark::State& state)
{
    const std::string zpl = "^XA ^CF0,50 ^FO20,20^FDFalha ao Desenhar a Imagem. Por favor verifique.^FS ^XZ";
    const LabelRequest request = LabelRequest::Parse("8dpmm", "2.75590551181102x1.96850393700787", "0");
    for (auto _ : state) {
        ZplRenderer renderer(request);
        const std::string png = renderer.Render(zpl).EncodePng();
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(RenderText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
