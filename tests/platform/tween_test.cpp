/*
 * Runs tweens through simulated frames of 1/60 s and checks where values stand, on which frame
 * callbacks run and what is left alive. A test makes tweens on the fixture's objects, advances
 * with Step, then compares positions, callback counts or frame numbers. Curves are compared with a
 * small tolerance on the way, but end values are mostly compared exactly, because a finished tween
 * must write its target itself. Many callbacks capture test locals by reference, so those locals
 * have to outlive the frames being stepped. Tests that loop over cases mostly call KillAll first,
 * so one case cannot disturb the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// Runs a function once from its Update, where game code makes most of its tweens.
class Doer : public Component {
public:
    std::function<void()> once;

protected:
    void Update() override {
        // once is emptied before the call, so the function runs a single time, and it may store a
        // new function in once for a later Update.
        if (auto fn = std::exchange(once, nullptr)) fn();
    }
};

// A component that owns a value driven by a tween.
class Counter : public Component {
public:
    float value = 0;
};

// Compares angles modulo whole turns: remainder gives the signed distance to the nearest multiple
// of 360, so 315 and -45 differ by 360 and count as equal.
bool SameAngle(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)) < 1e-3f; }

// Gives each test a scene with two objects: mostly a is driven and b serves as the bystander. The
// pointers do not keep the objects alive, so they must not be used after a Destroy has taken
// effect or another scene is built.
class TweenTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BuildScene([this](Scene&) {
            a = GameObject::Create("A");
            b = GameObject::Create("B");
        });
    }
    Transform& ta() { return a->transform(); }
    Transform& tb() { return b->transform(); }

    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

// ---- timing ----

TEST_F(TweenTest, MoveEndsExactlyOnItsLastFrameAndCompletesOnce) {
    const Vec3 to{3, -1.5f, 0.25f};
    // A tween made inside an Update sees the rest of that frame, one made between frames does not.
    // Both must take the same 12 frames, so the first kind gets an extra Step in which no time
    // passes for it.
    for (bool inUpdate : {false, true}) {
        SCOPED_TRACE(inUpdate ? "made in an Update" : "made between frames");
        ta().SetPosition({0, 0, 0});
        int completions = 0;
        Tween t;
        auto make = [&] { t = Tweens::Move(ta(), to, 0.2f).OnComplete([&] { ++completions; }); };
        if (inUpdate) {
            a->AddComponent<Doer>()->once = make;
            Step();  // the frame it is made in, at no time elapsed
            ASSERT_TRUE(t.IsActive());
            EXPECT_EQ(ta().position(), (Vec3{0, 0, 0}));
        } else {
            make();
        }
        // 0.2 s is 12 frames, so after 11 the tween must still be running and short of its target.
        Step(11);  // 0.183 s
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(t.IsActive());
        EXPECT_LT(ta().position().x, to.x);
        Step();  // 0.2 s
        EXPECT_EQ(ta().position(), to);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t.IsActive());
        // Half a second more would expose a second completion or a late write to the position.
        Step(30);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(ta().position(), to);
    }
}

TEST_F(TweenTest, ReadsItsStartWhenItsDelayEnds) {
    Tween t = Tweens::Move(ta(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(15);  // waiting
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(ta().position(), (Vec3{0, 0, 0}));
    ta().SetPosition({4, 0, 0});  // moved by someone else while the tween waits
    Step(15);                      // the delay ends: the start is read now
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(ta().position().x, 4, 1e-4);
    // Halfway from 4 to 10 is 7. Had the start been read when the tween was made, at 0, this would
    // be 5.
    Step(15);
    EXPECT_NEAR(ta().position().x, 7, 1e-4);
    Step(15);
    EXPECT_EQ(ta().position(), (Vec3{10, 0, 0}));
}

TEST_F(TweenTest, CoinsLandOneAfterAnotherByTheirDelays) {
    // Five coins of 0.5 s, each 0.1 s after the one before: landings at 0.5 to 0.9 s.
    std::vector<int64_t> landed;
    std::vector<GameObject*> coins;
    for (int i = 0; i < 5; ++i) {
        coins.push_back(GameObject::Create("Coin" + std::to_string(i)));
        Tweens::Move(coins.back()->transform(), {8, 4, 0}, 0.5f)
            .SetDelay(0.1f * static_cast<float>(i))
            .OnComplete([&] { landed.push_back(Time::frameCount()); });
    }
    StepSeconds(1);
    // The first coin lands on frame 30 and each later one 6 frames after, since 0.1 s is 6 frames.
    // These are absolute frame counts, so the test relies on the count starting from zero.
    EXPECT_EQ(landed, (std::vector<int64_t>{30, 36, 42, 48, 54}));
    for (auto* c : coins) EXPECT_EQ(c->transform().position(), (Vec3{8, 4, 0}));
}

TEST_F(TweenTest, EasingShapesTheWayButEveryCurveEndsOnTheTarget) {
    struct Case {
        std::optional<Ease> ease;  // none: the default
        // The value halfway through a tween from 0 to 1. The default gives the same 0.75 as
        // OutQuad, which is 1 - 0.5 * 0.5. InSine is 1 - cos(45 degrees), about 0.293. Values
        // above 1 or below 0 belong to curves that leave the range on the way.
        float atHalf;
    };
    const Case cases[] = {
        {std::nullopt, 0.75f},          {Ease::Linear, 0.5f},        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},         {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},       {Ease::InOutCubic, 0.5f},    {Ease::InSine, 0.2928932f},
        {Ease::OutSine, 0.7071068f},    {Ease::InOutSine, 0.5f},     {Ease::OutBack, 1.0876975f},
        {Ease::InBack, -0.0876975f},    {Ease::OutElastic, 1.015625f}, {Ease::OutBounce, 0.765625f},
    };
    auto* n = a->AddComponent<Counter>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ease ? static_cast<int>(*c.ease) : -1);
        Tweens::KillAll();
        n->value = 0;
        // The getter supplies the start, the setter receives each new value, and the component
        // passed first is the target that the tween belongs to.
        Tween t = Tweens::Float(*n, [n] { return n->value; }, [n](float v) { n->value = v; }, 1, 1);
        if (c.ease) t.SetEase(*c.ease);
        Step(30);
        EXPECT_NEAR(n->value, c.atHalf, 1e-4);
        Step(30);
        // Exact, unlike the halfway check: overshooting curves too must finish on the target with
        // no rounding left over.
        EXPECT_EQ(n->value, 1.0f);
    }
}

TEST_F(TweenTest, EveryCurveRunsFromZeroToOne) {
    // Walks the enum by number, which needs the values to run without gaps from 0 to OutBounce. A
    // curve added after OutBounce would not be covered until this bound is changed.
    for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(ApplyEase(static_cast<Ease>(e), 0), 0.0f);
        EXPECT_NEAR(ApplyEase(static_cast<Ease>(e), 1), 1.0f, 1e-6);
    }
    // The bounce never passes its target; the spring does, then settles.
    float bounceMax = 0, springMax = 0;
    for (int i = 0; i <= 1000; ++i) {
        bounceMax = std::max(bounceMax, ApplyEase(Ease::OutBounce, i / 1000.0f));
        springMax = std::max(springMax, ApplyEase(Ease::OutElastic, i / 1000.0f));
    }
    EXPECT_LE(bounceMax, 1.0f + 1e-6f);
    EXPECT_GT(springMax, 1.0f);
}

TEST_F(TweenTest, AChainStartsEachLinkWhenTheLastCompletes) {
    // The hint flight: hold 0.5 s, fly 0.8 s, hold 0.4 s, each link made by the last.
    ta().SetPosition({1, 1, 0});
    std::vector<int64_t> ends;
    std::optional<Vec3> flightStart;
    // A move to the place where the object already stands serves as a timed pause, ending in a
    // completion like any other move.
    Tweens::Move(ta(), ta().position(), 0.5f).OnComplete([&] {
        ends.push_back(Time::frameCount());
        // Read before the next link is made, to show that the hold left the object where it was.
        flightStart = ta().position();
        Tweens::Move(ta(), {5, 1, 0}, 0.8f).OnComplete([&] {
            ends.push_back(Time::frameCount());
            Tweens::Move(ta(), ta().position(), 0.4f).OnComplete([&] { ends.push_back(Time::frameCount()); });
        });
    });
    Step(54);  // 0.3 s into the flight
    EXPECT_GT(ta().position().x, 1);
    EXPECT_LT(ta().position().x, 5);
    Step(60);
    // 0.5 s is 30 frames, 0.8 s is 48 and 0.4 s is 24, so the ends fall on 30, 78 and 102. A link
    // made inside a completion therefore loses no frame before it starts.
    EXPECT_EQ(ends, (std::vector<int64_t>{30, 78, 102}));
    EXPECT_EQ(flightStart, (Vec3{1, 1, 0}));
    EXPECT_EQ(ta().position(), (Vec3{5, 1, 0}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// ---- killing ----

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesToTheEnd) {
    // The three ways to end a tween: by its own handle, by the transform it drives, or by the
    // object that holds the transform. Each must behave alike, with and without completing.
    enum class By { Handle, Transform, Object };
    struct Case {
        By by;
        bool complete;
    };
    const Case cases[] = {{By::Handle, false},    {By::Handle, true},    {By::Transform, false},
                          {By::Transform, true},  {By::Object, false},   {By::Object, true}};
    for (const auto& c : cases) {
        // Packs both parts of the case into one number: By::Transform with completion shows as 1 *
        // 2 + 1 = 3.
        SCOPED_TRACE(static_cast<int>(c.by) * 2 + c.complete);
        ta().SetPosition({0, 0, 0});
        int updates = 0, completions = 0;
        bool nextLinkMade = false;
        Tween t = Tweens::Move(ta(), {6, 0, 0}, 1)
                      .SetEase(Ease::Linear)
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] {
                          ++completions;
                          nextLinkMade = true;
                      });
        Step(30);
        // Taken halfway, where x is about 3, so that the effect of the kill can be told from what
        // ran before it.
        const int updatesBefore = updates;
        const float xAtKill = ta().position().x;
        switch (c.by) {
            case By::Handle: t.Kill(c.complete); break;
            case By::Transform: Tweens::Kill(ta(), c.complete); break;
            case By::Object: Tweens::Kill(*a, c.complete); break;
        }
        // The tween has ended by the time the kill returns, with no further frame needed.
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(Tweens::IsTweening(ta()));
        if (c.complete) {
            EXPECT_EQ(ta().position(), (Vec3{6, 0, 0}));
            // Completing writes the end value and runs one more update before returning. A plain
            // kill runs none.
            EXPECT_EQ(updates, updatesBefore + 1);  // a label shows the end value too
        } else {
            EXPECT_NEAR(ta().position().x, 3, 1e-4);
            EXPECT_EQ(updates, updatesBefore);
        }
        // Long enough for a tween that survived the kill to reach its end and be noticed.
        Step(60);
        EXPECT_EQ(completions, c.complete ? 1 : 0);
        EXPECT_EQ(nextLinkMade, c.complete);
        EXPECT_EQ(ta().position().x, c.complete ? 6.0f : xAtKill);
    }
}

TEST_F(TweenTest, CompletingAWaitingTweenReadsItsStartThenAndLands) {
    ta().SetPosition({2, 2, 0});
    int completions = 0;
    Tween t = Tweens::Jump(ta(), {-1, 5, 0}, -2, 1, 0.3f).SetDelay(1).OnComplete([&] { ++completions; });
    // 10 of the 60 frames of delay have passed, so the jump has not read its start yet. Completing
    // it now skips the rest of the delay and goes straight to the target.
    Step(10);
    t.Kill(true);
    EXPECT_EQ(ta().position(), (Vec3{-1, 5, 0}));
    EXPECT_EQ(completions, 1);
    t.Kill(true);  // already ended
    // Delay and jump together take 78 frames, so 90 would reveal a tween still running after the
    // kills.
    Step(90);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillByTargetReachesOnlyThatTargetsTweens) {
    auto* image = a->AddComponent<Image>();
    auto* counter = a->AddComponent<Counter>();
    struct Case {
        const char* name;
        std::function<void()> kill;
        // The expected state after the kill. Killing by component spares tweens on other
        // components of the same object, while killing by object takes all three on a. The tween
        // on b survives in each row.
        bool move, fill, owned, other;  // which stay alive
    };
    const Case cases[] = {
        {"the transform", [&] { Tweens::Kill(ta()); }, false, true, true, true},
        {"the image", [&] { Tweens::Kill(*image); }, true, false, true, true},
        {"the owner", [&] { Tweens::Kill(*counter); }, true, true, false, true},
        {"the object", [&] { Tweens::Kill(*a); }, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tweens::KillAll();
        Tween move = Tweens::Move(ta(), {1, 1, 0}, 1);
        Tween fill = Tweens::Fill(*image, 0.5f, 1);
        // The value lives in the counter and the counter is the target, so this tween answers to
        // the counter and to its object but not to the transform.
        Tween owned = Tweens::Float(
            *counter, [counter] { return counter->value; }, [counter](float v) { counter->value = v; }, 9, 1);
        Tween other = Tweens::Move(tb(), {1, 1, 0}, 1);
        Step();
        EXPECT_TRUE(Tweens::IsTweening(*a));
        c.kill();
        EXPECT_EQ(move.IsActive(), c.move);
        EXPECT_EQ(fill.IsActive(), c.fill);
        EXPECT_EQ(owned.IsActive(), c.owned);
        EXPECT_EQ(other.IsActive(), c.other);
        EXPECT_EQ(Tweens::IsTweening(ta()), c.move);
        EXPECT_EQ(Tweens::IsTweening(*image), c.fill);
        EXPECT_EQ(Tweens::IsTweening(*counter), c.owned);
        EXPECT_EQ(Tweens::IsTweening(*b), c.other);
        // The bools add up as ones: killing by the transform leaves 0 + 1 + 1 + 1 = 3 tweens.
        EXPECT_EQ(Tweens::ActiveCount(), c.move + c.fill + c.owned + c.other);
    }
}

// ---- targets that die ----

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSilently) {
    auto* counter = b->AddComponent<Counter>();
    int calls = 0;
    Tweens::Move(ta(), {5, 0, 0}, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    // The setter writes into the component: run after it is freed, it would touch freed memory.
    Tweens::Float(*counter, [counter] { return counter->value; }, [&calls, counter](float v) {
        counter->value = v;
        ++calls;
    }, 3, 1);
    Step(30);
    // One tween loses its whole object, the other just its component while the object b lives on.
    // Both must end.
    Destroy(a);
    Destroy(counter);
    Step();  // destroyed at this frame's end
    // Counted after the frame of the destruction, because callbacks may still run during that
    // frame. From here on the number must not change.
    const int callsAtDeath = calls;
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Step(60);
    EXPECT_EQ(calls, callsAtDeath);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensDieWithTheirSceneOnALoad) {
    int completions = 0;
    for (int i = 0; i < 3; ++i) Tweens::Move(ta(), {1, 0, 0}, 1).OnComplete([&] { ++completions; });
    Tweens::Move(tb(), {1, 0, 0}, 1).OnComplete([&] { ++completions; });
    Step(10);
    GameObject* next = nullptr;
    // Building the next scene ends the old scene's four tweens at once, before another frame is
    // stepped. From here a and b belong to the scene that is gone, so the test uses next instead.
    BuildScene([&](Scene&) { next = GameObject::Create("Next"); }, 101);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Tween t = Tweens::Move(next->transform(), {2, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    Step(60);
    // The single completion is the new tween's. The old ones had 50 frames left, so any survivor
    // would have finished within these 60 and raised the count.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(next->transform().position(), (Vec3{2, 0, 0}));
}

// ---- callbacks that make and kill tweens ----

TEST_F(TweenTest, ACompletionMayKillALaterTweenAndMakeANewOne) {
    bool laterCompleted = false;
    int64_t madeEnded = 0;
    // Declared ahead of the first tween so that its callback can capture it by reference. It is
    // assigned below, before any frame runs the callback.
    Tween later;
    Tweens::Move(ta(), {1, 0, 0}, 0.1f).OnComplete([&] {
        later.Kill();
        Tweens::Scale(ta(), 2, 0.2f).OnComplete([&] { madeEnded = Time::frameCount(); });
    });
    later = Tweens::Move(tb(), {1, 0, 0}, 0.5f).OnComplete([&] { laterCompleted = true; });
    Step(60);
    EXPECT_FALSE(laterCompleted);
    // The first move ends on frame 6, and the scale made in its completion takes 12 more.
    EXPECT_EQ(madeEnded, 18);  // 0.1 s + 0.2 s
    EXPECT_EQ(ta().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, ATweenMayKillOrCompleteItselfFromItsOwnUpdate) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "killing");
        Tweens::KillAll();
        ta().SetPosition({0, 0, 0});
        int updates = 0, completions = 0;
        float xAtKill = 0;
        Tween self;
        self = Tweens::Move(ta(), {4, 0, 0}, 1)
                   .OnUpdate([&] {
                       // Asks again from the update its own completion runs.
                       if (++updates < 3) return;
                       // Recorded on the third update only, because in the fourth the object
                       // already stands on its target.
                       if (updates == 3) xAtKill = ta().position().x;
                       self.Kill(complete);
                   })
                   .OnComplete([&] { ++completions; });
        // Made after the tween that ends itself, to show that the rest of the frame's tweens still
        // get their turn.
        bool neighbourDone = false;
        Tweens::Move(tb(), {1, 0, 0}, 0.2f).OnComplete([&] { neighbourDone = true; });
        Step(60);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(updates, complete ? 4 : 3);
        EXPECT_GT(xAtKill, 0);
        EXPECT_EQ(ta().position().x, complete ? 4.0f : xAtKill);
        EXPECT_TRUE(neighbourDone);
    }
}

TEST_F(TweenTest, KillAllFromACallbackLeavesTheRunnerSound) {
    for (bool fromUpdate : {false, true}) {
        SCOPED_TRACE(fromUpdate ? "from the last update" : "from a completion");
        ta().SetPosition({0, 0, 0});
        int completions = 0, updates = 0;
        // Empties the runner while it is in the middle of a callback, then adds a tween. The new
        // one must survive the clearing and run its full 6 frames.
        auto killAndMake = [&] {
            Tweens::KillAll();
            Tweens::Move(ta(), {3, 0, 0}, 0.1f).OnComplete([&] { ++completions; });  // made after: runs
        };
        Tween first = Tweens::Move(ta(), {1, 0, 0}, 0.1f);
        if (fromUpdate)
            first.OnUpdate([&] {
                // 0.1 s is 6 frames, so the sixth update belongs to the frame on which the tween
                // would end anyway.
                if (++updates == 6) killAndMake();  // the frame it ends on
            });
        else
            first.OnComplete(killAndMake);
        // Each of these adds 100 if it completes, so even one that escaped KillAll would stand out
        // from the expected count of 1.
        for (int i = 0; i < 5; ++i) Tweens::Move(tb(), {9, 0, 0}, 0.5f).OnComplete([&] { completions += 100; });
        Step(60);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(ta().position(), (Vec3{3, 0, 0}));
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(TweenTest, CompletingByTargetLeavesTheLinksItsCallbacksMake) {
    int links = 0;
    // Refers to itself, so each completion starts another link and the chain has no end of its
    // own. The test has to kill it without completing.
    std::function<void()> next = [&] {
        ++links;
        Tweens::Move(ta(), ta().position(), 0.5f).OnComplete(next);
    };
    Tweens::Move(ta(), ta().position(), 0.5f).OnComplete(next);
    Step();
    // Only tweens that exist when the kill begins may be completed. If it also took the link made
    // by the callback, that would make yet another and the count would pass 1.
    Tweens::Kill(ta(), true);  // completes the running link; the new link goes on
    EXPECT_EQ(links, 1);
    EXPECT_TRUE(Tweens::IsTweening(ta()));
    Tweens::Kill(ta());
    // The plain kill ran no completion, so no further link is made and the count stays at 1.
    Step(60);
    EXPECT_EQ(links, 1);
}

// ---- shapes ----

TEST_F(TweenTest, AJumpArcsByItsPowerAndLandsOnItsTarget) {
    struct Case {
        int jumps;
        float power;
        int frame;  // of 24, 0.4 s
        // Height over the straight line from start to target. Within one hop it is 4 * u * (1 - u)
        // * power, where u runs from 0 to 1 across that hop. A negative power bends the path
        // downwards.
        float aboveLine;
    };
    const Case cases[] = {
        {1, -2, 12, -2},    // the middle of the only hop
        {1, -2, 6, -1.5f},  // a quarter: 4 * 0.25 * 0.75 of the power
        {2, 1, 6, 1},       // the middle of the first of two hops
        {2, 1, 12, 0},      // between the hops
        {0, 3, 12, 0},      // no hops: a straight move
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jumps * 100 + c.frame);
        Tweens::KillAll();
        ta().SetPosition({0, 0, 0});
        int landings = 0;
        Tweens::Jump(ta(), {4, 2, 0}, c.power, c.jumps, 0.4f).SetEase(Ease::Linear).OnComplete([&] { ++landings; });
        Step(c.frame);
        // Example for one hop of power -2 at frame 6: p is 0.25, so x is 1 and y is 0.5 - 1.5 =
        // -1.
        const float p = static_cast<float>(c.frame) / 24;
        EXPECT_NEAR(ta().position().x, 4 * p, 1e-4);
        EXPECT_NEAR(ta().position().y, 2 * p + c.aboveLine, 1e-4);
        // Stops one frame short of the landing, so the next Step alone must finish the jump.
        Step(24 - c.frame - 1);
        EXPECT_EQ(landings, 0);
        Step();
        EXPECT_EQ(ta().position(), (Vec3{4, 2, 0}));
        EXPECT_EQ(landings, 1);
    }
}

TEST_F(TweenTest, APunchSwingsAndReturnsToItsStart) {
    using Make = std::function<Tween(Transform&, Vec3, float, float, float)>;
    using Read = std::function<Vec3(const Transform&)>;
    // Wraps the three punches and the value each one drives, so that a single loop can hold them
    // all to the same rules.
    struct Kind {
        const char* name;
        Make make;
        Read read;
    };
    const Kind kinds[] = {
        {"position", [](Transform& t, Vec3 p, float d, float v, float e) { return Tweens::PunchPosition(t, p, d, v, e); },
         [](const Transform& t) { return t.position(); }},
        {"scale", [](Transform& t, Vec3 p, float d, float v, float e) { return Tweens::PunchScale(t, p, d, v, e); },
         [](const Transform& t) { return t.localScale(); }},
        {"rotation", [](Transform& t, Vec3 p, float d, float v, float e) { return Tweens::PunchRotation(t, p, d, v, e); },
         [](const Transform& t) { return t.localEulerAngles(); }},
    };
    struct Shape {
        float duration, vibrato, elasticity;
    };
    // The card's refusal shake, then slower swings with and without the far side.
    const Shape shapes[] = {{0.1f, 100, 1}, {1, 10, 1}, {1, 10, 0}};
    for (const auto& k : kinds) {
        for (const auto& s : shapes) {
            SCOPED_TRACE(std::string(k.name) + " " + std::to_string(s.duration) + " " + std::to_string(s.elasticity));
            Tweens::KillAll();
            ta().SetPosition({2, 1, 0});
            ta().SetLocalScale({1, 1, 1});
            ta().SetLocalEulerAngles({0, 0, 30});
            // Read back after the setup, since the rest value differs by kind: a position, a scale
            // of one or a turn of 30 about z.
            const Vec3 start = k.read(ta());
            int completions = 0;
            k.make(ta(), {0.3f, 0, 0}, s.duration, s.vibrato, s.elasticity).OnComplete([&] { ++completions; });
            float lo = 0, hi = 0;
            // Adding a half before cutting to an int rounds to the nearest frame, so 0.1f * 60
            // gives 6 even if the product falls slightly under.
            const int frames = static_cast<int>(s.duration * 60 + 0.5f);
            for (int f = 0; f < frames - 1; ++f) {
                Step();
                Vec3 off = k.read(ta()) - start;
                // The punch points along x, so the other two axes must not move at all.
                EXPECT_EQ(off.y, 0);
                EXPECT_EQ(off.z, 0);
                lo = std::min(lo, off.x);
                hi = std::max(hi, off.x);
            }
            // The swing may not go further than the punch itself, to either side.
            EXPECT_LE(hi, 0.3f);
            EXPECT_GE(lo, -0.3f);
            EXPECT_GT(hi, 0);
            // With elasticity 0 the value stays on the punched side of the start. With 1 it must
            // swing clearly past it, which is asked only of the one-second shape: the short one
            // gives just five samples.
            if (s.elasticity == 0) {
                EXPECT_GE(lo, 0);
            } else if (s.duration == 1) {
                EXPECT_LT(lo, -0.05f);
            }
            Step();
            EXPECT_EQ(k.read(ta()), start);
            EXPECT_EQ(completions, 1);
        }
    }
}

TEST_F(TweenTest, IntTweensWriteTheNearestWholeNumberThroughTheSetter) {
    auto* owner = a->AddComponent<Counter>();
    int shown = 0;
    std::vector<int> written, labelled;
    Tweens::Int(*owner, [&] { return shown; }, [&](int v) {
        shown = v;
        written.push_back(v);
    }, 100, 1).SetEase(Ease::Linear).OnUpdate([&] { labelled.push_back(shown); });
    Step(60);
    ASSERT_EQ(written.size(), 60u);
    // Rounded to the nearest and not cut: frame 1 stands at 1.67 and writes 2, frame 30 writes 50.
    for (int f = 1; f <= 60; ++f) EXPECT_EQ(written[f - 1], static_cast<int>(std::lround(100.0 * f / 60))) << f;
    EXPECT_EQ(labelled, written);  // the label is rewritten after every write
    // From where the value stands now, counting down.
    written.clear();
    // Changed outside any tween, as the first one has ended. The second must take its start from
    // the getter, not from the last value a tween wrote.
    shown = 7;
    Tweens::Int(*owner, [&] { return shown; }, [&](int v) {
        shown = v;
        written.push_back(v);
    }, -3, 0.5f);
    Step(30);
    // A start of 0 or lower would fail here, so this also shows that the 7 was read.
    EXPECT_GE(written.front(), 6);  // one frame down from 7
    EXPECT_EQ(written.back(), -3);
    // Repeats are allowed, since several frames can round to the same number, but the count may
    // not turn back up.
    for (size_t i = 1; i < written.size(); ++i) EXPECT_LE(written[i], written[i - 1]);
}

TEST_F(TweenTest, TheTweenMadeLastWinsWhenTwoDriveOneValue) {
    for (bool longFirst : {true, false}) {
        SCOPED_TRACE(longFirst ? "long one made first" : "short one made first");
        Tweens::KillAll();
        ta().SetPosition({0, 0, 0});
        // The two moves pull to opposite sides of zero, so the sign of x tells which of them wrote
        // last.
        auto makeLong = [&] { Tweens::Move(ta(), {10, 0, 0}, 1).SetEase(Ease::Linear); };
        auto makeShort = [&] { Tweens::Move(ta(), {-10, 0, 0}, 0.5f).SetEase(Ease::Linear); };
        if (longFirst) {
            makeLong();
            makeShort();
        } else {
            makeShort();
            makeLong();
        }
        Step(15);
        EXPECT_EQ(ta().position().x < 0, longFirst);
        Step(15);  // the short one ends
        // On frame 30 the short move lands. If it was made last, its exact end value is what
        // remains; otherwise the long move writes over it in the same frame.
        if (longFirst)
            EXPECT_EQ(ta().position().x, -10);
        else
            EXPECT_GT(ta().position().x, 0);
        // With the short move gone the long one goes on from its own progress, so x jumps back to
        // the right side even after standing at -10.
        Step();  // the long one alone
        EXPECT_GT(ta().position().x, 0);
        Step(29);
        EXPECT_EQ(ta().position().x, 10);
    }
}

TEST_F(TweenTest, ACardTurnsInTwoHalvesAboutTheVerticalAxis) {
    GameObject* back = GameObject::Create("Back", &ta());
    GameObject* front = GameObject::Create("Front", &ta());
    // The front starts edge-on, so it can take over at the moment the back has turned edge-on
    // itself.
    front->transform().SetLocalEulerAngles({0, -90, 0});
    std::vector<int64_t> halves;
    Tweens::LocalRotate(back->transform(), {0, -90, 0}, 0.1f).OnComplete([&] {
        halves.push_back(Time::frameCount());
        // Checked inside the completion: the exact angle is already written when the callback
        // runs, and it stays -90 instead of becoming 270.
        EXPECT_EQ(back->transform().localEulerAngles(), (Vec3{0, -90, 0}));
        Tweens::LocalRotate(front->transform(), {0, 0, 0}, 0.1f).OnComplete([&] { halves.push_back(Time::frameCount()); });
    });
    Step(20);
    // Each half is 0.1 s, or 6 frames, and the second starts without a gap.
    EXPECT_EQ(halves, (std::vector<int64_t>{6, 12}));
    EXPECT_EQ(front->transform().localEulerAngles(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, RotationsTurnTheShortWayToTheExactAngle) {
    struct Case {
        // half is the angle midway along the shorter turn. From 0 to 270 that means going back by
        // 90, so -45. 720 is the same direction as 0, which leaves a quarter turn to 90 and 45
        // midway. The tie from 0 to 180 goes upwards.
        float from, to, half;
    };
    const Case cases[] = {{350, 10, 0}, {10, 350, 0}, {0, -90, -45}, {0, 270, -45}, {720, 90, 45}, {0, 180, 90}};
    for (bool local : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + (local ? " local" : " world"));
            Tweens::KillAll();
            ta().SetLocalEulerAngles({0, 0, c.from});
            if (local)
                Tweens::LocalRotate(ta(), {0, 0, c.to}, 1).SetEase(Ease::Linear);
            else
                Tweens::Rotate(ta(), {0, 0, c.to}, 1).SetEase(Ease::Linear);
            Step(30);
            // On the way the angle may be stored with whole turns added, so it is compared modulo
            // 360. At the end it must be exactly the number asked for, such as 270 and not -90.
            EXPECT_TRUE(SameAngle(ta().localEulerAngles().z, c.half)) << ta().localEulerAngles().z;
            Step(30);
            EXPECT_EQ(ta().localEulerAngles().z, c.to);
        }
    }
}

TEST_F(TweenTest, ValueTweensEndExactlyOnTheirTargets) {
    auto* rect = a->AddComponent<RectTransform>();
    auto* image = a->AddComponent<Image>();
    auto* group = b->AddComponent<CanvasGroup>();
    image->fillAmount = 0.1f;
    image->color = {0.2f, 0.4f, 0.6f, 1};
    // The rows share their objects and run in order, so one may start from what another left: the
    // colour row begins with the alpha of 0.3 set by the fade before it.
    struct Case {
        const char* name;
        std::function<Tween()> make;
        std::function<std::vector<float>()> read;
        std::vector<float> want;
    };
    const Case cases[] = {
        {"fill", [&] { return Tweens::Fill(*image, 0.7f, 1); }, [&] { return std::vector{image->fillAmount}; }, {0.7f}},
        {"fade graphic", [&] { return Tweens::Fade(*image, 0.3f, 1); }, [&] { return std::vector{image->color.a}; },
         {0.3f}},
        {"fade group", [&] { return Tweens::Fade(*group, 0.1f, 1); }, [&] { return std::vector{group->alpha}; },
         {0.1f}},
        {"colour", [&] { return Tweens::Color(*image, {0.9f, 0.1f, 0.3f, 0.7f}, 1); },
         [&] { return std::vector{image->color.r, image->color.g, image->color.b, image->color.a}; },
         {0.9f, 0.1f, 0.3f, 0.7f}},
        {"anchored position", [&] { return Tweens::AnchorPos(*rect, {120.3f, -40.7f}, 1); },
         [&] {
             Vec2 p = rect->anchoredPosition();
             return std::vector{p.x, p.y};
         },
         {120.3f, -40.7f}},
        {"scale", [&] { return Tweens::Scale(tb(), 1.3f, 1); },
         [&] { return std::vector{tb().localScale().x, tb().localScale().y, tb().localScale().z}; },
         {1.3f, 1.3f, 1.3f}},
        {"local move", [&] { return Tweens::LocalMove(tb(), {0.1f, 0.2f, 0.3f}, 1); },
         [&] { return std::vector{tb().localPosition().x, tb().localPosition().y, tb().localPosition().z}; },
         {0.1f, 0.2f, 0.3f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> before = c.read();
        // Halfway, this curve is about 9 percent past the target, so the exact match at the end
        // shows that the target itself is written. Adding a rounded difference to the start could
        // miss it by a last digit.
        Tween t = c.make().SetEase(Ease::OutBack);  // overshoots on the way
        Step(30);
        EXPECT_NE(c.read(), before);
        Step(30);
        EXPECT_EQ(c.read(), c.want);
        EXPECT_FALSE(t.IsActive());
    }
}

// ---- handles and bad input ----

TEST_F(TweenTest, AHandleKeptAfterTheEndReadsAsEnded) {
    EXPECT_FALSE(Tween{}.IsActive());
    Tween{}.Kill(true);  // harmless
    int completions = 0;
    Tween old = Tweens::Move(ta(), {1, 0, 0}, 0.1f);
    Step(6);
    EXPECT_FALSE(old.IsActive());
    // Calls on an ended handle do nothing but can still be chained: the callback given here must
    // not run, not even through Kill(true).
    old.OnComplete([&] { ++completions; }).SetDelay(1).SetEase(Ease::InQuad).Kill(true);
    Tweens::KillAll();
    Tween fresh = Tweens::Move(ta(), {2, 0, 0}, 0.1f);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old.IsActive());
    // A tween made later must not bring the old handle back to life or compare equal to it.
    EXPECT_NE(old, fresh);
    Step(6);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(ta().position(), (Vec3{2, 0, 0}));
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheOthersGoOn) {
    std::vector<std::string> lines;
    Debug::SetListener([&](LogType, std::string_view line) { lines.emplace_back(line); });
    auto* owner = a->AddComponent<Counter>();
    // Made first, so its failure comes while the other tweens are still waiting for their turn in
    // the same frame.
    Tween broken = Tweens::Float(*owner, [] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); },
                                 1, 1);
    int updatesOfThrower = 0;
    Tweens::Move(ta(), {1, 0, 0}, 0.2f).OnUpdate([&] {
        ++updatesOfThrower;
        throw std::runtime_error("label broke");
    });
    bool completed = false;
    Tweens::Move(tb(), {1, 0, 0}, 0.2f).OnComplete([&] { completed = true; });
    Step(12);
    EXPECT_FALSE(broken.IsActive());  // a tween that cannot write its value ends
    // 0.2 s is 12 frames and the callback throws on each of them, yet the move still reaches its
    // target.
    EXPECT_EQ(updatesOfThrower, 12);  // a failing callback does not stop its tween
    EXPECT_TRUE(completed);
    EXPECT_EQ(ta().position(), (Vec3{1, 0, 0}));
    EXPECT_FALSE(lines.empty());
}

TEST_F(TweenTest, ABadLengthOfTimeIsLoggedAndTakenAsNone) {
    std::vector<std::string> lines;
    Debug::SetListener([&](LogType, std::string_view line) { lines.emplace_back(line); });
    int completions = 0;
    Tweens::Move(ta(), {1, 2, 3}, -1).OnComplete([&] { ++completions; });
    // NaN is not below zero in a comparison, so a plain test for negative lengths would let it
    // through. Both it and the negative delay have to be caught.
    Tweens::Move(tb(), {1, 2, 3}, std::nanf("")).SetDelay(-5).OnComplete([&] { ++completions; });
    // Two bad durations and one bad delay make three lines, all logged while the tweens are being
    // set up and before any frame runs.
    EXPECT_EQ(lines.size(), 3u);
    // With no duration and no delay left, a single frame is enough to write both targets and run
    // both completions.
    Step();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(ta().position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(tb().position(), (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace spider
