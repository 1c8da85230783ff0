// The viewer's picture work on a large label, each beside Qt's own operation on the same
// picture: decoding the service's PNG, a zoom step (halftone stretch of the whole picture
// against QImage::scaled with smooth scaling) and a quarter turn (against
// QImage::transformed). Times are wall clock; the CPU column counts every thread of the
// process, since Qt may scale on several.

#include "platform/image/BitmapOps.h"
#include "platform/image/TPngImage.h"

#include "support/BenchMain.h"

#include <QImage>
#include <QTransform>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 2400;
constexpr int kHeight = 3600;

// A 4 x 6 inch label at 24 dpmm, roughly: black bars and blocks on white.
const TBitmap& Label()
{
    static const TBitmap label = [] {
        TBitmap b(kWidth, kHeight);
        b.Fill(MakePixel(255, 255, 255));
        for (int y = 0; y < b.Height(); ++y) {
            TPixel* line = b.ScanLine(y);
            for (int x = 0; x < b.Width(); ++x) {
                if ((x / 7) % 3 == 0 && y < 1200) line[x] = MakePixel(0, 0, 0);
                if (y > 1800 && ((x / 40) + (y / 40)) % 2 == 0) line[x] = MakePixel(0, 0, 0);
            }
        }
        return b;
    }();
    return label;
}

const QImage& LabelImage()
{
    static const QImage image = Label().ToQImage();
    return image;
}

int Scaled(int side, int percent)
{
    return static_cast<int>(static_cast<std::int64_t>(side) * percent / 100);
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
BENCHMARK(DecodePng)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void HalftoneZoom(benchmark::State& state)
{
    const TBitmap& label = Label();
    const int percent = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const TBitmap shown =
            StretchedCopy(label, Scaled(label.Width(), percent), Scaled(label.Height(), percent), StretchMode::Halftone);
        benchmark::DoNotOptimize(shown.ScanLine(0));
    }
}

void QtSmoothScale(benchmark::State& state)
{
    const QImage& label = LabelImage();
    const int percent = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const QImage shown = label.scaled(Scaled(label.width(), percent), Scaled(label.height(), percent),
                                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(shown.constBits());
    }
}

void ZoomSteps(benchmark::internal::Benchmark* b)
{
    for (int percent : {10, 50, 90, 110, 200}) b->Arg(percent);
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}
BENCHMARK(HalftoneZoom)->Apply(ZoomSteps);
BENCHMARK(QtSmoothScale)->Apply(ZoomSteps);

void QuarterTurn(benchmark::State& state)
{
    const TBitmap& label = Label();
    for (auto _ : state) {
        const TBitmap turned = RotatedClockwise(label, 1);
        benchmark::DoNotOptimize(turned.ScanLine(0));
    }
}
BENCHMARK(QuarterTurn)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void QtQuarterTurn(benchmark::State& state)
{
    const QImage& label = LabelImage();
    const QTransform turn = QTransform().rotate(90);
    for (auto _ : state) {
        const QImage turned = label.transformed(turn);
        benchmark::DoNotOptimize(turned.constBits());
    }
}
BENCHMARK(QtQuarterTurn)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
