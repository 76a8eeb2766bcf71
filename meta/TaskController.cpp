/*
 * Keeps the saved daily tasks and the rows that show them in step. Start joins the video events,
 * rebuilds the rows from the record and then applies the present state of the rewarded video. Row
 * i stands for saved task i, and both lists grow at the end, so progress, replacement and extra
 * tasks find their partner by index. Wins come in through OnGameWon and reach the rows by task
 * type. A replacement takes two steps: FindChangeIndex notes the row, then ChangeTask refills it.
 */
#include "meta/TaskController.h"

#include <stdexcept>

#include "foundation/Constants.h"
#include "foundation/UltimateScript.h"
#include "meta/AdRewardController.h"
#include "meta/TaskItem.h"
#include "meta/TaskRules.h"
#include "platform/dump.h"
#include "platform/log.h"
#include "platform/random.h"
#include "services/AdController.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {
// The live list inside the player's record, not a copy, so changes through it are what a save
// stores. UltimateScript must exist.
std::vector<Task>& SavedTasks() { return UltimateScript::Inst()->PlayerData().Tasks; }
int PickAtRandom(int count) { return Random::Range(0, count); }
}  // namespace

void TaskController::Start() {
    events_.Join([this] { EnableButtons(); }, [this] { DisableButtons(); });
    if (auto* b = _extraAdButton.get()) clickId_ = b->onClick.AddListener(AdRewardController::RewardedAddNewTask);
    // Rows are built before the video state is read, so the last line of Start can set their
    // buttons too.
    RegenerateTasks();
    auto* ads = AdController::Inst();
    ads && ads->IsRewardedLoaded() ? EnableButtons() : DisableButtons();
}

void TaskController::OnDisable() {
    events_.Leave();
    if (auto* b = _extraAdButton.get()) b->onClick.RemoveListener(clickId_);
}

void TaskController::EnableButtons() {
    videoReady_ = true;
    RefreshAdButtons();
}

void TaskController::DisableButtons() {
    videoReady_ = false;
    RefreshAdButtons();
}

// Depends on the saved tasks, so its answer can change whenever one is added or replaced; such
// methods end with RefreshAdButtons.
bool TaskController::CanDrawTask() const {
    auto* root = UltimateScript::Inst();
    return root && !TaskRules::FreeDefinitions(root->PlayerData().Tasks, _taskObjects.size()).empty();
}

// Exactly one of the two extra-task buttons shows: the live one needs both a loaded video and a
// free definition.
void TaskController::RefreshAdButtons() {
    const bool on = videoReady_ && CanDrawTask();
    if (auto* b = _extraAdButton.get()) b->gameObject().SetActive(on);
    if (auto* b = _extraAdButtonInactive.get()) b->gameObject().SetActive(!on);
    for (auto& row : _taskItems)
        if (auto* r = row.get()) videoReady_ ? r->EnableButtons() : r->DisableButtons();
}

// The task's id is used unchecked as a catalogue place, so Regenerate must first have replaced
// tasks whose definition is missing.
TaskItem* TaskController::MakeRow(const Task& task, int index) {
    if (!_taskPrefab || !_content) return nullptr;
    GameObject* g = _taskPrefab(&_content->transform());
    auto* row = g ? g->GetComponent<TaskItem>() : nullptr;
    if (!row) return nullptr;
    const TaskObject& def = _taskObjects[static_cast<size_t>(task.Id())];
    row->Initialize(def.GetPrize(), def.GetExplaination(), task.CurrentProgress(), def.GetTargetProgress(),
                    def.GetTaskType(), index);
    _taskItems.emplace_back(row);
    // One row above the default count is the extra task; with a default of three, the fourth row
    // hides the add button.
    if (_taskItems.size() > static_cast<size_t>(Constants::DEFAULT_TASK_COUNT))
        if (auto* add = _addTaskAdButton.get()) add->SetActive(false);
    return row;
}

void TaskController::RegenerateTasks() {
    for (auto& row : _taskItems)
        if (auto* r = row.get()) Destroy(&r->gameObject());
    _taskItems.clear();
    auto& tasks = SavedTasks();
    // Regenerate can drop tasks and shift the others: with the second of A, B, C expired the list
    // becomes A, C, new. Old indices would then point at wrong tasks, hence the full rebuild.
    TaskRules::Regenerate(tasks, _taskObjects, Clock::Now(), PickAtRandom,
                          static_cast<size_t>(Constants::DEFAULT_TASK_COUNT));
    for (size_t i = 0; i < tasks.size(); ++i) MakeRow(tasks[i], static_cast<int>(i));
    RefreshAdButtons();
}

