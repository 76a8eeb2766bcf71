// One frame of the engine loop with N running tweens: a full deal of 104 cards moving is
// the most the game runs at once; 200 and 1000 leave room. Arg 0 is the bare frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/frame_hooks.h"
#include "platform/tween.h"

namespace spider {
namespace {

constexpr int kBenchScene = 900;

void BM_FrameWithRunningTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::Reset();
    InstallFrameHooks();
    std::vector<GameObject*> cards;
    SceneManager::RegisterBuilder(kBenchScene, "TweenBench", [&](Scene&) {
        for (int i = 0; i < count; ++i) cards.push_back(GameObject::Create("Card" + std::to_string(i)));
    });
    Engine::Get().LoadSceneNow(kBenchScene);
    // Long enough never to end while measured; a mix of the kinds a deal and a win run.
    for (int i = 0; i < count; ++i) {
        Transform& t = cards[i]->transform();
        const float f = static_cast<float>(i);
        switch (i % 4) {
            case 0: Tweens::Move(t, {f, -f, 0}, 1e6f).OnComplete([] {}); break;
            case 1: Tweens::LocalRotate(t, {0, -90, 0}, 1e6f); break;
            case 2: Tweens::Jump(t, {f, 2, 0}, -2, 1, 1e6f); break;
            case 3: Tweens::Scale(t, 1.2f, 1e6f).OnUpdate([] {}); break;
        }
    }
    for (auto _ : state) Engine::Get().Frame(1.0 / 60.0);
    state.counters["tweens"] = Tweens::ActiveCount();
    Engine::Reset();
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spider
