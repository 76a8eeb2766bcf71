#pragma once
// One row of the task panel: the description, the progress bar and count, the prize, the
// done tick, the play button and the replace-by-video button.
#include <string>

#include "meta/AdEvents.h"
#include "foundation/Task.h"
#include "meta/TaskObject.h"
#include "platform/rich_text.h"
#include "platform/ui.h"

namespace spider {

class TaskItem : public Component {
public:
    Ref<Image> _progressImage;
    Ref<Text> _explaination;
    Ref<Text> _prizeText;
    Ref<Text> _progressText;
    Ref<GameObject> _tick;
    Ref<GameObject> _playButton;
    Ref<Button> _playAdButton;

    int PrizeGold() const { return prizeGold_; }
    const std::string& GetText() const { return text_; }
    int CurrentProgress() const { return currentProgress_; }
    int TargetProgress() const { return targetProgress_; }
    TaskType GetTaskType() const { return taskType_; }
    bool IsDone() const { return currentProgress_ >= targetProgress_; }
    // The saved task this row shows: an index into the record's Tasks.
    int ReferenceIndex() const { return referenceIndex_; }

    void Initialize(int prize, std::string text, int currentProgress, int targetProgress, TaskType type,
                    int referenceIndex);
    // One more win; true when it completed the task (its prize is then credited).
    bool Proceed();
    // A fresh task of `taskObject` in this row and its saved task.
    void ChangeTask(const TaskObject& taskObject);

    void EnableButtons();
    void DisableButtons();
    void PlayButtonPressed();
    void AdButtonPressed();
    void Describe(Dump& out) const override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task* ReferenceTask() const;
    void ShowProgress();
    int prizeGold_ = 0;
    std::string text_;
    int currentProgress_ = 0;
    int targetProgress_ = 1;
    TaskType taskType_ = TaskType::WinGameGeneral;
    int referenceIndex_ = -1;
    AdEvents events_;
    ListenerId clickId_ = 0;
    bool clickHooked_ = false;
    // The replace button pays through the video. A row made while the panel shows is enabled
    // before its button is given to it, so Start hooks what OnEnable could not.
    void HookAdButton();
};

}  // namespace spider
