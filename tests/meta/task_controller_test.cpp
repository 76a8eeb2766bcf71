// The task controller and its rows in process: replacing a row, a row that is not in the
// list, and a catalogue with no free definition.
#include <gtest/gtest.h>

#include <set>

#include "foundation/UltimateScript.h"
#include "meta/TaskController.h"
#include "meta/TaskItem.h"
#include "scenes/TaskPanel.h"
#include "services/AdController.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// Runs the controller against the real panel and the live player data. Each test calls Build
// first, then compares the saved tasks with the rows that show them.
class TaskControllerTest : public testing::EngineTest {
protected:
    // Null until Build has run; Row and the tests dereference it without a check.
    TaskController* tc = nullptr;

    // The real panel; `catalogueSize` cuts the catalogue short.
    void Build(size_t catalogueSize = 10) {
        BuildScene([&](Scene&) {
            GameObject::Create("UltimateScript")->AddComponent<UltimateScript>();
            GameObject* canvas = BuildTaskController();
            tc = canvas->GetComponent<TaskController>();
            // The cut happens while the scene is being built, before the first Step, so the
            // starting tasks are drawn from the short catalogue. The min makes this a cut only: a
            // larger size would append empty entries.
            tc->_taskObjects.resize(std::min(catalogueSize, tc->_taskObjects.size()));
        });
        Step();
    }
    // A reference to the live list, so assigning to it changes the player data. Tests that need a
    // snapshot copy it into a vector of their own.
    std::vector<Task>& Saved() { return UltimateScript::Inst()->PlayerData().Tasks; }
    TaskItem* Row(size_t i) { return tc->_taskItems.at(i).get(); }
};

TEST_F(TaskControllerTest, AReplacedDoneRowShowsAFreshTaskOfAFreeDefinition) {
    Build();
    ASSERT_EQ(Saved().size(), 3u);
    // The same pointer is read again after ChangeTask, so the replacement has to keep this row
    // object and refresh it in place.
    TaskItem* row = Row(1);
    // Finish the task of row 1, whatever its kind.
    while (!row->IsDone()) row->Proceed();
    ASSERT_TRUE(row->_tick->activeSelf());
    ASSERT_FALSE(row->_playButton->activeSelf());
    // Taken before the change and with the finished task included, so the new id must lie outside
    // all three.
    std::set<int> before;
    for (auto& t : Saved()) before.insert(t.Id());

    // ChangeTask takes no argument: it works on the index stored here, so the lookup has to come
    // first.
    tc->FindChangeIndex(row);
    EXPECT_EQ(tc->ChangeIndex(), 1);
    // Moves the clock an hour on, so a date carried over from the old task could not pass for the
    // new stamp.
    Clock::Advance(3600);
    tc->ChangeTask();
    const Task& t = Saved()[1];
    EXPECT_EQ(before.count(t.Id()), 0u) << "never a definition a saved task uses, the replaced one included";
    EXPECT_EQ(t.CurrentProgress(), 0);
    EXPECT_EQ(t.Date(), Clock::Now());
    EXPECT_FALSE(row->IsDone());
    EXPECT_FALSE(row->_tick->activeSelf()) << "the not-done face again";
    EXPECT_TRUE(row->_playButton->activeSelf());
    EXPECT_EQ(row->_progressText->text, "0/" + std::to_string(row->TargetProgress()));
}

TEST_F(TaskControllerTest, ARowOutsideTheListChangesNothing) {
    Build();
    // Starts from a valid index. If the failed lookup left it standing, ChangeTask would replace
    // row 2 and the comparison below would fail.
    tc->SetChangeIndex(2);
    const std::vector<Task> before = Saved();
    tc->FindChangeIndex(nullptr);
    EXPECT_EQ(tc->ChangeIndex(), -1) << "not the row asked for before";
    tc->ChangeTask();
    EXPECT_EQ(Saved(), before);
    // Three tasks allow 0 to 2, so 3 is the first index past the end. -5 shows that negatives
    // other than the -1 of a failed lookup are refused too.
    for (int index : {3, 99, -5}) {
        tc->SetChangeIndex(index);
        tc->ChangeTask();
        EXPECT_EQ(Saved(), before) << index;
    }
}

