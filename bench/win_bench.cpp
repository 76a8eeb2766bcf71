// The win at 1920x1080: from the move that completes the last set, six seconds of frames
// drawn where they changed, as the window draws them (the set's flight, the panel popping in,
// the ribbon, the stars, the numbers counting and the confetti and rain). Run it on its own
// (--benchmark_filter=BM_WinCelebration): it starts the app on a record of its own.
#include <benchmark/benchmark.h>

#include "bench/bench_app.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/render.h"

namespace spider {
namespace {

using bench::Step;
using bench::StepAndDraw;
using bench::Tap;

void BM_WinCelebration(benchmark::State& state) {
    bench::StartHeadlessApp("spider-win-bench", SPIDER_BENCH_DATA "/last-set.dat");
    Step(90);              // the splash, then the game and its continue panel
    Tap({1180, 710});      // Continue
    Step(90);
    SoftwareCanvas canvas;
    canvas.SetSize(1920, 1080);
    StepAndDraw(canvas, 1);
    int64_t pixels = 0, frames = 0;
    for (auto _ : state) {
        // The ace onto the two, dragged over a third of a second: the last set completes.
        const Vec2 from{289, 69}, to{98, 600};
        Input::QueuePointerDown(from);
        pixels += StepAndDraw(canvas, 1);
        for (int i = 1; i <= 20; ++i) {
            Input::QueuePointerMove(from + (to - from) * (static_cast<float>(i) / 20));
            pixels += StepAndDraw(canvas, 1);
        }
        Input::QueuePointerUp(to);
        pixels += StepAndDraw(canvas, 360);
        frames += 381;
    }
    state.counters["redrawn_px_per_frame"] = static_cast<double>(pixels) / static_cast<double>(std::max<int64_t>(1, frames));
}
BENCHMARK(BM_WinCelebration)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace spider
