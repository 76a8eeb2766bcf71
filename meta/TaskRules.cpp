/*
 * Decides which saved tasks survive, draws new ones and fills in a task's text. A definition's id
 * doubles as its index in the catalogue, so ids are checked against the catalogue size before they
 * are used for a lookup. Regenerate ties the rules together: it filters with IsExpired, then tops
 * the list up through NewTask, which picks from FreeDefinitions.
 */
#include "meta/TaskRules.h"

#include <algorithm>

#include "foundation/LocalizationManager.h"

namespace spider {

std::string TaskObject::GetExplaination() const {
    std::string text = LocalizationManager::GetLocalizedText(Explaination, TextType::NORMAL);
    // Replaces the first "{0}", three characters long; a text without it is returned unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(TargetProgress));
    return text;
}

namespace TaskRules {

bool IsExpired(const Task& task, DateTime now, size_t catalogueSize) {
    if (task.Id() < 0 || static_cast<size_t>(task.Id()) >= catalogueSize) return true;
    const int64_t ticksPerDay = 24 * DateTime::TicksPerHour;
    const int64_t age = now.ticks - task.Date().ticks;
    // Division drops the fraction: an age of 23 hours gives 0 and the task stays, 24 hours gives 1
    // and it expires. A date 23 hours ahead is still accepted.
    return age / ticksPerDay >= 1 || age <= -ticksPerDay;
}

std::vector<int> FreeDefinitions(const std::vector<Task>& tasks, size_t catalogueSize) {
    std::vector<int> free;
    for (size_t i = 0; i < catalogueSize; ++i) {
        const int id = static_cast<int>(i);
        if (std::none_of(tasks.begin(), tasks.end(), [id](const Task& t) { return t.Id() == id; })) free.push_back(id);
    }
    return free;
}

std::optional<Task> NewTask(const std::vector<Task>& tasks, const std::vector<TaskObject>& catalogue, DateTime now,
                            const Pick& pick) {
    std::vector<int> free = FreeDefinitions(tasks, catalogue.size());
    if (free.empty()) return std::nullopt;
    // Must follow the empty check, as clamp needs its upper bound not below the lower. With two
    // free definitions a pick of 5 becomes 1.
    const int chosen = std::clamp(pick(static_cast<int>(free.size())), 0, static_cast<int>(free.size()) - 1);
    const TaskObject& def = catalogue[static_cast<size_t>(free[static_cast<size_t>(chosen)])];
    return Task(def.GetId(), 0, now, def.GetTaskType());
}

void Regenerate(std::vector<Task>& tasks, const std::vector<TaskObject>& catalogue, DateTime now, const Pick& pick,
                size_t defaultCount) {
    // Expiry: an expired task among the first places leaves an empty slot; later ones go.
    std::vector<std::optional<Task>> slots;
    // Holds survivors only, so an expired task doesn't make a later, fresh one of the same
    // definition a repeat.
    std::vector<Task> kept;
    for (const Task& t : tasks) {
        const bool repeated = std::any_of(kept.begin(), kept.end(), [&](const Task& k) { return k.Id() == t.Id(); });
        if (!IsExpired(t, now, catalogue.size()) && !repeated) {
            // The record's copy of the type follows the definition; progress is never negative.
            Task sound = t;
            sound.SetTaskType(catalogue[static_cast<size_t>(t.Id())].GetTaskType());
            sound.SetProgress(std::max(0, t.CurrentProgress()));
            slots.emplace_back(sound);
            kept.push_back(sound);
        } else if (slots.size() < defaultCount) {
            slots.emplace_back(std::nullopt);
        }
    }
    // Top-up, from the last default place to the first: an empty slot is taken out and a
    // new task added at the end; a short list is filled up.
    auto live = [&] {
        std::vector<Task> v;
        for (auto& s : slots)
            if (s) v.push_back(*s);
        return v;
    };
    // Draws against the live list, earlier additions included, so two tasks added in one pass
    // can't share a definition. When none is free, the list stays short.
    auto add = [&] {
        if (auto t = NewTask(live(), catalogue, now, pick)) slots.emplace_back(*t);
    };
    // Going backwards, an erase shifts only places already visited. With three places and A,
    // empty, C: place 2 stays, place 1 is erased and D added, giving A, C, D.
    for (size_t k = defaultCount; k-- > 0;) {
        if (k < slots.size() && !slots[k]) {
            slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(k));
            add();
        } else if (slots.size() < defaultCount) {
            add();
        }
    }
    tasks = live();
}

int TargetOf(const Task& task, const std::vector<TaskObject>& catalogue) {
    if (task.Id() < 0 || static_cast<size_t>(task.Id()) >= catalogue.size()) return 1;
    return std::max(1, catalogue[static_cast<size_t>(task.Id())].GetTargetProgress());
}

}  // namespace TaskRules
}  // namespace spider
