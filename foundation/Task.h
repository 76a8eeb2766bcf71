/*
 * Holds one daily task as a plain value: an id, a progress count, a date and a kind, with no
 * checks in the setters.
 */
#pragma once
// A saved daily task.
#include <cstdint>

#include "platform/clock.h"

namespace spider {

// The numbers are written out, so reordering the names does not change them.
enum class TaskType : int32_t { WinGameGeneral = 0, WinGame_Suit_1 = 1, WinGame_Suit_2 = 2, WinGame_Suit_3 = 3, WinGame_Suit_4 = 4 };

class Task {
public:
    Task() = default;
    Task(int32_t id, int32_t currentProgress, DateTime time, TaskType type)
        : id_(id), currentProgress_(currentProgress), date_(time), taskType_(type) {}

    int32_t Id() const { return id_; }
    int32_t CurrentProgress() const { return currentProgress_; }
    DateTime Date() const { return date_; }
    TaskType GetTaskType() const { return taskType_; }

    void SetId(int32_t id) { id_ = id; }
    void SetProgress(int32_t progress) { currentProgress_ = progress; }
    void SetDate(DateTime date) { date_ = date; }
    void SetTaskType(TaskType taskType) { taskType_ = taskType; }

    // Compares all four fields, so tasks with the same id but different progress are unequal.
    bool operator==(const Task&) const = default;

private:
    int32_t id_ = 0;
    int32_t currentProgress_ = 0;
    DateTime date_{};
    TaskType taskType_ = TaskType::WinGameGeneral;
};

}  // namespace spider
