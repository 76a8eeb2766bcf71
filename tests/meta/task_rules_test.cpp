// The daily-task rules on plain values: expiry, free definitions and the start-up pass.
#include <gtest/gtest.h>

#include <set>

#include "meta/TaskRules.h"

namespace spider {
namespace {

// The tests call the task rules with a fixed time, a generated catalogue and a pick function, so
// no clock or random source is involved and results repeat exactly. Regenerate edits a saved list
// in place, keeping sound tasks and filling up to the wanted number; NewTask draws one definition
// that the list does not use yet, and FreeDefinitions lists those still available. Both rely on
// ids being positions in the catalogue.
const DateTime kNow = DateTime::FromCivil(2026, 12, 27, 10, 0, 0);
DateTime HoursAgo(double h) { return kNow.AddSeconds(-h * 3600); }

// Ids equal positions, which lets tests look a definition up by task id. Types repeat every five
// entries and targets every three: id 5 has the same type as id 0, and its target is 3.
std::vector<TaskObject> Catalogue(int n) {
    std::vector<TaskObject> c;
    for (int i = 0; i < n; ++i) {
        TaskObject o;
        o.Id = i;
        o.Prize = 100 * (i + 1);
        o.taskType = static_cast<TaskType>(i % 5);
        o.TargetProgress = 1 + i % 3;
        c.push_back(o);
    }
    return c;
}

// Picks the first free definition, so results are predictable.
int First(int) { return 0; }

TEST(TaskRules, ExpiryCountsWholeDaysAndDistrustsWhatCannotBe) {
    struct Case {
        const char* what;
        int id;
        DateTime date;
        bool expired;
    };
    // The limit is a full day in either direction: 24 h old and 24 h ahead both expire, while one
    // second short of a day ahead does not. With a catalogue of 6 the valid ids are 0 to 5, so id
    // 6 is the first one refused.
    const Case cases[] = {
        {"made now", 0, kNow, false},
        {"23 h 59 min old", 0, HoursAgo(23 + 59.0 / 60), false},
        {"24 h old", 0, HoursAgo(24), true},
        {"25 h old", 0, HoursAgo(25), true},
        {"an hour ahead (clock moved back a little)", 0, kNow.AddSeconds(3600), false},
        {"a second short of a day ahead", 0, kNow.AddSeconds(24 * 3600 - 1), false},
        {"exactly a day ahead", 0, kNow.AddSeconds(24 * 3600), true},
        {"more than a day ahead", 0, kNow.AddSeconds(25 * 3600), true},
        {"id past the catalogue", 6, kNow, true},
        {"negative id", -1, kNow, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TaskRules::IsExpired(Task(c.id, 0, c.date, TaskType::WinGameGeneral), kNow, 6), c.expired) << c.what;
}

TEST(TaskRules, ANewPlayerGetsThreeDifferentFreshTasks) {
    for (int seed = 0; seed < 20; ++seed) {
        std::vector<Task> tasks;
        // `calls` moves the pick along on each draw and `seed` shifts the start. The modulo keeps
        // it within the number of free definitions passed in as n.
        int calls = 0;
        TaskRules::Regenerate(tasks, Catalogue(8), kNow, [&](int n) { return (seed + calls++) % n; }, 3);
        ASSERT_EQ(tasks.size(), 3u);
        std::set<int> ids;
        for (auto& t : tasks) {
            ids.insert(t.Id());
            EXPECT_EQ(t.CurrentProgress(), 0);
            EXPECT_EQ(t.Date(), kNow);
            EXPECT_EQ(t.GetTaskType(), Catalogue(8)[static_cast<size_t>(t.Id())].GetTaskType());
        }
        EXPECT_EQ(ids.size(), 3u);
    }
}

TEST(TaskRules, StartUpReplacesExpiredTasksAndDropsExpiredExtras) {
    // Takes the type from the catalogue so that it agrees with the definition. The default
    // progress of 1 marks a kept task, as a new one starts at 0.
    auto T = [](int id, double hours, int progress = 1) {
        return Task(id, progress, HoursAgo(hours), Catalogue(8)[static_cast<size_t>(id)].GetTaskType());
    };
    struct Case {
        const char* what;
        std::vector<Task> saved;
        std::vector<int> wantIds;  // First() takes the lowest free id each time
        std::vector<int> wantProgress;
    };
    // Kept tasks close up and new ones go at the end: with 6 expired, 5 and 7 move together and
    // the lowest free id, 0, follows. Nothing is added while three or more remain, so an expired
    // fourth task is simply dropped.
    const Case cases[] = {
        {"none expired", {T(5, 1), T(6, 2), T(7, 3)}, {5, 6, 7}, {1, 1, 1}},
        {"the second 25 h old", {T(5, 1), T(6, 25), T(7, 3)}, {5, 7, 0}, {1, 1, 0}},
        {"all three a day old", {T(5, 24), T(6, 24), T(7, 30)}, {0, 1, 2}, {0, 0, 0}},
        {"only the fourth expired", {T(4, 1), T(5, 1), T(6, 1), T(7, 30)}, {4, 5, 6}, {1, 1, 1}},
        {"fourth and fifth expired", {T(3, 1), T(4, 1), T(5, 1), T(6, 30), T(7, 40)}, {3, 4, 5}, {1, 1, 1}},
        {"a kept fourth task stays", {T(4, 1), T(5, 1), T(6, 1), T(7, 1)}, {4, 5, 6, 7}, {1, 1, 1, 1}},
        {"an id outside the catalogue", {T(5, 1), Task(42, 3, kNow, TaskType::WinGameGeneral), T(7, 1)}, {5, 7, 0}, {1, 1, 0}},
        {"the same definition twice", {T(5, 1), T(5, 2), T(7, 1)}, {5, 7, 0}, {1, 1, 0}},
        {"a short list is topped up", {T(5, 1)}, {5, 0, 1}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<Task> tasks = c.saved;
        TaskRules::Regenerate(tasks, Catalogue(8), kNow, First, 3);
        std::vector<int> ids, progress;
        for (auto& t : tasks) ids.push_back(t.Id()), progress.push_back(t.CurrentProgress());
        EXPECT_EQ(ids, c.wantIds) << c.what;
        EXPECT_EQ(progress, c.wantProgress) << c.what;
    }
}

TEST(TaskRules, SavedValuesAreMadeSound) {
    // A type that disagrees with the definition follows the definition; negative progress is 0.
    std::vector<Task> tasks{Task(2, -4, kNow, TaskType::WinGame_Suit_4), Task(3, 1, kNow, TaskType::WinGameGeneral),
                            Task(4, 0, kNow, TaskType::WinGameGeneral)};
    // The three tasks are current and distinct, so none is replaced and tasks[0] is still id 2,
    // whose type comes from entry 2 of the catalogue.
    TaskRules::Regenerate(tasks, Catalogue(8), kNow, First, 3);
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(tasks[0].GetTaskType(), TaskType::WinGame_Suit_2);
    EXPECT_EQ(tasks[0].CurrentProgress(), 0);
}

TEST(TaskRules, NoFreeDefinitionMeansNoNewTask) {
    auto cat = Catalogue(4);
    std::vector<Task> tasks{Task(0, 0, kNow, {}), Task(1, 0, kNow, {}), Task(2, 0, kNow, {}), Task(3, 0, kNow, {})};
    int picks = 0;
    // The pick function counts its calls, so the test can tell a refusal made before drawing from
    // one made after.
    EXPECT_FALSE(TaskRules::NewTask(tasks, cat, kNow, [&](int) { return ++picks, 0; }));
    EXPECT_EQ(picks, 0) << "nothing is drawn from an empty range";
    EXPECT_TRUE(TaskRules::FreeDefinitions(tasks, cat.size()).empty());

    // Removing the last task frees id 3, the only free definition, so index 0 of the free list
    // must lead to it.
    tasks.pop_back();
    auto t = TaskRules::NewTask(tasks, cat, kNow, First);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Id(), 3);
    // A pick out of range (a broken random source) still lands on a free definition.
    EXPECT_EQ(TaskRules::NewTask(tasks, cat, kNow, [](int) { return 99; })->Id(), 3);
}

TEST(TaskRules, ThreeDefaultTasksWithAFullCatalogueOfFive) {
    // Five definitions: three tasks, an extra fourth, and a replacement still has one free.
    std::vector<Task> tasks;
    TaskRules::Regenerate(tasks, Catalogue(5), kNow, First, 3);
    // The result is dereferenced directly because two of the five definitions are still free at
    // this point. Ids 0 to 2 are taken, this adds 3, and 4 is left.
    tasks.push_back(*TaskRules::NewTask(tasks, Catalogue(5), kNow, First));
    EXPECT_EQ(TaskRules::FreeDefinitions(tasks, 5), std::vector<int>{4});
}

}  // namespace
}  // namespace spider
