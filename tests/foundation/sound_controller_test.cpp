/*
 * Checks which audio clip a sound controller plays for a given sound value, when it stays silent,
 * and how it behaves with bad scene data or a rival controller. The tests build a small scene
 * through the fixture, call the controller's play methods and then look at two witnesses: the
 * AudioSource's own play count and last clip, and the sound log that Audio writes. Clips carry
 * their list and slot in their name, so one string in the log proves the whole mapping. The player
 * record lives on a root object that outlasts a scene load, which is what lets the sound setting
 * pass from one scene to the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// Clips named after their list and slot ("game-12"), so a play shows which slot it took.
std::vector<AudioClip> Slots(const std::string& list, int count, double seconds = 0.5) {
    // The samples are silence; only their number matters, since the count divided by kFrequency is
    // the clip's length. With the default 0.5 a clip holds half of kFrequency samples.
    std::vector<AudioClip> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(list + "-" + std::to_string(i), 1,
                         std::vector<int16_t>(static_cast<size_t>(seconds * AudioClip::kFrequency), 0));
    return out;
}

// Reads the log as one JSON object per line and keeps the "clip" field, in the order written. A
// log that does not exist gives an empty list, so "nothing played" needs no file.
std::vector<std::string> PlayedClips(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["clip"]);
    return out;
}

// Both lists full, each clip half a second long.
struct Lists {
    std::vector<AudioClip> game = Slots("game", kGameClipSlots);
    std::vector<AudioClip> menu = Slots("menu", kMenuClipSlots);
};

// Shared set-up for the controller tests. A test must call BuildSoundScene before Source, which
// dereferences the controller's source without a check.
class SoundControllerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::Init(true);
    }

    // A scene with the player record's root (kept from an earlier scene when there is one)
    // and one sound controller; returns it once created.
    SoundController* BuildSoundScene(int index = 100, Lists lists = {}) {
        // The source and both lists are set inside the build callback, before Step runs, so the
        // controller already has its data in that step. The lists are moved out of the by-value
        // parameter, which leaves a caller's own Lists untouched.
        BuildScene(
            [&](Scene&) {
                // A root kept from an earlier scene still holds the player record; adding another
                // here would put a second record beside the one the test has changed.
                if (!UltimateScript::Inst()) GameObject::Create("Root")->AddComponent<UltimateScript>();
                GameObject* go = GameObject::Create("Sound");
                auto* controller = go->AddComponent<SoundController>();
                controller->_mainSource = go->AddComponent<AudioSource>();
                controller->_gameAudioClips = std::move(lists.game);
                controller->_mainMenuAudioClips = std::move(lists.menu);
            },
            index);
        Step();
        return SoundController::Inst();
    }
    static AudioSource& Source(SoundController* c) { return *c->_mainSource; }
};

// ---- Which clip each player plays ----

enum class Player { Game, Menu, Click };

// One row of the mapping table. The value is a plain integer rather than a SoundClip so that rows
// can also hold numbers outside the enumeration, such as -1 or 100000.
struct MappingCase {
    const char* label;
    Player player;
    int32_t value;
    const char* clip;  // empty: nothing plays
};

class SoundMapping : public SoundControllerTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(SoundMapping, PlaysTheSlotOfItsOwnList) {
    const MappingCase& c = GetParam();
    SoundController* sound = BuildSoundScene();
    ASSERT_NE(sound, nullptr);
    const auto value = static_cast<SoundClip>(c.value);
    // PlayClick takes no value, so the number in a Click row has no effect.
    switch (c.player) {
        case Player::Game: sound->PlayGameSound(value); break;
        case Player::Menu: sound->PlayMenuSound(value); break;
        case Player::Click: sound->PlayClick(); break;
    }
    const std::string expected = c.clip;
    const std::vector<std::string> played = PlayedClips(Audio::SoundLogPath());
    // Silence is checked three ways, because a play that was counted but not logged, or logged but
    // not counted, would slip past a single check.
    if (expected.empty()) {
        EXPECT_TRUE(played.empty());
        EXPECT_EQ(Source(sound).playCount(), 0);
        EXPECT_FALSE(Source(sound).isPlaying());
    } else {
        EXPECT_EQ(played, std::vector<std::string>{expected});
        EXPECT_EQ(Source(sound).lastClipName(), expected);
        EXPECT_TRUE(Source(sound).isPlaying());
    }
}

// The rows show that a slot is not simply the value. In the game list 3 takes slot 3, but 15 takes
// slot 12 and 29 takes slot 15; the same 3 is slot 0 of the menu list. Values 8 and 14 exist but
// each is refused by one of the lists, while 30, -1 and 100000 lie outside the enumeration and
// must be turned away before any slot is read.
INSTANTIATE_TEST_SUITE_P(Values, SoundMapping,
                         ::testing::Values(MappingCase{"MenuCardDrawIsNotAMenuSound", Player::Menu, 8, ""},
                                           MappingCase{"GameGoldIsNotAGameSound", Player::Game, 14, ""},
                                           MappingCase{"GameSpideretteDealTakesSlot12", Player::Game, 15, "game-12"},
                                           MappingCase{"GameScoreSwooshTakesSlot13", Player::Game, 27, "game-13"},
                                           MappingCase{"GameLevelUpTakesTheLastSlot", Player::Game, 29, "game-15"},
                                           MappingCase{"GameFirstValueTakesSlot0", Player::Game, 0, "game-0"},
                                           MappingCase{"GameClick", Player::Game, 3, "game-3"},
                                           MappingCase{"MenuClickTakesSlot0", Player::Menu, 3, "menu-0"},
                                           MappingCase{"MenuGoldTakesSlot1", Player::Menu, 14, "menu-1"},
                                           MappingCase{"MenuLevelUpPanelTakesSlot2", Player::Menu, 12, "menu-2"},
                                           MappingCase{"MenuDailyRewardPanelTakesSlot3", Player::Menu, 13, "menu-3"},
                                           MappingCase{"MenuLastValueTakesTheLastSlot", Player::Menu, 26, "menu-14"},
                                           MappingCase{"PopupClickIsMenuSlot0", Player::Click, 0, "menu-0"},
                                           MappingCase{"GameValuePastTheEnumeration", Player::Game, 30, ""},
                                           MappingCase{"GameNegativeValue", Player::Game, -1, ""},
                                           MappingCase{"MenuValueFarOutOfRange", Player::Menu, 100000, ""}),
                         [](const auto& tested) { return std::string(tested.param.label); });

// Walks the values from 0 to kSoundClipCount - 1, so a newly added value fails here until it has a
// name and a slot in at least one list. A lookup without a slot is allowed for one list, not for
// both. The first number past the end must give an empty name.
TEST(SoundClipTable, EveryValueHasItsNameAndSlotsStayInsideTheLists) {
    for (int v = 0; v < kSoundClipCount; ++v) {
        const auto clip = static_cast<SoundClip>(v);
        EXPECT_FALSE(SoundClipName(clip).empty()) << v;
        if (auto s = GameClipSlot(clip)) {
            EXPECT_TRUE(*s >= 0 && *s < kGameClipSlots) << v;
        }
        if (auto s = MenuClipSlot(clip)) {
            EXPECT_TRUE(*s >= 0 && *s < kMenuClipSlots) << v;
        }
        EXPECT_TRUE(GameClipSlot(clip) || MenuClipSlot(clip)) << v << " is played by neither list";
    }
    EXPECT_EQ(SoundClipName(SoundClip::Distribution_Spiderette), "Distribution_Spiderette");
    EXPECT_EQ(SoundClipName(static_cast<SoundClip>(kSoundClipCount)), "");
}

// ---- The sound setting ----

TEST_F(SoundControllerTest, WithSoundOffInTheRecordANewScenesControllerStartsSilent) {
    ASSERT_NE(BuildSoundScene(100), nullptr);
    UltimateScript::Inst()->PlayerData().IsSoundOpen = false;  // the root is kept across the load

    // The second load finds the root already there, so the new controller meets a record that says
    // sound is off before it has played anything.
    SoundController* sound = BuildSoundScene(101);
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->isSoundEnabled());
    sound->PlayGameSound(SoundClip::Card_Draw);
    sound->PlayMenuSound(SoundClip::Pop_In);
    sound->PlayClick();
    EXPECT_EQ(Source(sound).playCount(), 0);
    EXPECT_TRUE(PlayedClips(Audio::SoundLogPath()).empty());

    UltimateScript::Inst()->PlayerData().IsSoundOpen = true;
    // The record is changed without telling the living controller; the next scene's controller is
    // the one that must pick it up.
    EXPECT_TRUE(BuildSoundScene(102)->isSoundEnabled());
}

TEST_F(SoundControllerTest, SwitchingSoundOffCutsWhatSoundsAtOnceAndOnPlaysNothing) {
    SoundController* sound = BuildSoundScene();
    sound->PlayGameSound(SoundClip::Game_Win);
    sound->PlayMenuSound(SoundClip::Gold);
    ASSERT_TRUE(Source(sound).isPlaying());

    sound->SetSoundEnabled(false);
    EXPECT_FALSE(Source(sound).isPlaying());
    sound->PlayGameSound(SoundClip::Hint);
    sound->PlayClick();
    // The two counted plays are Game_Win and Gold. Hint and the click came while sound was off and
    // must not be counted, nor kept back for later.
    EXPECT_EQ(Source(sound).playCount(), 2);

    sound->SetSoundEnabled(true);
    EXPECT_FALSE(Source(sound).isPlaying());  // turning sound on plays nothing by itself
    EXPECT_EQ(Source(sound).playCount(), 2);
    sound->PlayGameSound(SoundClip::Hint);
    EXPECT_TRUE(Source(sound).isPlaying());
    EXPECT_EQ(Source(sound).lastClipName(), "game-1");
}

TEST_F(SoundControllerTest, OneShotsStartedCloseTogetherSoundOverEachOther) {
    Lists lists;
    // Slot 7 is what Game_Win plays and slot 8 what Card_Draw plays. The short clip holds a fifth
    // of kFrequency samples, so it lasts 0.2 s.
    lists.game[7] = AudioClip("long", 1, std::vector<int16_t>(AudioClip::kFrequency, 0));  // 1 s
    lists.game[8] = AudioClip("short", 1, std::vector<int16_t>(AudioClip::kFrequency / 5, 0));
    SoundController* sound = BuildSoundScene(100, lists);
    sound->PlayGameSound(SoundClip::Game_Win);
    // The long clip runs from 0 to 1 s and the two short ones from 0.05 to 0.25 s. The first check
    // at 0.55 s therefore hears the long clip alone, and by 1.05 s everything has ended.
    StepSeconds(0.05);
    sound->PlayGameSound(SoundClip::Card_Draw);
    sound->PlayGameSound(SoundClip::Card_Draw);
    StepSeconds(0.5);
    EXPECT_TRUE(Source(sound).isPlaying());  // the short ones ended; the long one was not cut
    StepSeconds(0.5);
    EXPECT_FALSE(Source(sound).isPlaying());
    EXPECT_EQ(PlayedClips(Audio::SoundLogPath()), (std::vector<std::string>{"long", "short", "short"}));
}

// ---- Broken scene data ----

TEST_F(SoundControllerTest, ListsShorterThanTheTableHaveEmptySlotsNotReadsPastTheirEnd) {
    std::vector<std::string> warnings;
    // Set before the scene is built, so that warnings given while the controller starts are
    // collected as well as those from later plays.
    Debug::SetListener([&](LogType t, std::string_view m) {
        if (t == LogType::Warning) warnings.emplace_back(m);
    });
    Lists lists;
    // Leaves the game list with slots 0 to 2, of which slot 1 holds an empty clip, and the menu
    // list with none.
    lists.game.resize(3);
    lists.game[1] = AudioClip{};
    lists.menu.clear();
    SoundController* sound = BuildSoundScene(100, lists);
    sound->PlayGameSound(SoundClip::Level_Up_Win_Panel);  // slot 15 of 3
    sound->PlayGameSound(SoundClip::Hint);                // an empty slot
    sound->PlayMenuSound(SoundClip::Tab_Selection_Upper);
    sound->PlayClick();
    EXPECT_EQ(Source(sound).playCount(), 0);
    // Slot 2 is the last one left in the shortened list; it must still play after the failed
    // requests before it.
    sound->PlayGameSound(SoundClip::Undo);
    EXPECT_EQ(Source(sound).lastClipName(), "game-2");

    // Looks for a part of the text, so the rest of a warning's wording can change without breaking
    // the test.
    auto mentions = [&](const std::string& text) {
        for (auto& w : warnings)
            if (w.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("game list has 3 of 16"));
    EXPECT_TRUE(mentions("menu list has 0 of 15"));
}

TEST_F(SoundControllerTest, WithoutAnAudioSourceNothingPlaysAndItIsSaidOnce) {
    std::vector<std::string> warnings;
    Debug::SetListener([&](LogType t, std::string_view m) {
        if (t == LogType::Warning) warnings.emplace_back(m);
    });
    SoundController* sound = BuildSoundScene();
    Destroy(sound->_mainSource.get());
    // The step lets the destruction take effect; after it the controller's reference to the source
    // tests as false, which is the state under test.
    Step();
    ASSERT_FALSE(sound->_mainSource);
    sound->PlayGameSound(SoundClip::Hint);
    sound->PlayMenuSound(SoundClip::Click);
    EXPECT_TRUE(PlayedClips(Audio::SoundLogPath()).empty());
    // Two refused plays give one warning. The listener was set before the scene was built, so this
    // also requires that full lists cause no warning of their own.
    EXPECT_EQ(warnings.size(), 1u);
}

// ---- One controller per scene ----

TEST_F(SoundControllerTest, ASecondControllerInTheSceneRemovesItselfAndTheNextSceneRegistersItsOwn) {
    SoundController* first = BuildSoundScene(100);
    GameObject* spare = GameObject::Create("SpareSound");
    spare->AddComponent<SoundController>();
    // Gives the spare controller time to start, notice the first one and have its object removed.
    // The whole object must go, not just the component, since Find looks for the object.
    Step(2);
    EXPECT_EQ(SoundController::Inst(), first);
    EXPECT_EQ(GameObject::Find("SpareSound"), nullptr);

    SoundController* next = BuildSoundScene(101);
    ASSERT_NE(next, nullptr);
    // A non-null instance could still be the previous scene's controller; the build index shows
    // that it belongs to the new one.
    EXPECT_EQ(next->gameObject().scene()->buildIndex(), 101);
}

}  // namespace
}  // namespace spider
