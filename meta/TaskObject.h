#pragma once
// A daily-task definition: what advances it, how many wins it needs, what it pays and
// which game its play button starts.
#include <cstdint>
#include <string>

#include "foundation/GameType.h"
#include "foundation/Task.h"

namespace spider {

struct TaskObject {
    int32_t Prize = 0;
    int32_t Id = 0;  // equal to its place in the catalogue
    std::string Explaination;  // text key; "{0}" in the text stands for the target
    TaskType taskType = TaskType::WinGameGeneral;
    int32_t TargetProgress = 1;
    GameMode NavigateGameMode = GameMode::Default;
    GameType NavigateSuitMode = GameType::Default;

    int32_t GetPrize() const { return Prize; }
    int32_t GetId() const { return Id; }
    TaskType GetTaskType() const { return taskType; }
    int32_t GetTargetProgress() const { return TargetProgress; }
    GameMode GetGameMode() const { return NavigateGameMode; }
    GameType GetSuitMode() const { return NavigateSuitMode; }
    // The description in the current language, with the target filled in.
    std::string GetExplaination() const;
};

}  // namespace spider
