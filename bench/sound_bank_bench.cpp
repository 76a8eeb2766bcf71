// The cost of the synthesized sounds: setting up a scene's two clip lists (what start-up
// pays, since each clip is made only when first needed) and making each clip.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/SoundController.h"
#include "scenes/assets/SoundBank.h"

namespace spider {
namespace {

void BM_SceneClipLists(benchmark::State& state) {
    for (auto _ : state) {
        auto game = GameClipList();
        auto menu = MenuClipList();
        benchmark::DoNotOptimize(game.data());
        benchmark::DoNotOptimize(menu.data());
    }
}
BENCHMARK(BM_SceneClipLists);

void BM_SynthesizeClip(benchmark::State& state) {
    const auto id = static_cast<SoundClip>(state.range(0));
    state.SetLabel(std::string(SoundClipName(id)));
    double seconds = 0;
    for (auto _ : state) {
        AudioClip clip = SynthesizeSoundClip(id);
        seconds = clip.length();
        benchmark::DoNotOptimize(clip.samples().data());
    }
    state.counters["clip_s"] = seconds;
}
BENCHMARK(BM_SynthesizeClip)->DenseRange(0, kSoundClipCount - 1)->Unit(benchmark::kMillisecond);

void BM_SynthesizeWholeBank(benchmark::State& state) {
    for (auto _ : state)
        for (int v = 0; v < kSoundClipCount; ++v) {
            AudioClip clip = SynthesizeSoundClip(static_cast<SoundClip>(v));
            benchmark::DoNotOptimize(clip.samples().data());
        }
}
BENCHMARK(BM_SynthesizeWholeBank)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spider
