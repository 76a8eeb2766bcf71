/*
 * Gives each test a reset engine with a fixed start time, seed and language. SetUp applies these
 * options, then the test builds a scene and steps it, engine and clock advancing together by 1/60
 * s a frame. TearDown resets the engine before deleting its folder.
 */
#pragma once
// A headless engine in a fresh data folder, stepped frame by frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/time.h"

namespace spider::testing {

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    void SetUp() override {
        // The process id separates test processes running at once, the counter the tests within
        // one.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("spider-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(dataDir_);
        Engine::Reset();
        HostOptions o;
        o.headless = true;
        o.dataDir = dataDir_.string();
        o.clock = DateTime::FromCivil(2026, 12, 27, 10, 0, 0);
        o.seed = 1234;
        o.lang = "en-US";
        ApplyHostOptions(o);
    }
    void TearDown() override {
        Engine::Reset();
        // With an error_code, remove_all reports a failed delete without throwing.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Engine::Get().Frame(kDt);
            Clock::Advance(kDt);
        }
    }
    // Rounds to the nearest frame where a bare cast would truncate: 0.33 s is 19.8 frames, so 20
    // run.
    void StepSeconds(double s) { Step(static_cast<int>(s / kDt + 0.5)); }

    // Builds a scene of our own under a build index the game does not use, at once.
    void BuildScene(std::function<void(Scene&)> builder, int index = 100) {
        SceneManager::RegisterBuilder(index, "Test" + std::to_string(index), std::move(builder));
        Engine::Get().LoadSceneNow(index);
    }
    const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    static inline int counter_ = 0;
};

}  // namespace spider::testing
