// One render of a large GRF the way the viewer wraps it, ZPL text to PNG bytes.

#include "services/zpl-render/ZplRenderer.h"

#include <QGuiApplication>

#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A 4 x 6 inch graphic at 12 dpmm in plain hexadecimal, as GRF files are stored.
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

void RenderGrf(benchmark::State& state)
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
BENCHMARK(RenderGrf)->Unit(benchmark::kMillisecond);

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
