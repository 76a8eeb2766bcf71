// The order of work inside one frame. Each step of a single frame writes a line; every case
// checks one step against the step before it, so exchanging any two steps breaks a case.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/tween.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

struct Trace {
    bool recording = false;
    std::vector<std::string> lines;
    void Write(const std::string& step) {
        if (recording) lines.push_back(step);
    }
};

// Reached by the UI's pointer dispatch, in the input step.
class PressTarget : public Component, public IPointerDownHandler {
public:
    Trace* trace = nullptr;
    void OnPointerDown(const PointerEventData&) override { trace->Write("input"); }
};

class Victim : public Component {
public:
    Trace* trace = nullptr;

protected:
    void OnDestroy() override { trace->Write("destroy"); }
};

// Keeps a routine, a repeating call and a tween going; while recording, its Update ends
// the victim and asks for the next scene.
class Stepper : public Component {
public:
    Trace* trace = nullptr;
    Victim* victim = nullptr;
    int nextScene = 0;

protected:
    void Start() override {
        StartCoroutine(EveryFrame());
        InvokeRepeating("tick", 0, 0, [this] { trace->Write("invoke"); });
        Tweens::Move(transform(), {5, 5, 0}, 1000).OnUpdate([this] { trace->Write("tween"); });
    }
    void Update() override {
        trace->Write("update");
        if (!trace->recording) return;
        Destroy(victim);
        SceneManager::LoadScene(nextScene);
    }

private:
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame();
            trace->Write("routine");
        }
    }
};

struct StepCase {
    const char* step;
    const char* after;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.step << " after " << c.after; }

class FrameOrderTest : public testing::EngineTest, public ::testing::WithParamInterface<StepCase> {
protected:
    static constexpr int kFirstScene = 100;
    static constexpr int kNextScene = 101;

    // One frame of every step, traced.
    void RecordOneFrame() {
        SceneManager::RegisterBuilder(kNextScene, "Next", [this](Scene&) { trace_.Write("scene"); });
        BuildScene(
            [this](Scene&) {
                GameObject* canvas = GameObject::Create("Canvas");
                canvas->AddComponent<RectTransform>();
                canvas->AddComponent<Canvas>()->referenceResolution = {1920, 1080};
                GameObject* pad = GameObject::Create("Pad", &canvas->transform());
                pad->AddComponent<RectTransform>()->Stretch();
                pad->AddComponent<Image>();
                pad->AddComponent<PressTarget>()->trace = &trace_;

                // Kept across loads, so only its own destroy ends it, not the scene switch.
                GameObject* kept = GameObject::Create("Victim");
                DontDestroyOnLoad(kept);
                auto* victim = kept->AddComponent<Victim>();
                victim->trace = &trace_;
                auto* stepper = GameObject::Create("Stepper")->AddComponent<Stepper>();
                stepper->trace = &trace_;
                stepper->victim = victim;
                stepper->nextScene = kNextScene;
            },
            kFirstScene);
        Step();  // everything starts
        Engine::Get().AddFrameHook(FramePhase::BeforeRender, [this] { trace_.Write("render"); });
        Input::QueuePointerDown({960, 540});
        trace_.recording = true;
        Step();
        trace_.recording = false;
    }

    // Where a step first wrote in the frame; -1 when it did not.
    int At(const std::string& step) const {
        auto it = std::find(trace_.lines.begin(), trace_.lines.end(), step);
        return it == trace_.lines.end() ? -1 : static_cast<int>(it - trace_.lines.begin());
    }
    std::string Lines() const {
        std::string all;
        for (const auto& l : trace_.lines) all += l + " ";
        return all;
    }

    Trace trace_;
};

TEST_P(FrameOrderTest, StepRunsAfterTheOneBeforeIt) {
    const StepCase& c = GetParam();
    RecordOneFrame();
    ASSERT_NE(At(c.step), -1) << "frame: " << Lines();
    ASSERT_NE(At(c.after), -1) << "frame: " << Lines();
    EXPECT_LT(At(c.after), At(c.step)) << "frame: " << Lines();
}

// Input → per-frame hooks → routines due → delayed calls due → tweens → end-of-frame work
// (destroys, then the scene switch) → what the renderer sees.
INSTANTIATE_TEST_SUITE_P(Steps, FrameOrderTest,
                         ::testing::Values(StepCase{"update", "input"}, StepCase{"routine", "update"},
                                           StepCase{"invoke", "routine"}, StepCase{"tween", "invoke"},
                                           StepCase{"destroy", "tween"}, StepCase{"scene", "destroy"},
                                           StepCase{"render", "scene"}),
                         [](const ::testing::TestParamInfo<StepCase>& param) {
                             return std::string(param.param.step) + "_after_" + param.param.after;
                         });

}  // namespace
}  // namespace spider
