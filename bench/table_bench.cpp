// Frame cost on a full dealt Spider table at 1920x1080: the update alone; the update with
// the headless frame (only what changed is drawn, so a still table draws nothing), without
// and with the confetti burst and rain flying; the whole frame drawn from scratch (images
// already scaled to their size on screen); and a frame of a drag, where only the moving
// run's rectangles are drawn; a whole opening deal and a row from the stock, each frame drawn
// as the window does.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/HintController.h"
#include "game/ReferencesGame.h"
#include "bench/bench_app.h"
#include "meta/VFXController.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/canvas.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_particles.h"
#include "platform/video.h"
#include "scenes/Scenes.h"

namespace spider {
namespace {

using bench::Step;
using bench::StepAndDraw;
using bench::Tap;

// A headless app in a fresh data folder, dealt into a Spider game.
void DealTable() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    bench::StartHeadlessApp("spider-table-bench");
    Step(70);  // the splash moves on to the menu
    SceneManager::LoadScene(2);
    Step(200);  // the opening deal
}

// One hint search as the game runs it on the dealt table: every legal move and the count.
void BM_HintSearchOnTheTable(benchmark::State& state) {
    DealTable();
    HintController* hints = ReferencesGame::Inst()->HintCont.get();
    for (auto _ : state) hints->SearchForHint();
    state.counters["hints"] = hints->_hintCount;
}
BENCHMARK(BM_HintSearchOnTheTable)->Unit(benchmark::kMicrosecond);

void BM_TableUpdate(benchmark::State& state) {
    DealTable();
    for (auto _ : state) Step(1);
}
BENCHMARK(BM_TableUpdate)->Unit(benchmark::kMicrosecond);

void BM_TableUpdateAndRender(benchmark::State& state) {
    DealTable();
    std::string error;
    auto video = VideoBackend::Create({true, 1920, 1080, RendererChoice::Software}, error);
    if (!video) {
        state.SkipWithError(error.c_str());
        return;
    }
    VFXController* vfx = state.range(0) ? VFXController::Inst() : nullptr;
    int64_t pieces = 0, frames = 0;
    for (auto _ : state) {
        // The burst and the rain, started again whenever they have ended.
        if (vfx && !vfx->_confettiRain->isPlaying()) vfx->PlayRain();
        if (vfx && !vfx->_confetti->isPlaying()) vfx->PlayConfetti();
        Step(1);
        if (vfx) pieces += vfx->_confetti->ParticleCount() + vfx->_confettiRain->ParticleCount();
        ++frames;
        DrawList list;
        BuildDrawList(list);
        video->Render(list);
        benchmark::DoNotOptimize(list.quads().size());
    }
    state.counters["pieces"] = frames ? static_cast<double>(pieces) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_TableUpdateAndRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The dealt table drawn once into a 1920x1080 canvas.
void ShowTable(SoftwareCanvas& canvas) {
    DealTable();
    canvas.SetSize(1920, 1080);
    DrawList first;
    BuildDrawList(first);
    canvas.Draw(first);
}

void BM_FullTableFrameFromScratch(benchmark::State& state) {
    SoftwareCanvas canvas;
    ShowTable(canvas);
    for (auto _ : state) {
        Step(1);
        DrawList list;
        BuildDrawList(list);
        canvas.Invalidate();
        benchmark::DoNotOptimize(canvas.Draw(list).size());
    }
}
BENCHMARK(BM_FullTableFrameFromScratch)->Unit(benchmark::kMillisecond);

void BM_DragFrame(benchmark::State& state) {
    DealTable();
    SoftwareCanvas canvas;
    canvas.SetSize(1920, 1080);
    // Hold the first column's open card and move it about, a few pixels a frame.
    const Vec2 start{97, 300};
    Input::QueuePointerDown(start);
    Step(1);
    DrawList first;
    BuildDrawList(first);
    canvas.Draw(first);
    int64_t pixels = 0, frames = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frames % 120);
        Input::QueuePointerMove(start + Vec2{t * 6, t * 3});
        Step(1);
        DrawList list;
        BuildDrawList(list);
        for (auto& r : canvas.Draw(list)) pixels += r.area();
        ++frames;
    }
    Input::QueuePointerUp(start);
    Step(30);
    state.counters["redrawn_px_per_frame"] = static_cast<double>(pixels) / static_cast<double>(std::max<int64_t>(1, frames));
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMillisecond);

// The deal restarted from the menu, frame by frame, until the last card has turned: the
// update and the frame drawn where it changed, into a canvas that showed the table before.
void BM_OpeningDeal(benchmark::State& state) {
    DealTable();
    SoftwareCanvas canvas;
    canvas.SetSize(1920, 1080);
    int64_t pixels = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tap({370, 1006});  // Menu
        Step(60);
        Tap({960, 398});  // Restart
        Step(1);
        DrawList first;
        BuildDrawList(first);
        canvas.Invalidate();
        canvas.Draw(first);
        state.ResumeTiming();
        pixels += StepAndDraw(canvas, 180);
        frames += 180;
    }
    state.counters["redrawn_px_per_frame"] = static_cast<double>(pixels) / static_cast<double>(std::max<int64_t>(1, frames));
}
BENCHMARK(BM_OpeningDeal)->Unit(benchmark::kMillisecond)->Iterations(6);

// A row dealt from the stock, frame by frame for two seconds: each card flies from the
// stock to its column, turning face up on the way.
void BM_StockRow(benchmark::State& state) {
    SoftwareCanvas canvas;
    ShowTable(canvas);
    int64_t pixels = 0, frames = 0;
    for (auto _ : state) {
        Tap({1825, 930});  // the stock
        pixels += StepAndDraw(canvas, 120);
        frames += 120;
    }
    state.counters["redrawn_px_per_frame"] = static_cast<double>(pixels) / static_cast<double>(std::max<int64_t>(1, frames));
}
BENCHMARK(BM_StockRow)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
}  // namespace spider
