/*
 * Shows one saved task and moves it forward. The row holds its own copy of the progress and target
 * for display, and writes progress through to the record by way of an index set in Initialize.
 * Proceed counts a win and pays the prize on the step that reaches the target, while ChangeTask
 * resets the saved task and refills the row. The replace button follows the video events between
 * OnEnable and OnDisable.
 */
#include "meta/TaskItem.h"

#include "foundation/UltimateScript.h"
#include "meta/AdRewardController.h"
#include "meta/TaskController.h"
#include "platform/dump.h"
#include "services/AdController.h"

namespace spider {

// Looked up afresh on each call, because the record's vector may reallocate when a task is added.
// Null for a row not yet initialised or an index past the end.
Task* TaskItem::ReferenceTask() const {
    auto* root = UltimateScript::Inst();
    if (!root || referenceIndex_ < 0) return nullptr;
    auto& tasks = root->PlayerData().Tasks;
    return static_cast<size_t>(referenceIndex_) < tasks.size() ? &tasks[static_cast<size_t>(referenceIndex_)] : nullptr;
}

void TaskItem::Initialize(int prize, std::string text, int currentProgress, int targetProgress, TaskType type,
                          int referenceIndex) {
    text_ = std::move(text);
    prizeGold_ = prize;
    currentProgress_ = currentProgress;
    // At least 1, since ShowProgress divides by it and a target of 0 would make a new task count
    // as done.
    targetProgress_ = std::max(1, targetProgress);
    taskType_ = type;
    referenceIndex_ = referenceIndex;
    // Both faces are set, so a row refilled after a done task shows as not done.
    if (auto* tick = _tick.get()) tick->SetActive(IsDone());
    if (auto* play = _playButton.get()) play->SetActive(!IsDone());
    ShowProgress();
    if (auto* t = _explaination.get()) t->text = text_;
    if (auto* t = _prizeText.get()) t->text = "<sprite=0>+" + std::to_string(prizeGold_);
}

// Both displays stop at the target: progress 5 of 3 reads "3/3" with a full bar.
void TaskItem::ShowProgress() {
    if (auto* bar = _progressImage.get())
        bar->fillAmount = std::min(1.0f, static_cast<float>(currentProgress_) / static_cast<float>(targetProgress_));
    if (auto* t = _progressText.get())
        t->text = std::to_string(std::min(currentProgress_, targetProgress_)) + "/" + std::to_string(targetProgress_);
}

bool TaskItem::Proceed() {
    // Keeps the prize to a single payment: at target 3, the win that takes progress from 2 to 3
    // pays, and a later call ends here.
    if (IsDone()) return false;
    ++currentProgress_;
    ShowProgress();
    if (Task* saved = ReferenceTask()) saved->SetProgress(currentProgress_);
    if (!IsDone()) return false;
    if (auto* play = _playButton.get()) play->SetActive(false);
    if (auto* tick = _tick.get()) tick->SetActive(true);
    if (auto* tc = TaskController::Inst()) tc->MakeTaskFirstChild(this);
    if (auto* root = UltimateScript::Inst()) root->IncreaseGold(prizeGold_);
    return true;
}

void TaskItem::ChangeTask(const TaskObject& taskObject) {
    // The record is reset before the row is refilled, and the index stays the same, so the new
    // task takes the old one's place.
    if (Task* saved = ReferenceTask()) {
        saved->SetId(taskObject.GetId());
        saved->SetTaskType(taskObject.GetTaskType());
        saved->SetProgress(0);
        saved->SetDate(Clock::Now());
    }
    Initialize(taskObject.GetPrize(), taskObject.GetExplaination(), 0, taskObject.GetTargetProgress(),
               taskObject.GetTaskType(), referenceIndex_);
}

// Called from both OnEnable and Start; the flag keeps a second call from adding a second listener,
// which would start the video request twice per click.
void TaskItem::HookAdButton() {
    if (clickHooked_) return;
    if (auto* b = _playAdButton.get()) {
        clickId_ = b->onClick.AddListener(AdRewardController::RewardedTaskChange);
        clickHooked_ = true;
    }
}

void TaskItem::Start() {
    HookAdButton();
    auto* ads = AdController::Inst();
    ads && ads->IsRewardedLoaded() ? EnableButtons() : DisableButtons();
}

void TaskItem::OnEnable() {
    events_.Join([this] { EnableButtons(); }, [this] { DisableButtons(); });
    HookAdButton();
}

void TaskItem::OnDisable() {
    events_.Leave();
    if (auto* b = _playAdButton.get(); b && clickHooked_) b->onClick.RemoveListener(clickId_);
    // Cleared so that the next OnEnable hooks the button again.
    clickHooked_ = false;
}

void TaskItem::EnableButtons() {
    // A replacement needs a free definition; without one the video would buy nothing.
    auto* tc = TaskController::Inst();
    if (auto* b = _playAdButton.get()) b->interactable = tc && tc->CanDrawTask();
}

void TaskItem::DisableButtons() {
    if (auto* b = _playAdButton.get()) b->interactable = false;
}

void TaskItem::PlayButtonPressed() {
    if (Task* saved = ReferenceTask())
        if (auto* tc = TaskController::Inst()) tc->Navigate(saved->Id());
}

// Leaves this row's index in the controller, where ChangeTask reads it.
void TaskItem::AdButtonPressed() {
    if (auto* tc = TaskController::Inst()) tc->FindChangeIndex(this);
}

void TaskItem::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("text", text_);
    out.Set("progress", std::to_string(currentProgress_) + "/" + std::to_string(targetProgress_));
    out.Set("prize", prizeGold_);
    out.Set("done", IsDone());
    out.Set("taskType", static_cast<int>(taskType_));
}

}  // namespace spider
