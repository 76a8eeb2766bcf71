// The small layout and decoration pieces of the menu and game screens: the safe-area fitters,
// the background scaler, the delayed button, the repeating animation, the turning lights and
// the version label, on screens a phone really has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "meta/AboutUsController.h"
#include "meta/BackgroundScaler.h"
#include "meta/SafeArea.h"
#include "meta/ScreenDecorations.h"
#include "meta/VersionDisplayer.h"
#include "platform/device.h"
#include "platform/rich_text.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// The scale is the screen's ratio over 16:15, or the inverse when the screen is narrower, so no
// case goes below 1. For 2400x1080 it is 2.2222 / 1.0667 = 2.0833; for 1080x1920 it is 1.0667 /
// 0.5625 = 1.8963.
TEST(BackgroundScaler, GrowsByHowFarTheScreenIsFromSixteenByFifteen) {
    struct Case {
        float w, h, want;
    };
    for (const Case& c : {Case{2400, 1080, 2.0833333f}, Case{1024, 768, 1.25f}, Case{1600, 1500, 1.0f},
                          Case{1080, 1920, 1.8962963f}})
        EXPECT_NEAR(BackgroundScaler::ScaleFor(c.w, c.h), c.want, 1e-5) << c.w << "x" << c.h;
}

TEST(SafeArea, AnchorsAreTheSafeAreasShareOfAFullScreenParent) {
    // The low anchor is 80 / 2400 = 0.0333 and the high one (80 + 2240) / 2400 = 0.9667.
    auto [lo, hi] = SafeArea::AnchorsFor({80, 0, 2240, 1080}, {0, 0, 2400, 1080});
    EXPECT_NEAR(lo.x, 0.033333335, 1e-6);
    EXPECT_NEAR(lo.y, 0, 1e-6);
    EXPECT_NEAR(hi.x, 0.96666664, 1e-6);
    EXPECT_NEAR(hi.y, 1, 1e-6);
    // In a parent that already keeps to the safe area the panel fills it.
    std::tie(lo, hi) = SafeArea::AnchorsFor({80, 0, 2240, 1080}, {80, 0, 2240, 1080});
    // The parent's own offset is taken off first: (80 - 80) / 2240 = 0. Measured against the whole
    // screen, the inset would be applied twice.
    EXPECT_NEAR(lo.x, 0, 1e-6);
    EXPECT_NEAR(hi.x, 1, 1e-6);
}

TEST(Device, ASafeAreaOutsideTheScreenOrOfNoSizeIsCutToIt) {
    struct Case {
        SafeRect given, kept;
    };
    // An overhanging area keeps the part on the screen: from -50 to 2450 becomes 0 to 2400, and
    // 2000 + 800 is cut to a width of 400. When nothing is left, as with a width of 0 or a left
    // edge at 3000, the whole screen is used, so a panel never gets an empty area.
    const Case cases[] = {
        {{160, 0, 2240, 1080}, {160, 0, 2240, 1080}},
        {{-50, 0, 2500, 1080}, {0, 0, 2400, 1080}},
        {{2000, 0, 800, 1080}, {2000, 0, 400, 1080}},
        {{0, 0, 0, 1080}, {0, 0, 2400, 1080}},
        {{3000, 0, 100, 100}, {0, 0, 2400, 1080}},
    };
    for (const auto& c : cases) {
        const SafeRect k = Device::ClampSafeArea(2400, 1080, c.given);
        EXPECT_EQ(k.x, c.kept.x);
        EXPECT_EQ(k.y, c.kept.y);
        EXPECT_EQ(k.width, c.kept.width);
        EXPECT_EQ(k.height, c.kept.height);
    }
}

class SmallScreenTest : public testing::EngineTest {
protected:
    void TearDown() override {
        // The screen is static state of Device and outlives the test, so it is put back for
        // whichever test runs next.
        Device::SetScreen(1920, 1080, {0, 0, 1920, 1080});
        EngineTest::TearDown();
    }
    // A full-screen canvas with one stretched panel carrying T.
    template <typename T>
    T* PanelWith() {
        T* fitter = nullptr;
        BuildScene([&](Scene&) {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>();
            GameObject* panel = GameObject::Create("Panel", &canvas->transform());
            // Stretched over the canvas, the panel would cover the whole screen by itself, so any
            // inset measured later is the work of the fitter.
            panel->AddComponent<RectTransform>()->Stretch();
            fitter = panel->AddComponent<T>();
        });
        return fitter;
    }
    static Rect OnScreen(Component* c) { return *c->gameObject().GetComponent<RectTransform>()->ScreenRect(); }
};

TEST_F(SmallScreenTest, SafeAreaPanelCoversTheSafeAreaAndFollowsAResize) {
    // The safe area's y counts from the bottom edge while the measured rectangle counts from the
    // top. The 63 here is thus the lower inset, and the left one is 132.
    Device::SetScreen(2436, 1125, {132, 63, 2172, 1062});
    auto* fitter = PanelWith<SafeArea>();
    Rect r = OnScreen(fitter);
    EXPECT_NEAR(r.x, 132, 0.05);
    EXPECT_NEAR(r.y, 0, 0.05);  // the top inset is 1125 - 63 - 1062 = 0
    EXPECT_NEAR(r.width, 2172, 0.05);
    EXPECT_NEAR(r.height, 1062, 0.05);
    Device::SetScreen(1024, 768, {0, 0, 1024, 768});
    // A single frame is enough for this fitter to notice the new size, unlike the power-up panel,
    // which waits for three frame ends.
    Step();
    r = OnScreen(fitter);
    EXPECT_NEAR(r.x, 0, 0.05);
    EXPECT_NEAR(r.width, 1024, 0.05);
}

