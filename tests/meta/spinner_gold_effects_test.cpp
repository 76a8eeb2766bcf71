// The multiplier spinner, the gold counter, the coin fly-in and the celebration effects, in
// a scene of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/SessionDataContainer.h"
#include "foundation/UltimateScript.h"
#include "meta/FlowReferencer.h"
#include "meta/GoldAnimator.h"
#include "meta/GoldPanel.h"
#include "meta/MiniGame.h"
#include "meta/VFXController.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/rich_text.h"
#include "platform/ui_particles.h"
#include "scenes/Effects.h"
#include "scenes/SceneParts.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// Most tests here assemble a small scene by hand, advance it with Step or StepSeconds, and then
// read the public fields of the components under test. Build lays down the shared objects and a
// canvas, then hands the canvas to the caller; SpinnerTest and CoinTest do this once in SetUp and
// keep raw pointers into the scene. Gold and the reward multiplier travel through UltimateScript's
// player data and SessionDataContainer, so tests set or read them there. The two tests of
// VFXController build their scenes with AddCelebrationEffects instead.
class MetaEffectsTest : public testing::EngineTest {
protected:
    // The run's objects and a canvas; `extra` adds the test's own.
    void Build(std::function<void(GameObject& canvas)> extra) {
        // The root, session and sound objects are created ahead of whatever `extra` adds. The
        // canvas is passed by reference to the object in the scene, so a test may keep its
        // address.
        BuildScene([&](Scene&) {
            GameObject::Create("Root")->AddComponent<UltimateScript>();
            GameObject::Create("Session")->AddComponent<SessionDataContainer>();
            AddSoundController();
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>();
            extra(*canvas);
        });
    }
    // The RectTransform is added before the position is set, because the anchored position belongs
    // to it. Without `pos` the child sits at offset zero from its anchor.
    static GameObject* Child(GameObject& parent, const std::string& name, Vec2 pos = {}) {
        GameObject* g = GameObject::Create(name, &parent.transform());
        g->AddComponent<RectTransform>()->SetAnchoredPosition(pos);
        return g;
    }
    // A log that cannot be opened counts as 0 lines, since the first getline fails. The log may
    // already hold lines, so tests compare counts taken before and after an action instead of
    // expecting an absolute number.
    int SoundLines() const {
        std::ifstream in(Audio::SoundLogPath());
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
};

// ---- spinner ----

TEST(MiniGameZones, TheArrowsAngleGivesItsZone) {
    struct Case {
        float degrees;
        int multiplier;
    };
    // The zones mirror each other around 0 degrees, and an angle right on a boundary belongs to
    // the higher multiplier on both sides: 15 and 345 still give 5, while 15.01 and 344.99 give 3.
    // Likewise 45 and 315 give 3, and 45.01 and 314.99 give 2.
    const Case cases[] = {{0, 5},      {15, 5},       {15.01f, 3},  {45, 3},    {45.01f, 2},
                          {180, 2},    {314.99f, 2},  {315, 3},     {344.99f, 3}, {345, 5}, {359.9f, 5}};
    for (const auto& c : cases) EXPECT_EQ(MiniGame::MultiplierAt(c.degrees), c.multiplier) << c.degrees;
}

// Builds a dial whose arrow and multiplier label are its children. Hiding the dial's object
// therefore hides the arrow with it, which the resume test relies on.
class SpinnerTest : public MetaEffectsTest {
protected:
    void SetUp() override {
        MetaEffectsTest::SetUp();
        Build([this](GameObject& canvas) {
            GameObject* dial = Child(canvas, "Spinner");
            spinner_ = dial->AddComponent<MiniGame>();
            spinner_->_arrow = Child(*dial, "Arrow");
            spinner_->_multiplierTMP = Child(*dial, "Multiplier")->AddComponent<Text>();
        });
    }
    // std::fmod keeps the sign of its first argument, so a swing to the negative side needs 360
    // added: -30 becomes 330. The result can then go straight to MultiplierAt and be compared with
    // `rot`.
    float ArrowZ() const {
        float z = std::fmod(spinner_->_arrow->transform().localEulerAngles().z, 360.0f);
        return z < 0 ? z + 360 : z;
    }
    MiniGame* spinner_ = nullptr;
};

TEST_F(SpinnerTest, SwingsBackAndForthThroughStraightUpShowingTheZone) {
    int flips = 0;
    // rotationSpeed carries the direction in its sign, so a changed value between two frames marks
    // a turn at one end of the swing.
    float lastSpeed = spinner_->rotationSpeed;
    for (int i = 0; i < 300; ++i) {
        Step();
        const float a = ArrowZ();
        // The swing turns just past 90 degrees either side of straight up.
        EXPECT_TRUE(a < 100 || a > 260) << a << " at frame " << i;
        EXPECT_FLOAT_EQ(spinner_->rot, a);
        EXPECT_EQ(spinner_->_multiplierTMP->text, "x" + std::to_string(MiniGame::MultiplierAt(a)));
        if (spinner_->rotationSpeed != lastSpeed) {
            ++flips;
            lastSpeed = spinner_->rotationSpeed;
            EXPECT_FALSE(spinner_->switcher);  // the next tick makes no flip test
        }
    }
    // The travel is about 1050 degrees. The first end comes after roughly 90 and the others about
    // 180 apart, which makes some six turns, so 3 is a loose lower bound.
    EXPECT_GE(flips, 3);  // 5 s at 210 degrees a second: several ends of the swing
}

TEST_F(SpinnerTest, StoppingKeepsTheFirstResultAndShowingAgainResumesTheSwing) {
    StepSeconds(0.3);  // 63 degrees past straight up: the x2 zone
    spinner_->StopSpin();
    const float stopped = spinner_->rot;
    // The reward must match the angle at which the arrow was stopped, and the fixed value 2 below
    // pins the zone, so that a wrong angle and a wrong reward cannot agree with each other.
    EXPECT_EQ(SessionDataContainer::Inst()->rewardMultiplier, MiniGame::MultiplierAt(stopped));
    EXPECT_EQ(SessionDataContainer::Inst()->rewardMultiplier, 2);
    StepSeconds(0.5);
    // In half a second a moving arrow would cover 105 degrees. The second stop must change neither
    // the angle nor the reward already stored.
    spinner_->StopSpin();
    EXPECT_FLOAT_EQ(spinner_->rot, stopped);
    EXPECT_FLOAT_EQ(ArrowZ(), stopped);
    EXPECT_EQ(SessionDataContainer::Inst()->rewardMultiplier, 2);

    // Saved with its sign, so the check after showing the dial again covers direction as well as
    // size.
    const float speed = spinner_->rotationSpeed;
    spinner_->gameObject().SetActive(false);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ArrowZ(), stopped);
    spinner_->gameObject().SetActive(true);
    EXPECT_TRUE(spinner_->canSpin);
    Step();
    EXPECT_EQ(spinner_->rotationSpeed, speed);
    // One frame at 210 degrees a second is 3.5 degrees. The sum needs no wrapping at 360, because
    // the arrow rests 63 degrees from upright and is still short of its turning point.
    EXPECT_NEAR(ArrowZ(), stopped + speed * kDt, 1e-3);  // from the kept angle, the same way
}

