#pragma once
// The real app run in process for a benchmark: headless, in a fresh data folder of its own,
// at the start-up scene; and frames stepped at 60 a second.
#include <filesystem>
#include <string>

#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/render.h"
#include "scenes/Scenes.h"

namespace spider::bench {

inline void Step(int frames) {
    constexpr double kFrame = 1.0 / 60.0;
    for (int i = 0; i < frames; ++i) {
        Engine::Get().Frame(kFrame);
        Clock::Advance(kFrame);
    }
}

inline void Tap(Vec2 at) {
    Input::QueuePointerDown(at);
    Step(1);
    Input::QueuePointerUp(at);
    Step(1);
}

// Frames stepped and drawn where they changed, as the window does; answers the pixels redrawn.
// Kept out of line so that a profiler can count these frames alone
// (valgrind --tool=callgrind --toggle-collect='*StepAndDraw*').
[[gnu::noinline]] inline int64_t StepAndDraw(SoftwareCanvas& canvas, int frames) {
    int64_t pixels = 0;
    for (int i = 0; i < frames; ++i) {
        Step(1);
        DrawList list;
        BuildDrawList(list);
        for (auto& r : canvas.Draw(list)) pixels += r.area();
    }
    return pixels;
}

// `record`: a saved record (bench/data) the app starts from; none: a first start.
inline void StartHeadlessApp(const std::string& folderName, const std::string& record = {}) {
    HostOptions o;
    o.headless = true;
    o.dataDir = (std::filesystem::temp_directory_path() / folderName).string();
    std::filesystem::remove_all(o.dataDir);
    if (!record.empty()) {
        std::filesystem::create_directories(o.dataDir);
        std::filesystem::copy_file(record, std::filesystem::path(o.dataDir) / "ss.dat");
    }
    o.clock = DateTime::FromCivil(2026, 12, 27, 10, 0, 0);
    o.seed = 3;
    ApplyHostOptions(o);
    Audio::Init(true);
    RegisterScenes();
    Engine::Get().LoadSceneNow(0);
}

}  // namespace spider::bench
