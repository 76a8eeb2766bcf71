#pragma once
#include <vector>

#include "meta/TaskObject.h"

namespace spider {
class GameObject;
// The daily-task definitions: both modes, every suit count.
const std::vector<TaskObject>& DefaultTaskCatalogue();
// Scene 0: the task controller with its panel, kept for the whole run.
GameObject* BuildTaskController();
}  // namespace spider