// ---- gold counter and coins ----

TEST_F(MetaEffectsTest, TheCounterCountsUpInPlainDigitsFromEitherForm) {
    GoldPanel* panel = nullptr;
    Build([&](GameObject& canvas) {
        GameObject* g = Child(canvas, "Gold");
        // Hidden before the panel is added, so the first SetActive(true) in the loop is a real
        // change of state, and GoldText is already set when it happens.
        g->SetActive(false);
        panel = g->AddComponent<GoldPanel>();
        panel->GoldText = g->AddComponent<Text>();
    });
    struct Case {
        int64_t gold;
        const char* shown;
        int coins;
        const char* after;
    };
    // Reading the record groups digits with dots, while counting a coin writes them plain. With
    // three coins, 1.000 is read as 1000 and written as 1001, and the next coin has to read that
    // plain form to reach 1003.
    const Case cases[] = {{999, "999", 1, "1000"},
                          {1000, "1.000", 1, "1001"},
                          {1000, "1.000", 3, "1003"},
                          {12345678, "12.345.678", 1, "12345679"},
                          {0, "0", 2, "2"}};
    for (const auto& c : cases) {
        UltimateScript::Inst()->PlayerData().PlayerGold = c.gold;
        panel->gameObject().SetActive(true);  // shown: reads the record
        EXPECT_EQ(panel->GoldText->text, c.shown);
        for (int i = 0; i < c.coins; ++i) panel->UpdateGoldAmountTextByOne();
        EXPECT_EQ(panel->GoldText->text, c.after) << c.shown;
        // Hiding the panel lets the next case's SetActive(true) count as a fresh showing, which
        // reads the new amount.
        panel->gameObject().SetActive(false);
    }
    // The words are dropped but the minus sign counts: -2 plus one coin gives -1, and the number
    // replaces the whole text.
    panel->GoldText->text = "Gold: -2";  // whatever it shows, a coin still counts
    panel->UpdateGoldAmountTextByOne();
    EXPECT_EQ(panel->GoldText->text, "-1");
}