bool TaskController::GenerateNewTask() {
    auto& tasks = SavedTasks();
    auto task = TaskRules::NewTask(tasks, _taskObjects, Clock::Now(), PickAtRandom);
    if (!task) {
        Debug::LogWarning("No free task definition: no task added");
        RefreshAdButtons();
        return false;
    }
    // Growing the vector may move the tasks in memory; rows survive this because they hold an
    // index, not a pointer.
    tasks.push_back(*task);
    UltimateScript::Inst()->RequestSave();
    MakeRow(tasks.back(), static_cast<int>(tasks.size() - 1));
    RefreshAdButtons();
    return true;
}

void TaskController::OnTaskProceed(TaskType taskType) {
    auto& tasks = SavedTasks();
    // The shorter list sets the limit, as a task may have no row. Finished rows are passed over,
    // so further wins leave them alone.
    for (size_t i = 0; i < tasks.size() && i < _taskItems.size(); ++i) {
        if (tasks[i].GetTaskType() != taskType) continue;
        if (auto* row = _taskItems[i].get(); row && !row->IsDone()) row->Proceed();
    }
}

void TaskController::OnGameWon(GameType suit) {
    auto* tc = Inst();
    if (!tc) return;
    const int k = static_cast<int>(suit);
    // Suit values 0 to 3 map to task types 1 to 4, so suit 2 advances type 3. Other values advance
    // just the general tasks.
    if (k >= 0 && k < 4) tc->OnTaskProceed(static_cast<TaskType>(k + 1));
    tc->OnTaskProceed(TaskType::WinGameGeneral);
}

void TaskController::OpenTaskPanel() {
    if (auto* p = _taskPanel.get()) p->SetActive(true);
}

void TaskController::CloseTaskPanel() {
    if (auto* p = _taskPanel.get()) p->SetActive(false);
}

void TaskController::Navigate(int id) {
    CloseTaskPanel();
    if (id < 0 || static_cast<size_t>(id) >= _taskObjects.size()) return;
    const TaskObject& def = _taskObjects[static_cast<size_t>(id)];
    PlayerSaveData& d = UltimateScript::Inst()->PlayerData();
    // Default means the definition does not care, so the player's last saved choice stays in force
    // for the scene loaded below.
    if (def.GetSuitMode() != GameType::Default) d.savedGameType = static_cast<int32_t>(def.GetSuitMode());
    if (def.GetGameMode() != GameMode::Default) d.savedGameMode = static_cast<int32_t>(def.GetGameMode());
    SceneManager::LoadScene(Constants::GAME_SCENE_INDEX);
}

void TaskController::FindChangeIndex(const TaskItem* item) {
    for (size_t i = 0; i < _taskItems.size(); ++i)
        if (_taskItems[i].get() == item) {
            changeIndex_ = static_cast<int>(i);
            return;
        }
    // A row that is not in the list: report it, and let no replacement hit another row.
    changeIndex_ = -1;
    if (auto* fc = FirebaseController::Instance()) {
        fc->SetCrashlyticsLog("Change Index Error | Game\nCount: " + std::to_string(_taskItems.size()));
        fc->SendException(std::runtime_error("task row not in the list"));
    }
}

void TaskController::ChangeTask() {
    if (changeIndex_ < 0 || static_cast<size_t>(changeIndex_) >= _taskItems.size()) return;
    auto* row = _taskItems[static_cast<size_t>(changeIndex_)].get();
    // The task being replaced still counts as taken, so the new definition differs from it. With
    // five definitions and 0, 2 and 4 in use, the free list is 1 and 3, and a pick of 1 gives
    // definition 3.
    std::vector<int> free = TaskRules::FreeDefinitions(SavedTasks(), _taskObjects.size());
    if (!row || free.empty()) return;
    row->ChangeTask(_taskObjects[static_cast<size_t>(free[static_cast<size_t>(PickAtRandom(static_cast<int>(free.size())))])]);
    UltimateScript::Inst()->RequestSave();
    RefreshAdButtons();
}

// Moves the row on screen only; _taskItems keeps its order, which the pairing with saved tasks
// relies on.
void TaskController::MakeTaskFirstChild(TaskItem* item) {
    if (item) item->transform().SetAsFirstSibling();
}

void TaskController::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("ChangeIndex", changeIndex_);
    out.Set("tasks", static_cast<int>(_taskItems.size()));
}

}  // namespace spider
