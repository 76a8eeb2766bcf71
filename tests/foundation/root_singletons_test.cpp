/*
 * Drives singletons and the player's root object through scene builds, engine steps and pause or
 * quit signals, and checks which instance remains and what reaches the disk. A test builds a scene
 * first, then fetches the instance through Inst. Where a duplicate must go or a new scene must
 * take over, the outcome is checked after Step.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/SessionDataContainer.h"
#include "foundation/Singletons.h"
#include "foundation/UltimateScript.h"
#include "platform/files.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// inits counts the calls of InitOnAwake, and value marks an instance so a test can tell that the
// original kept its state.
class Counter : public SingletonMono<Counter> {
public:
    int value = 0;
    int inits = 0;

protected:
    void InitOnAwake() override { ++inits; }
};

class Registry : public SingletonInScene<Registry> {
public:
    int inits = 0;

protected:
    void InitOnAwake() override { ++inits; }
};

class RootTest : public testing::EngineTest {};

TEST_F(RootTest, SecondPersistentSingletonDestroysItsOwnObject) {
    BuildScene([](Scene&) { GameObject::Create("First")->AddComponent<Counter>()->value = 5; });
    Counter* first = Counter::Inst();
    ASSERT_NE(first, nullptr);
    GameObject* copy = GameObject::Create("Copy");
    copy->AddComponent<Counter>();
    // Taken before Step, because the raw pointer must not be used once the object is destroyed;
    // the Ref then tests false.
    Ref<GameObject> copyRef(copy);
    Step();
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(Counter::Inst(), first);
    EXPECT_EQ(first->value, 5);
    EXPECT_EQ(first->inits, 1);
    // It survives a scene load.
    BuildScene([](Scene&) {}, 101);
    EXPECT_EQ(Counter::Inst(), first);
}

TEST_F(RootTest, PerSceneRegistryOfTheNextSceneTakesOver) {
    BuildScene([](Scene&) { GameObject::Create("R")->AddComponent<Registry>(); });
    Registry* old = Registry::Inst();
    ASSERT_NE(old, nullptr);
    // Registering just names the builder for scene 101; the load below is what calls for it.
    SceneManager::RegisterBuilder(101, "Next", [](Scene&) { GameObject::Create("R2")->AddComponent<Registry>(); });
    SceneManager::LoadScene(101);
    Step();
    Registry* next = Registry::Inst();
    ASSERT_NE(next, nullptr);
    // The name tells the registries apart even if the new one lands at the old one's address.
    EXPECT_EQ(next->gameObject().name(), "R2");
    EXPECT_EQ(next->inits, 1);
}

TEST_F(RootTest, FreshRecordHasTheConstructionValues) {
    BuildScene([](Scene&) { GameObject::Create("Root")->AddComponent<UltimateScript>(); });
    auto& d = UltimateScript::Inst()->PlayerData();
    EXPECT_EQ(d.UltimateVersion, 7);
    EXPECT_EQ(d.PlayerName, "Player2804");
    EXPECT_EQ(d.PlayerGold, 3);
    EXPECT_EQ(d.PlayerLevel, 1);
    EXPECT_TRUE(d.IsSoundOpen && d.SendNotification && d.EmptyColumnDistribute && d.FirstEnter);
    EXPECT_EQ(d.lastTimeEntered.ToIsoString(), "2026-12-27T10:00:00");
    EXPECT_EQ(d.CardBackground, 0);
    EXPECT_TRUE(d.Tasks.empty());
    EXPECT_TRUE(d.savedMoveList.empty());
    EXPECT_FALSE(Files::Exists(UltimateScript::SaveFilePath()));  // nothing written until a pause
}

TEST_F(RootTest, GoldChangesAreUncheckedAndRaiseTheEvent) {
    BuildScene([](Scene&) { GameObject::Create("Root")->AddComponent<UltimateScript>(); });
    auto* root = UltimateScript::Inst();
    int raised = 0;
    root->UserGoldChanged.AddListener([&] { ++raised; });
    // From the starting 3, taking 5 gives -2, and adding -2 gives -4: no floor at zero and no
    // check of the sign. Both calls raise the event once.
    root->DecreaseGold(5);
    EXPECT_EQ(root->PlayerData().PlayerGold, -2);
    root->IncreaseGold(-2);
    EXPECT_EQ(root->PlayerData().PlayerGold, -4);
    EXPECT_EQ(raised, 2);
}

TEST_F(RootTest, PauseAndResumeEachWriteTheFileAndASecondRootLeaves) {
    BuildScene([](Scene&) { GameObject::Create("Root")->AddComponent<UltimateScript>(); });
    auto* root = UltimateScript::Inst();
    const std::string path = UltimateScript::SaveFilePath();
    Engine::Get().SendPause(true);
    ASSERT_TRUE(Files::Exists(path));
    // Removing the file between signals makes the next check prove a new write, not a leftover
    // from the previous one.
    std::filesystem::remove(path);
    Engine::Get().SendPause(false);
    ASSERT_TRUE(Files::Exists(path));
    std::filesystem::remove(path);
    Engine::Get().SendQuit();
    EXPECT_TRUE(Files::Exists(path));

    // A value other than the construction value 3, so a record replaced or reset by the second
    // root would show.
    root->PlayerData().PlayerGold = 99;
    GameObject* second = GameObject::Create("Root2");
    second->AddComponent<UltimateScript>();
    Ref<GameObject> secondRef(second);
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(UltimateScript::Inst(), root);
    EXPECT_EQ(root->PlayerData().PlayerGold, 99);
}

TEST_F(RootTest, FailedSaveKeepsTheOldFile) {
    BuildScene([](Scene&) { GameObject::Create("Root")->AddComponent<UltimateScript>(); });
    auto* root = UltimateScript::Inst();
    ASSERT_TRUE(root->Save());
    auto before = Files::ReadAll(UltimateScript::SaveFilePath());
    // A folder where the temporary file must go makes the write fail.
    std::filesystem::create_directory(UltimateScript::SaveFilePath() + ".tmp");
    // Makes the new record differ from the saved one. With the same gold, the comparison below
    // could pass even if the file had been overwritten.
    root->PlayerData().PlayerGold = 5000;
    EXPECT_FALSE(root->Save());
    EXPECT_EQ(Files::ReadAll(UltimateScript::SaveFilePath()), before);
}

TEST_F(RootTest, SessionFlagsStartAtTheirDefaults) {
    BuildScene([](Scene&) { GameObject::Create("S")->AddComponent<SessionDataContainer>(); });
    auto* s = SessionDataContainer::Inst();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rewardMultiplier, 1);
    EXPECT_EQ(s->CurrentGameType, GameType::Suit_1);
    EXPECT_FALSE(s->IsRestarted || s->FirstDeckRestarted || s->InGameAdShowed || s->RateUsMassageShown ||
                 s->CanShowGoogleRateUsMassage || s->GameOpenedAfterNotif || s->CanShowRateUsMassage);
}

}  // namespace
}  // namespace spider
