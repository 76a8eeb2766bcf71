#pragma once
// The daily-task rules on plain values: when a saved task has expired, which definitions
// are free, and the list kept at start-up (expired tasks among the first three replaced
// by new ones at the end, expired extra tasks dropped).
#include <functional>
#include <optional>
#include <vector>

#include "foundation/Task.h"
#include "meta/TaskObject.h"

namespace spider::TaskRules {

// A random whole number in [0, count).
using Pick = std::function<int(int count)>;

// A day or more old (whole days, counted toward zero). A task whose definition is not in
// the catalogue, or dated more than a day ahead (a clock set back, a damaged record),
// counts as expired too, so it is replaced rather than trusted.
bool IsExpired(const Task& task, DateTime now, size_t catalogueSize);

// Catalogue places that no task in `tasks` refers to, in catalogue order.
std::vector<int> FreeDefinitions(const std::vector<Task>& tasks, size_t catalogueSize);

// A fresh task of a free definition, or nothing when every definition is taken.
std::optional<Task> NewTask(const std::vector<Task>& tasks, const std::vector<TaskObject>& catalogue, DateTime now,
                            const Pick& pick);

// The start-up pass. A task that repeats an earlier one's definition counts as expired.
void Regenerate(std::vector<Task>& tasks, const std::vector<TaskObject>& catalogue, DateTime now, const Pick& pick,
                size_t defaultCount);

// The wins a task needs by its definition; 1 when the definition is missing.
int TargetOf(const Task& task, const std::vector<TaskObject>& catalogue);

}  // namespace spider::TaskRules