TEST_F(TaskControllerTest, WithNoFreeDefinitionNothingIsAddedAndTheVideoButtonsStayOff) {
    // Four definitions with three in use leave exactly one free, which the first GenerateNewTask
    // takes.
    Build(4);
    ASSERT_EQ(Saved().size(), 3u);
    EXPECT_TRUE(tc->CanDrawTask());
    EXPECT_TRUE(tc->GenerateNewTask());
    EXPECT_EQ(Saved().size(), 4u);
    EXPECT_FALSE(tc->_addTaskAdButton->activeSelf()) << "hidden once there are four rows";
    EXPECT_FALSE(tc->CanDrawTask());
    EXPECT_FALSE(tc->GenerateNewTask());
    EXPECT_EQ(Saved().size(), 4u);
    // A refused call must leave the rows in step with the saved tasks, with no row added for a
    // task that was not made.
    EXPECT_EQ(tc->_taskItems.size(), 4u);
    // A video that becomes ready would buy nothing: the buttons stay off.
    tc->EnableButtons();
    EXPECT_FALSE(tc->_extraAdButton->gameObject().activeSelf());
    EXPECT_TRUE(tc->_extraAdButtonInactive->gameObject().activeSelf());
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Row(i)->_playAdButton->interactable) << i;
    const std::vector<Task> before = Saved();
    // Index 0 is a valid row here, so the refusal comes from the catalogue. The definition being
    // replaced does not count as free for its own replacement.
    tc->SetChangeIndex(0);
    tc->ChangeTask();
    EXPECT_EQ(Saved(), before);
}

TEST_F(TaskControllerTest, AWinAdvancesItsKindAndPaysOnceAtTheTarget) {
    Build();
    const auto& cat = DefaultTaskCatalogue();
    // One-suit win (target 1), any win (target 3), two-suit win.
    Saved() = {Task(2, 0, Clock::Now(), TaskType::WinGame_Suit_1), Task(1, 0, Clock::Now(), TaskType::WinGameGeneral),
               Task(4, 0, Clock::Now(), TaskType::WinGame_Suit_2)};
    // The saved list was assigned directly, past the controller, so the rows are brought in line
    // with it before any win is counted.
    tc->RegenerateTasks();
    Step();
    const int64_t gold = UltimateScript::Inst()->PlayerData().PlayerGold;
    // One line per win, one column per task. The first win completes the one-suit task, the third
    // completes the any-win task at 3, and the fourth moves nothing because progress stops at the
    // target. The two-suit task ignores one-suit wins throughout.
    const std::vector<std::vector<int>> want = {{1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 3, 0}};
    for (size_t win = 0; win < want.size(); ++win) {
        TaskController::OnGameWon(GameType::Suit_1);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Saved()[i].CurrentProgress(), want[win][i]) << win << " " << i;
    }
    // Four wins add just two prizes. The one-suit task matches all four but pays on the first
    // alone.
    EXPECT_EQ(UltimateScript::Inst()->PlayerData().PlayerGold, gold + cat[2].GetPrize() + cat[1].GetPrize());
    EXPECT_EQ(Row(1)->_progressText->text, "3/3");
    EXPECT_FLOAT_EQ(Row(1)->_progressImage->fillAmount, 1.0f);
    // Row numbers follow the saved list, while the sibling index is the place on screen. Row 0
    // finished on win 1 and row 1 on win 3, so row 1 ends above it.
    EXPECT_EQ(Row(1)->transform().GetSiblingIndex(), 0) << "the row done last moves to the top";
    EXPECT_EQ(Row(0)->transform().GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace spider
