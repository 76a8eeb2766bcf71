#pragma once
// The in-game HUD: the game clock, the running score with its gain and loss pop-ups, the
// one-line feedback message, the prompts of a waiting power-up and the power-up panels of
// both layouts. The game's clock and score are the game's; the HUD shows them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/object.h"
#include "platform/rich_text.h"
#include "platform/ui.h"

namespace spider {

// Refusal messages; NoTap shows nothing (the card shakes instead).
enum class FeedbackType : int32_t { NoHint = 0, EmptyColumn = 1, CantPreview = 2, NoUndo = 3, NoTap = 4 };

// The text key of a message, or nothing for one that shows no text.
const char* FeedbackKey(FeedbackType type);

// The in-game clock: whole hours (days included), minutes, seconds.
std::string FormatGameClock(float seconds);

class UIElementController : public Component {
public:
    static constexpr const char* kFadeClip = "Top Panel Fade";

    Ref<Text> _infoText;
    Ref<Text> _timeTextInGame;
    Ref<Text> _scoreTextInGame;
    Ref<Text> _scoreUpText;
    Ref<Text> _scoreDownText;
    Ref<Animation> _infoAnimatons;
    std::vector<Ref<GameObject>> DeactivateList;
    Ref<GameObject> _powerUpPanel;
    Ref<GameObject> _powerUpPanelLeft;
    Ref<Image> _infoPanelShadow;
    float GameTime = 0;
    int32_t InGameScore = 0;
    Color visibleColor{1, 1, 1, 1};
    Color transparentColor{1, 1, 1, 0};

    // Shows a signed step of the game's score (the score never falls below 0) with its pop-up.
    void UpdateScore(int32_t updateAmount);

    void GiveFeedback(FeedbackType type);
    // "3/7 Hint": which hint of how many is on screen.
    void GiveHintCountFeedback(int32_t first, int32_t second);
    void PreviewSession(bool active);
    void SwapSession(bool active);
    void ChangeLayoutPowerUps(bool isLeft);

    void Describe(Dump& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowFading(const std::string& message);
    void PromptSession(bool active, const char* key);
    static void PlayPopUp(Text* label, const std::string& message);
    bool promptOpen_ = false;
    std::vector<bool> shownBeforePrompt_;
};

}  // namespace spider