// A counter that follows the record shows each change while shown, and none once hidden; a
// plain one keeps what it showed, so landing coins can count it up after the credit.
TEST_F(MetaEffectsTest, OnlyAFollowingCounterShowsEachGoldChange) {
    GoldPanel* following = nullptr;
    GoldPanel* plain = nullptr;
    Build([&](GameObject& canvas) {
        // Each pair holds the address of a local pointer, so the loop body fills in `following`
        // and `plain` themselves.
        for (auto [name, panel] : {std::pair{"Following", &following}, std::pair{"Plain", &plain}}) {
            GameObject* g = Child(canvas, name);
            *panel = g->AddComponent<GoldPanel>();
            (*panel)->GoldText = g->AddComponent<Text>();
        }
        following->followsRecord = true;
    });
    UltimateScript* root = UltimateScript::Inst();
    root->PlayerData().PlayerGold = 5;
    // Both panels are hidden and shown again after followsRecord and the gold are set, so both
    // start from a record of 5.
    following->gameObject().SetActive(false);
    following->gameObject().SetActive(true);
    plain->gameObject().SetActive(false);
    plain->gameObject().SetActive(true);
    root->IncreaseGold(1000);
    EXPECT_EQ(following->GoldText->text, "1.005");
    EXPECT_EQ(plain->GoldText->text, "5");
    root->DecreaseGold(1);
    EXPECT_EQ(following->GoldText->text, "1.004");
    following->gameObject().SetActive(false);
    root->DecreaseGold(1);
    EXPECT_EQ(following->GoldText->text, "1.004");
    // The record fell to 1003 while the panel was hidden. Adding 2 gives 1.005, whereas counting
    // on from the stale 1.004 would give 1.006.
    following->gameObject().SetActive(true);  // shown again: up to date, and following again
    root->IncreaseGold(2);
    EXPECT_EQ(following->GoldText->text, "1.005");
}

// Sets up a counter that is both the gold display and the place where coins land, with an animator
// whose coins are made by a small factory. The record is set to 1000 only after the scene is
// built, so UpdateGold is called to bring the label to 1.000.
class CoinTest : public MetaEffectsTest {
protected:
    void SetUp() override {
        MetaEffectsTest::SetUp();
        Build([this](GameObject& canvas) {
            canvas_ = &canvas;
            GameObject* counter = Child(canvas, "GoldCounter", {700, 450});
            panel_ = counter->AddComponent<GoldPanel>();
            panel_->GoldText = counter->AddComponent<Text>();
            animator_ = Child(canvas, "Coins")->AddComponent<GoldAnimator>();
            animator_->_gold = [](Transform& parent) {
                GameObject* coin = GameObject::Create("Coin", &parent);
                coin->AddComponent<RectTransform>()->sizeDelta = {60, 60};
                coin->AddComponent<Image>();
                return coin;
            };
            animator_->_initialGoldPosition = Child(canvas, "From", {0, -200});
            animator_->_lastGoldPosition = counter;
            animator_->_parentCanvas = &canvas;
            auto* refs = GameObject::Create("FlowReferencer")->AddComponent<FlowReferencer>();
            refs->goldPanel = panel_;
            refs->goldAnimator = animator_;
        });
        UltimateScript::Inst()->PlayerData().PlayerGold = 1000;
        panel_->UpdateGold();
    }
    // Looks only at direct children of the canvas and includes hidden ones, so landed coins are
    // still found. The name must match exactly, or the "Coins" object that holds the animator
    // would be counted too.
    std::vector<GameObject*> Coins() const {
        std::vector<GameObject*> out;
        for (const auto& c : canvas_->children())
            if (c->name() == "Coin") out.push_back(c.get());
        return out;
    }
    GameObject* canvas_ = nullptr;
    GoldPanel* panel_ = nullptr;
    GoldAnimator* animator_ = nullptr;
};

