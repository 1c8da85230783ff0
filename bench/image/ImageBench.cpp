// The viewer's picture work on a large label: decoding the service's PNG, a zoom step
// (halftone stretch of the whole picture) and a quarter turn.

#include "platform/image/BitmapOps.h"
#include "platform/image/TPngImage.h"

#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

namespace {

// A 4 x 6 inch label at 12 dpmm (1219 x 1829 dots): black bars and blocks on white.
TBitmap Label()
{
    TBitmap b(1219, 1829);
    b.Fill(MakePixel(255, 255, 255));
    for (int y = 0; y < b.Height(); ++y) {
        TPixel* line = b.ScanLine(y);
        for (int x = 0; x < b.Width(); ++x) {
            if ((x / 7) % 3 == 0 && y < 600) line[x] = MakePixel(0, 0, 0);
            if (y > 900 && ((x / 40) + (y / 40)) % 2 == 0) line[x] = MakePixel(0, 0, 0);
        }
    }
    return b;
}

void DecodePng(benchmark::State& state)
{
    TPngImage png;
    png.Assign(Label());
    const Bytes file = png.SaveToBytes();
    for (auto _ : state) {
        TPngImage decoded;
        decoded.LoadFromBytes(file);
        benchmark::DoNotOptimize(decoded.Bitmap().ScanLine(0));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(DecodePng)->Unit(benchmark::kMillisecond);

void HalftoneZoom(benchmark::State& state)
{
    const TBitmap label = Label();
    const int percent = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const TBitmap shown = StretchedCopy(label, label.Width() * percent / 100, label.Height() * percent / 100, StretchMode::Halftone);
        benchmark::DoNotOptimize(shown.ScanLine(0));
    }
}
BENCHMARK(HalftoneZoom)->Arg(10)->Arg(50)->Arg(90)->Arg(110)->Arg(200)->Unit(benchmark::kMillisecond);

void QuarterTurn(benchmark::State& state)
{
    const TBitmap label = Label();
    for (auto _ : state) {
        const TBitmap turned = RotatedClockwise(label, 1);
        benchmark::DoNotOptimize(turned.ScanLine(0));
    }
}
BENCHMARK(QuarterTurn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