TEST_F(SmallScreenTest, PowerUpPanelRefitsThreeFrameEndsAfterATurn) {
    // The 160 pixels left out are on the right, at 2240 to 2400, so the panel's left edge belongs
    // at 0.
    Device::SetScreen(2400, 1080, {0, 0, 2240, 1080}, ScreenOrientation::LandscapeRight);
    auto* fitter = PanelWith<SafeAreaPowerUps>();
    EXPECT_FALSE(fitter->isLeftThis);
    Step(2);
    EXPECT_EQ(fitter->refits(), 0);
    Step();
    EXPECT_EQ(fitter->refits(), 1);
    EXPECT_NEAR(OnScreen(fitter).x, 0, 0.05);

    // The notch moves to the left as the phone turns.
    Device::SetScreen(2400, 1080, {160, 0, 2240, 1080}, ScreenOrientation::LandscapeLeft);
    Step(2);
    EXPECT_EQ(fitter->refits(), 1);  // seen in the next frame's update, fitted at its third frame end
    Step();
    EXPECT_EQ(fitter->refits(), 2);
    EXPECT_TRUE(fitter->isLeftThis);
    EXPECT_NEAR(OnScreen(fitter).x, 160, 0.05);

    // The same side again starts no refit.
    Device::SetScreen(2400, 1080, {160, 0, 2240, 1080}, ScreenOrientation::LandscapeLeft);
    // Six frames are twice the wait of a refit, so one started by mistake would have been counted
    // by now.
    Step(6);
    EXPECT_EQ(fitter->refits(), 2);
}

TEST_F(SmallScreenTest, DecorationsTurnPlayAndShowOnTime) {
    RotationEffect* spin = nullptr;
    RotationEffect* clockwise = nullptr;
    BacklightRotater* backlight = nullptr;
    ButtonActivator* activator = nullptr;
    ABGController* repeat = nullptr;
    GameObject* light = nullptr;
    GameObject* button = nullptr;
    Animation* anim = nullptr;
    BuildScene([&](Scene&) {
        spin = GameObject::Create("Spin")->AddComponent<RotationEffect>();
        spin->RotationSpeed = 30;
        clockwise = GameObject::Create("Clockwise")->AddComponent<RotationEffect>();
        clockwise->RotationSpeed = 30;
        clockwise->isClockWise = true;
        light = GameObject::Create("Light");
        backlight = GameObject::Create("Backlight")->AddComponent<BacklightRotater>();
        // The component turns this other object and not its own, so the check below reads the
        // rotation of the light.
        backlight->_backLight = light;
        button = GameObject::Create("NoThanks");
        // The button starts hidden, so it can only be on show later because the activator switched
        // it on.
        button->SetActive(false);
        activator = GameObject::Create("Activator")->AddComponent<ButtonActivator>();
        activator->_button = button;
        GameObject* animated = GameObject::Create("Animated");
        anim = animated->AddComponent<Animation>();
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Pulse";
        // The clip is much longer than the time stepped here, so it cannot run out before the test
        // asks whether it is playing.
        clip->length = 10;
        anim->AddClip(clip);
        anim->defaultClip = "Pulse";
        repeat = animated->AddComponent<ABGController>();
        repeat->_anima = anim;
        repeat->_timer = 0;
    });
    // Sixty frames make one second here, so a speed of 30 gives 30 degrees.
    Step(60);
    EXPECT_NEAR(spin->transform().localEulerAngles().z, 30, 0.05);
    // The angle keeps its sign here and does not come back as 330.
    EXPECT_NEAR(clockwise->transform().localEulerAngles().z, -30, 0.05);
    EXPECT_NEAR(light->transform().localEulerAngles().z, 60, 0.05);  // a degree a frame, not a second
    EXPECT_EQ(repeat->_counter, 0);  // a timer of 0 plays every frame
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FALSE(button->activeSelf());
    // The button was still hidden after one second and must show by about 2.1 seconds, so its
    // delay lies between the two.
    StepSeconds(1.1);
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(SmallScreenTest, VersionLabelReadsTheBuildsVersion) {
    RichText* label = nullptr;
    BuildScene([&](Scene&) {
        GameObject* g = GameObject::Create("Version");
        g->AddComponent<RectTransform>();
        label = g->AddComponent<RichText>();
        g->AddComponent<VersionDisplayer>();
    });
    // The expected text comes from the version the build hands to the tests, so a new version
    // needs no change here.
    EXPECT_EQ(label->text, std::string("v") + SPIDER_TEST_VERSION);
    EXPECT_EQ(Device::Version(), SPIDER_TEST_VERSION);
}

}  // namespace
}  // namespace spider

namespace spider {
namespace {

TEST_F(SmallScreenTest, AboutLinksOpenOnlyTheirFourPages) {
    AboutUsController* about = nullptr;
    BuildScene([&](Scene&) { about = GameObject::Create("About")->AddComponent<AboutUsController>(); });
    // The pages are 0 to 3, so -1 and 4 are the nearest indices on either side that must open
    // nothing.
    for (int i : {-1, 4, 100}) about->Link(i);
    const auto log = DataDir() / "logs" / "links.jsonl";
    // The log may be missing or empty. The existence check comes first because file_size throws
    // for a file that is not there.
    EXPECT_FALSE(std::filesystem::exists(log) && std::filesystem::file_size(log) > 0);
    for (int i = 0; i < 4; ++i) about->Link(i);
    std::ifstream in(log);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    // One line for each page also shows that the three refused links left nothing in the log.
    EXPECT_EQ(lines, 4);
}

}  // namespace
}  // namespace spider