TEST_F(CoinTest, EachCoinLandsInTurnAndCountsOne) {
    const int soundsBefore = SoundLines();
    const double start = Time::timeAsDouble();
    // Five coins, half a second of flight, and a tenth of a second between one landing and the
    // next. They all exist at once and share one starting point.
    animator_->GoldMover(5, 0.5f, 0.1f);
    EXPECT_EQ(SoundLines(), soundsBefore + 1);  // once, as the coins set off
    ASSERT_EQ(Coins().size(), 5u);
    const Vec3 from = Coins()[0]->transform().position();
    for (GameObject* coin : Coins()) EXPECT_EQ(coin->transform().position(), from);

    std::vector<double> landings;
    std::string shown = panel_->GoldText->text;
    // The last landing is due at 0.9 s, and 90 frames allow 1.5 s. A changed label stands for one
    // landing, which works because landings are about six frames apart.
    for (int i = 0; i < 90 && landings.size() < 5; ++i) {
        Step();
        if (panel_->GoldText->text != shown) {
            shown = panel_->GoldText->text;
            landings.push_back(Time::timeAsDouble() - start);
        }
    }
    ASSERT_EQ(landings.size(), 5u);
    // Coin k is due at 0.5 + 0.1k seconds, so k = 3 lands at 0.8. The tolerance is one frame, as a
    // landing is only seen after a step.
    for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(landings[k], 0.5 + 0.1 * static_cast<double>(k), kDt + 1e-6) << k;
    EXPECT_EQ(panel_->GoldText->text, "1005");
    const Vec3 to = panel_->transform().position();
    for (GameObject* coin : Coins()) {
        EXPECT_FALSE(coin->activeSelf());  // hidden, not destroyed
        EXPECT_EQ(coin->transform().position(), to);
    }
    EXPECT_EQ(SoundLines(), soundsBefore + 1);
}

TEST_F(CoinTest, NoCoinsStillPlaysTheGoldSoundOnce) {
    const int soundsBefore = SoundLines();
    animator_->GoldMover(0, 0.5f, 0.1f);
    animator_->GoldMover(-3, 0.5f, 0.1f);
    StepSeconds(1);
    EXPECT_TRUE(Coins().empty());
    // One sound for each of the two calls, for a zero count as for a negative one.
    EXPECT_EQ(SoundLines(), soundsBefore + 2);
    // The dot shows that no coin was counted, since counting would have rewritten the label in
    // plain digits.
    EXPECT_EQ(panel_->GoldText->text, "1.000");
}

// ---- effects ----

TEST_F(MetaEffectsTest, OneEffectsControllerPerSceneAndTheNextScenesTakesOver) {
    BuildScene([](Scene&) {
        AddCelebrationEffects();
        AddCelebrationEffects();
    });
    Step();
    VFXController* first = VFXController::Inst();
    ASSERT_NE(first, nullptr);
    int live = 0;
    // The comparison adds 1 for each object with that name, so the total shows whether the second
    // call left a duplicate behind.
    Engine::Get().ForEachObject([&](GameObject& g, int) { live += g.name() == "EffectsCanvas"; });
    EXPECT_EQ(live, 1);

    BuildScene([](Scene&) { AddCelebrationEffects(); }, 101);
    Step();
    ASSERT_NE(VFXController::Inst(), nullptr);
    // Only the old address is compared; `first` is not dereferenced, as its scene has been
    // replaced.
    EXPECT_NE(VFXController::Inst(), first);
}

