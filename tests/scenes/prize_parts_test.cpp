// The prize pieces as the scene builders make them: the dial's zone marks agree with the
// spinner's zones, and coins fly to the counter's coin.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/SessionDataContainer.h"
#include "foundation/UltimateScript.h"
#include "meta/FlowReferencer.h"
#include "meta/GoldAnimator.h"
#include "meta/GoldPanel.h"
#include "meta/MiniGame.h"
#include "platform/rich_text.h"
#include "scenes/PrizeParts.h"
#include "scenes/SceneParts.h"
#include "scenes/UiBuild.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

class PrizePartsTest : public testing::EngineTest {};

TEST_F(PrizePartsTest, EachZoneMarkOnTheDialLiesInTheZoneItNames) {
    MiniGame* spinner = nullptr;
    BuildScene([&](Scene&) {
        GameObject::Create("Session")->AddComponent<SessionDataContainer>();
        spinner = AddSpinner(build::Canvas("Prize", 0), {0, 0});
    });
    Step();
    const Vec3 hub = spinner->_arrow->transform().position();
    int marks = 0;
    for (const auto& child : spinner->gameObject().children()) {
        if (child->name() != "Zone") continue;
        ++marks;
        const Vec3 p = child->transform().position();
        // Counter-clockwise from straight up, as the arrow turns.
        float degrees = std::atan2(-(p.x - hub.x), p.y - hub.y) * 180.0f / 3.14159265f;
        if (degrees < 0) degrees += 360;
        const std::string shown = child->GetComponent<Text>()->text;
        EXPECT_EQ(shown, "x" + std::to_string(MiniGame::MultiplierAt(degrees))) << degrees;
    }
    EXPECT_EQ(marks, 5);
    // The arrow turns about the hub: a quarter turn leaves the hub where it was.
    spinner->_arrow->transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(spinner->_arrow->transform().position().x, hub.x, 1e-3);
    EXPECT_NEAR(spinner->_arrow->transform().position().y, hub.y, 1e-3);
}

TEST_F(PrizePartsTest, CoinsLandOnTheCountersCoinAndCountUp) {
    GoldAnimator* coins = nullptr;
    GoldPanel* counter = nullptr;
    BuildScene([&](Scene&) {
        GameObject::Create("Root")->AddComponent<UltimateScript>();
        AddSoundController();
        GameObject* canvas = build::Canvas("Prize", 0);
        counter = AddGoldCounter(canvas, {1, 1}, {-180, -70});
        coins = AddCoinFlyIn(canvas, build::Rect("From", canvas, {0.5f, 0.5f}, {0, -250}, {10, 10}), counter);
        GameObject::Create("FlowReferencer")->AddComponent<FlowReferencer>()->goldPanel = counter;
    });
    EXPECT_EQ(counter->GoldText->text, "3");  // a new record's gold, shown when it opened
    UltimateScript::Inst()->PlayerData().PlayerGold = 1250;
    counter->UpdateGold();
    EXPECT_EQ(counter->GoldText->text, "1.250");
    coins->GoldMover(3, 0.5f, 0.1f);
    StepSeconds(1);
    EXPECT_EQ(counter->GoldText->text, "1253");
    const Vec3 icon = counter->gameObject().transform().Find("GoldIcon")->position();
    int landed = 0;
    for (const auto& c : coins->gameObject().children()) {
        if (c->name() != "Coin") continue;
        ++landed;
        EXPECT_EQ(c->transform().position(), icon);
    }
    EXPECT_EQ(landed, 3);
}

}  // namespace
}  // namespace spider
