// A window that slept runs the slept time as few frames, yet every wait and delayed call that
// fell due in it runs in its order, at its time, and game time adds up to the wall clock's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/time.h"
#include "platform/window_time.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

class Sleeper : public Component {
public:
    void Update() override { ++frames; }
    Routine Waits(double seconds) {
        co_await Wait(seconds);
        Note("wait");
        co_await Wait(seconds);
        Note("wait again");
    }
    Routine EveryFrame() {
        for (;;) co_await NextFrame();
    }
    void Note(const std::string& what) { log.push_back({what, Time::timeAsDouble()}); }
    struct Entry {
        std::string what;
        double at;
    };
    std::vector<Entry> log;
    int frames = 0;
};

class WindowTime : public testing::EngineTest {};

TEST_F(WindowTime, ASleptSpanRunsWhatFellDueInOrderInFewFrames) {
    Sleeper* s = nullptr;
    BuildScene([&](Scene&) { s = GameObject::Create("S")->AddComponent<Sleeper>(); });
    Step();
    const double start = Time::timeAsDouble();
    s->Invoke("Late", 1.3, [s] { s->Note("late"); });
    s->InvokeRepeating("Tick", 0.5, 0.5, [s] { s->Note("tick"); });
    s->StartCoroutine(s->Waits(0.7));
    s->frames = 0;
    AdvanceWindowTime(1.6);

    const std::vector<std::pair<std::string, double>> expected{
        {"tick", 0.5}, {"wait", 0.7}, {"tick", 1.0}, {"late", 1.3}, {"wait again", 1.4}, {"tick", 1.5}};
    ASSERT_EQ(s->log.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(s->log[i].what, expected[i].first) << i;
        EXPECT_NEAR(s->log[i].at - start, expected[i].second, kFrame) << i;
    }
    EXPECT_NEAR(Time::timeAsDouble() - start, 1.6, 1e-6);
    EXPECT_LE(s->frames, static_cast<int>(expected.size()) + 2);  // not a frame every tenth of a second
}

TEST_F(WindowTime, NothingDueIsOneFrameAndAStallOneShortFrame) {
    Sleeper* s = nullptr;
    BuildScene([&](Scene&) { s = GameObject::Create("S")->AddComponent<Sleeper>(); });
    Step();
    s->frames = 0;
    double before = Time::timeAsDouble();
    AdvanceWindowTime(3.0);
    EXPECT_EQ(s->frames, 1);
    EXPECT_NEAR(Time::timeAsDouble() - before, 3.0, 1e-6);
    before = Time::timeAsDouble();
    AdvanceWindowTime(kStall + 60);
    EXPECT_NEAR(Time::timeAsDouble() - before, kMaxStep, 1e-6);
}

TEST_F(WindowTime, RoutinesWaitingOnFramesGetShortFrames) {
    Sleeper* s = nullptr;
    BuildScene([&](Scene&) { s = GameObject::Create("S")->AddComponent<Sleeper>(); });
    s->StartCoroutine(s->Waits(100));  // only a timed wait: not frame work
    s->StartCoroutine(s->EveryFrame());
    Step();
    s->frames = 0;
    AdvanceWindowTime(1.0);
    EXPECT_EQ(s->frames, 10);
}

}  // namespace
}  // namespace spider
