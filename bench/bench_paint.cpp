// The painting toolkit's costs on the album's 900 x 600 canvas. A frame of painting: the
// pointer samples of one 50 Hz frame (60 samples a second arrive one or two a frame) with the
// largest brush, at a quick child's speed and at a flung mouse's; a stroke ends every second,
// packing its undo step. One iteration is one frame. Targets: under 1 ms a frame, and a fill
// of the whole canvas under 10 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Log.h"
#include "kit/paint/PaintCanvas.h"

namespace {

using namespace kp;
using namespace kp::paint;

constexpr int kWidth = 900, kHeight = 600;
constexpr float kLargestBrush = 30.f;  // radius, as the album's biggest brush button

void BM_PaintFrameLargestBrush(benchmark::State& state) {
    Debug::SetQuiet(true);
    PaintCanvas canvas(kWidth, kHeight);
    const float speed = float(state.range(0));  // pixels a second
    const Brush brush{kLargestBrush, Argb(230, 40, 60), state.range(1) != 0};
    int sample = 0;
    int frame = 0;
    auto at = [&](int n) {
        // A loop round the canvas, as a child scribbles.
        const float t = float(n) * speed / 60.f / 300.f;
        return Vector2{450.f + 380.f * std::cos(t), 300.f + 240.f * std::sin(t * 1.3f)};
    };
    canvas.BeginStroke(0, at(0), brush);
    for (auto _ : state) {
        // 60 samples a second at 50 frames a second: one sample, and a second every fifth frame.
        const int samples = frame % 5 == 4 ? 2 : 1;
        for (int i = 0; i < samples; ++i) canvas.ExtendStroke(0, at(++sample));
        if (++frame % 50 == 0) {
            canvas.EndStroke(0);
            canvas.BeginStroke(0, at(sample), brush);
        }
        benchmark::DoNotOptimize(canvas.image()->data());
    }
}
BENCHMARK(BM_PaintFrameLargestBrush)
    ->ArgsProduct({{1500, 6000}, {0, 1}})
    ->ArgNames({"px_per_s", "rainbow"})
    ->Unit(benchmark::kMicrosecond);

void BM_FillWholeCanvas(benchmark::State& state) {
    Debug::SetQuiet(true);
    PaintCanvas canvas(kWidth, kHeight);
    const std::uint32_t colours[2] = {Argb(40, 120, 230), Argb(250, 200, 30)};
    int n = 0;
    for (auto _ : state) {
        if (!canvas.Fill({450, 300}, colours[n++ % 2])) state.SkipWithError("nothing filled");
        benchmark::DoNotOptimize(canvas.image()->data());
    }
}
BENCHMARK(BM_FillWholeCanvas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
