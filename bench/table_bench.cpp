// Frame cost on a full dealt Spider table: the update alone, and the update with a
// software-rendered 1920x1080 frame, without and with the confetti burst and rain flying.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "meta/VFXController.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/host.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_particles.h"
#include "platform/video.h"
#include "scenes/Scenes.h"

namespace spider {
namespace {

constexpr double kDt = 1.0 / 60.0;

void Step(int n) {
    for (int i = 0; i < n; ++i) {
        Engine::Get().Frame(kDt);
        Clock::Advance(kDt);
    }
}

// A headless app in a fresh data folder, dealt into a Spider game.
void DealTable() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    HostOptions o;
    o.headless = true;
    o.dataDir = (std::filesystem::temp_directory_path() / "spider-table-bench").string();
    std::filesystem::remove_all(o.dataDir);
    o.clock = DateTime::FromCivil(2026, 12, 27, 10, 0, 0);
    o.seed = 3;
    ApplyHostOptions(o);
    Audio::Init(true);
    RegisterScenes();
    Engine::Get().LoadSceneNow(0);
    Step(70);  // the splash moves on to the menu
    SceneManager::LoadScene(2);
    Step(200);  // the opening deal
}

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

}  // namespace
}  // namespace spider