TEST_F(MetaEffectsTest, EffectsPlayThenStopThemselvesAndNeverTakeATouch) {
    BuildScene([](Scene&) { AddCelebrationEffects(); });
    Step();
    VFXController* vfx = VFXController::Inst();
    ASSERT_NE(vfx, nullptr);
    EXPECT_FALSE(vfx->_confetti->isPlaying());
    vfx->PlayConfetti();
    vfx->PlayRain();
    vfx->PlaySpiderComplete();
    StepSeconds(0.5);
    const int flying = vfx->_confetti->ParticleCount();
    EXPECT_GT(flying, 0);
    EXPECT_GT(vfx->_confettiRain->ParticleCount(), 0);
    vfx->PlayConfetti();  // still playing: the pieces in the air fly on, no second burst
    EXPECT_EQ(vfx->_confetti->ParticleCount(), flying);
    EXPECT_TRUE(vfx->_spiderComplete->activeSelf());
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    // Three points across the middle of the screen are probed while the effects are showing, and
    // none may hit a UI element.
    for (float x : {200.0f, 960.0f, 1700.0f}) EXPECT_EQ(EventSystem::RaycastUI({x, 540}), nullptr) << x;

    // Showing the spider again while it still shows changes nothing: it is not sent back up
    // above the screen's top edge to start over.
    vfx->PlaySpiderComplete();
    Step();
    EXPECT_LT(vfx->_spiderComplete->transform().position().y, 900);

    StepSeconds(12);
    EXPECT_FALSE(vfx->_confetti->isPlaying());
    EXPECT_FALSE(vfx->_confettiRain->isPlaying());
    EXPECT_FALSE(vfx->_spiderComplete->activeSelf());
    DrawList list;
    BuildDrawList(list);
    // The number of quads drawn once the effects have ended is the baseline that the spider's
    // second showing must exceed.
    const size_t quiet = list.quads().size();
    vfx->PlaySpiderComplete();  // hidden again: it can show once more
    EXPECT_TRUE(vfx->_spiderComplete->activeSelf());
    BuildDrawList(list);
    EXPECT_GT(list.quads().size(), quiet);
}

TEST_F(MetaEffectsTest, TheSameSeedPlaysTheSameConfetti) {
    UIParticles* a = nullptr;
    UIParticles* b = nullptr;
    Build([&](GameObject& canvas) {
        a = Child(canvas, "A")->AddComponent<UIParticles>();
        b = Child(canvas, "B")->AddComponent<UIParticles>();
        // Both emitters sit at the same position with the same settings, so their drawn corners
        // can be compared directly and without tolerance.
        for (UIParticles* p : {a, b}) {
            p->burstCount = 40;
            p->seed = 5;
        }
    });
    a->Play();
    b->Play();
    StepSeconds(0.7);
    DrawList la, lb;
    a->Draw(la);
    b->Draw(lb);
    ASSERT_EQ(la.quads().size(), 40u);
    ASSERT_EQ(lb.quads().size(), 40u);
    for (size_t i = 0; i < 40; ++i)
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(la.quads()[i].corners[k], lb.quads()[i].corners[k]);
}

// Confetti steps at its own rate, not the frame's, and never has more pieces in the air than
// its cap: the frames between steps draw it as it was, so they redraw nothing.
TEST_F(MetaEffectsTest, ConfettiStepsAtItsOwnRateWithItsPiecesCapped) {
    UIParticles* p = nullptr;
    Build([&](GameObject& canvas) {
        p = Child(canvas, "Rain")->AddComponent<UIParticles>();
        // At 400 a second the cap of 50 is reached after about an eighth of a second. Pieces live
        // 5 s and emission lasts 3 s, so during the one second tested none expires and the count
        // stays at the cap.
        p->ratePerSecond = 400;
        p->duration = 3;
        p->lifeMin = p->lifeMax = 5;
        p->maxParticles = 50;
        p->stepsPerSecond = 20;
    });
    p->Play();
    // Draws into a fresh list and flattens the corners, so comparing two results catches moved
    // pieces as well as added ones.
    auto corners = [&] {
        DrawList l;
        p->Draw(l);
        std::vector<Vec2> out;
        for (const DrawQuad& q : l.quads()) out.insert(out.end(), q.corners.begin(), q.corners.end());
        return out;
    };
    int steps = 0;
    std::vector<Vec2> last = corners();
    for (int frame = 0; frame < 60; ++frame) {
        StepSeconds(1.0 / 60);
        const std::vector<Vec2> now = corners();
        if (now != last) ++steps;
        last = now;
        EXPECT_LE(p->ParticleCount(), 50);
    }
    // Sixty frames make one second, so 20 steps a second should change the picture about 20 times.
    // One either way allows for where the first step falls among the frames.
    EXPECT_GE(steps, 19);
    EXPECT_LE(steps, 21);
    EXPECT_EQ(p->ParticleCount(), 50);
}

}  // namespace
}  // namespace spider
