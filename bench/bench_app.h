#pragma once
// The real app run in process for a benchmark: headless, in a fresh data folder of its own,
// at the start-up scene; and frames stepped at 60 a second.
#include <filesystem>
#include <string>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/host.h"
#include "scenes/Scenes.h"

namespace spider::bench {

inline void Step(int frames) {
    constexpr double kFrame = 1.0 / 60.0;
    for (int i = 0; i < frames; ++i) {
        Engine::Get().Frame(kFrame);
        Clock::Advance(kFrame);
    }
}

inline void StartHeadlessApp(const std::string& folderName) {
    HostOptions o;
    o.headless = true;
    o.dataDir = (std::filesystem::temp_directory_path() / folderName).string();
    std::filesystem::remove_all(o.dataDir);
    o.clock = DateTime::FromCivil(2026, 12, 27, 10, 0, 0);
    o.seed = 3;
    ApplyHostOptions(o);
    Audio::Init(true);
    RegisterScenes();
    Engine::Get().LoadSceneNow(0);
}

}  // namespace spider::bench
