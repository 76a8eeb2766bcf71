#pragma once
// The daily tasks, kept for the whole run: three tasks in the record (four after an extra
// one), expired after a day at start-up, advanced by wins of their kind, each paid once at
// its target; the task panel and its rows.
#include <functional>
#include <vector>

#include "foundation/Singletons.h"
#include "meta/AdEvents.h"
#include "meta/TaskObject.h"
#include "platform/ui.h"

namespace spider {

class TaskItem;

class TaskController : public SingletonMono<TaskController> {
public:
    Ref<GameObject> _content;
    std::vector<TaskObject> _taskObjects;
    std::function<GameObject*(Transform* parent)> _taskPrefab;
    std::vector<Ref<TaskItem>> _taskItems;
    Ref<GameObject> _taskPanel;
    Ref<GameObject> _addTaskAdButton;
    Ref<Button> _extraAdButton;
    Ref<Button> _extraAdButtonInactive;

    int ChangeIndex() const { return changeIndex_; }
    void SetChangeIndex(int index) { changeIndex_ = index; }

    void EnableButtons();
    void DisableButtons();
    void RegenerateTasks();
    // False when every definition is taken (nothing is added).
    bool GenerateNewTask();
    void OnTaskProceed(TaskType taskType);
    // A won game: its suit count's tasks, then the tasks of any win.
    static void OnGameWon(GameType suit);
    void OpenTaskPanel();
    void CloseTaskPanel();
    void Navigate(int id);
    void FindChangeIndex(const TaskItem* item);
    void ChangeTask();
    void MakeTaskFirstChild(TaskItem* item);
    // Whether a definition is free for a new or replacing task; the video buttons that
    // would draw one are off while none is.
    bool CanDrawTask() const;

    void Describe(Dump& out) const override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    TaskItem* MakeRow(const Task& task, int index);
    void RefreshAdButtons();
    int changeIndex_ = 0;
    bool videoReady_ = false;
    AdEvents events_;
    ListenerId clickId_ = 0;
};

}  // namespace spider
