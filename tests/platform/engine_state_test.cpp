// The engine's state as a whole: one reset returns every piece to what a new process finds;
// sorting layers are the game's to register; an empty handle is never reached through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/ad_sdk.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/frame_hooks.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/service_settings.h"
#include "platform/sprite_renderer.h"
#include "platform/web.h"
#include "support/engine_fixture.h"
#include "support/engine_internals.h"

namespace spider {
namespace {

// Adds nothing to Component; it gives the live-component count and the handles below something to
// refer to.
class Marker : public Component {};

class EngineStateTest : public testing::EngineTest {};

// Each piece is changed through its public face, the engine is reset, and the piece must
// read as it does at process start.
TEST_F(EngineStateTest, ResetReturnsEveryPieceToItsStartingState) {
    // For each row, change runs before Engine::Reset and expectFresh straight after it.
    struct Case {
        const char* piece;
        std::function<void()> change;
        std::function<void()> expectFresh;
    };
    // Callbacks handed to the engine capture these by reference, so they are declared outside the
    // rows. A callback that survived the reset would still write to live variables and be noticed.
    int hookRuns = 0;
    std::vector<std::string> heard;
    const Case cases[] = {
        {"objects and scenes",
         [this] {
             // Kept is moved out before the second build replaces this scene, so the reset meets
             // components in both the kept scene and the active one.
             BuildScene([](Scene&) { GameObject::Create("Kept")->AddComponent<Marker>(); });
             DontDestroyOnLoad(GameObject::Find("Kept"));
             BuildScene([](Scene&) { GameObject::Create("Here")->AddComponent<Marker>(); });
         },
         [] {
             EXPECT_EQ(EngineInternals::LiveComponentCount(), 0);
             EXPECT_EQ(Engine::Get().ActiveScene(), nullptr);
             EXPECT_TRUE(Engine::Get().KeptScene().roots().empty());
         }},
        {"scene builders",
         [this] { BuildScene([](Scene&) { GameObject::Create("Here"); }, 100); },
         [] {
             // Index 100 had a builder until the reset; if it were still registered, this load
             // would create the object Here.
             Engine::Get().LoadSceneNow(100);
             EXPECT_EQ(GameObject::Find("Here"), nullptr);
         }},
        {"frame hooks",
         [&] { Engine::Get().AddFrameHook(FramePhase::AfterUpdate, [&] { ++hookRuns; }); },
         [&] {
             // Set to zero here so that only the frame run on the next line is counted.
             hookRuns = 0;
             Engine::Get().Frame(0.1);
             EXPECT_EQ(hookRuns, 0);
         }},
        {"time",
         [this] { Step(5); },
         [] {
             EXPECT_EQ(Time::frameCount(), 0);
             EXPECT_EQ(Time::timeAsDouble(), 0.0);
             EXPECT_EQ(Time::deltaTime(), 0.0f);
         }},
        {"clock",
         [] { Clock::Start(DateTime::FromCivil(2001, 2, 3), false); },
         [] { EXPECT_LT(std::abs(Clock::Now().SecondsSince(Clock::RealLocalNow())), 60.0); }},
        {"input",
         [this] {
             Input::QueueKeyDown("a");
             Input::QueuePointerDown({10, 10});
             Step();
             // The Step has already taken in the first key and the pointer, while this key stays
             // in the queue, so the reset has both held state and waiting events to clear.
             Input::QueueKeyDown("b");
         },
         [] {
             EXPECT_FALSE(Input::HasQueuedEvents());
             EXPECT_FALSE(Input::GetKey("a"));
             EXPECT_FALSE(Input::PointerHeld());
             EXPECT_EQ(Input::touchCount(), 0);
         }},
        {"service settings",
         [this] {
             const auto file = DataDir() / "services.json";
             // The stream is a temporary and closes at the end of this statement, so the file is
             // complete before the next line reads it.
             std::ofstream(file) << R"({ "analytics": { "ready_after": 3 } })";
             EXPECT_EQ(ServiceSettings::Section("analytics").Number("ready_after", 0.5), 3.0);
             // With the file gone before the reset, a 3 read afterwards could only come from
             // settings held in memory.
             std::filesystem::remove(file);
         },
         [this] {
             // The reset also puts the data folder back to its default. Pointing it at the test's
             // directory again keeps a services.json in the default folder from deciding the
             // answer.
             Files::SetDataFolder(DataDir().string());
             EXPECT_EQ(ServiceSettings::Section("analytics").Number("ready_after", 0.5), 0.5);
         }},
        {"device",
         [] {
             Device::SetScreen(640, 480, {0, 0, 640, 480});
             Device::SetTargetFrameRate(30);
         },
         [] {
             EXPECT_EQ(Device::ScreenWidth(), 1920);
             EXPECT_EQ(Device::ScreenHeight(), 1080);
             EXPECT_EQ(Device::TargetFrameRate(), -1);
         }},
        {"log",
         [&] {
             Debug::SetFilterLevel(LogType::Error);
             Debug::SetListener([&](LogType, std::string_view line) { heard.emplace_back(line); });
         },
         [&] {
             heard.clear();
             Debug::Log("after the reset");
             EXPECT_TRUE(heard.empty());
             // Needed beside the empty list: a filter still at Error could drop the message too,
             // and the list would then say nothing about the listener.
             EXPECT_EQ(Debug::FilterLevel(), LogType::Log);
         }},
        {"random source",
         [] { Random::SetFixedSeed(5); },
         [] { EXPECT_NE(Random::NewSeed(), 5u); }},
        {"posted work",
         [] { MainThread::Post([] { ADD_FAILURE() << "work from before the reset ran"; }); },
         [] {
             EXPECT_FALSE(MainThread::HasPending());
             // Backs up the question above, since any work still queued would report a failure
             // when run.
             MainThread::RunPending();
         }},
        {"ad network",
         [this] {
             AdSdk::Start(AdSdkConfiguration{});
             StepSeconds(1);
             // Inside a lambda a failed ASSERT returns from the lambda only, so the loop still
             // goes on to the reset and the remaining rows.
             ASSERT_TRUE(AdSdk::IsInitialized());
             // No frame is stepped between this request and the reset, so the reset comes directly
             // after a load was asked for.
             AdSdk::Load(AdFormat::Interstitial);
         },
         [] {
             EXPECT_FALSE(AdSdk::IsInitialized());
             EXPECT_FALSE(AdSdk::IsReady(AdFormat::Interstitial));
         }},
        {"browser call",
         [] { Web::SetOpener([](const std::string& url) { ADD_FAILURE() << "opened " << url; }); },
         [] { Web::OpenURL("https://example.com/after-the-reset"); }},
        {"data folder",
         [] { Files::SetDataFolder("/nowhere/spider"); },
         [] { EXPECT_EQ(Files::DataFolder(), Files::DefaultDataFolder()); }},
        {"resource root",
         [] { Resources::SetRoot("/nowhere/resources"); },
         [] { EXPECT_NE(Resources::Root(), "/nowhere/resources"); }},
        {"sorting layers",
         [] { SortingLayers::Register({"Default", "Top"}); },
         [] { EXPECT_EQ(SortingLayers::IndexOf("Top"), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        c.change();
        Engine::Reset();
        c.expectFresh();
        // Has to follow expectFresh, because SetUp may change again what was just checked. The
        // pair gives the next row a newly prepared fixture and leaves one set-up for the
        // framework's own TearDown to match.
        TearDown();
        SetUp();
    }
}

TEST_F(EngineStateTest, HostSetUpInstallsEachFrameHookOnce) {
    // Set up twice, as a second run in one process would: input is still read once a frame.
    InstallFrameHooks();
    InstallFrameHooks();
    Input::QueueKeyDown("a");
    Step();
    EXPECT_TRUE(Input::GetKeyDown("a"));  // a second read in this frame would have cleared it
}

TEST_F(EngineStateTest, SortingLayersCountFromDefaultInTheOrderRegistered) {
    struct Case {
        std::vector<std::string> layers;
        std::string name;
        int index;
    };
    // An index is the layer's position minus that of "Default". In the six-layer list "Default" is
    // at 1, so "Background" gives 0 - 1 = -1 and "Hint" gives 5 - 1 = 4. An unknown name gives 0,
    // the same as "Default".
    const Case cases[] = {
        {{}, "Card", 0},  // nothing registered: only "Default"
        {{"Background", "Default", "Card", "Front", "MostFront", "Hint"}, "Background", -1},
        {{"Background", "Default", "Card", "Front", "MostFront", "Hint"}, "Default", 0},
        {{"Background", "Default", "Card", "Front", "MostFront", "Hint"}, "Hint", 4},
        {{"Background", "Default", "Card", "Front", "MostFront", "Hint"}, "Unknown", 0},
        {{"Far", "Near"}, "Far", 1},  // no "Default": it goes behind the others
    };
    for (const auto& c : cases) {
        // The empty row skips the call, so it tests the state in which nothing was ever
        // registered, not the registering of an empty list.
        if (!c.layers.empty()) SortingLayers::Register(c.layers);
        EXPECT_EQ(SortingLayers::IndexOf(c.name), c.index) << c.name;
        // Keeps one row's layers from reaching the next.
        Engine::Reset();
    }
}

TEST_F(EngineStateTest, RenderersDrawInTheRegisteredLayerOrder) {
    SortingLayers::Register({"Back", "Default", "Front"});
    WorldRenderer* front = nullptr;
    WorldRenderer* back = nullptr;
    BuildScene([&](Scene&) {
        front = GameObject::Create("F")->AddComponent<SpriteRenderer>();
        front->sortingLayerName = "Front";
        back = GameObject::Create("B")->AddComponent<SpriteRenderer>();
        back->sortingLayerName = "Back";
        // The order within a layer must not affect the layer itself: Back stays at -1 and Front at
        // 1, whatever this number is.
        back->sortingOrder = 100;
    });
    EXPECT_LT(back->Order().layer, front->Order().layer);
}

#ifndef NDEBUG
TEST_F(EngineStateTest, ReachingThroughAnEmptyHandleStopsWithItsType) {
    // This style starts the test program anew for each death check and runs the test again up to
    // that statement, instead of going on from a plain fork, which is unreliable once there are
    // several threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Ref<Marker> gone;
    BuildScene([&](Scene&) { gone = GameObject::Create("M")->AddComponent<Marker>(); });
    Destroy(gone.get());
    Step();
    // An ASSERT, because the death checks below make sense only if the handle has become empty;
    // Destroy takes effect during the Step above.
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.get(), nullptr);  // asking stays sound
    // The .* covers the unnamed namespace around Marker, which compilers spell in different ways.
    // The message tells a handle whose object is gone from one that never had an object, as
    // checked at the end.
    EXPECT_DEATH(gone->enabled(), "A destroyed object's Ref<spider::.*Marker> was dereferenced");
    EXPECT_DEATH((void)*gone, "A destroyed object's Ref<spider::.*Marker>");
    Ref<Marker> never;
    EXPECT_DEATH(never->enabled(), "An empty Ref<spider::.*Marker>");
}
#endif

}  // namespace
}  // namespace spider
