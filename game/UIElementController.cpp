/*
 * Keeps the clock, score, pop-ups, feedback line and power-up prompts of the game screen in step
 * with the game. Start fills clock and score from the player record, after which Update copies the
 * running game's clock on each call while the score moves by the signed steps given to
 * UpdateScore. Fading feedback and the prompts share one text and one animation, so showing either
 * replaces the other's message. A prompt also hides a list of controls and remembers which were
 * visible, to restore just those when it closes.
 */
#include "game/UIElementController.h"

#include <cmath>
#include <cstdio>

#include "foundation/LocalizationManager.h"
#include "foundation/Saturating.h"
#include "foundation/UltimateScript.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/rules/Game.h"
#include "platform/dump.h"
#include "platform/engine.h"
#include "platform/time.h"

namespace spider {

// NoTap and any value outside the enum give null, which GiveFeedback takes as nothing to show.
const char* FeedbackKey(FeedbackType type) {
    switch (type) {
        case FeedbackType::NoHint: return "NoHintFeedback";
        case FeedbackType::EmptyColumn: return "EmptyColumnFeedback";
        case FeedbackType::CantPreview: return "AllCardsOpenFeedback";
        case FeedbackType::NoUndo: return "NoUndoFeedback";
        default: return nullptr;
    }
}

// Fractions are dropped and hours do not wrap at 24: 3725.9 gives 01:02:05 and 90000 gives
// 25:00:00.
std::string FormatGameClock(float seconds) {
    // A clock that is not a number or negative (a damaged record) reads as zero.
    const double s = std::isfinite(seconds) && seconds > 0 ? static_cast<double>(seconds) : 0.0;
    const auto total = static_cast<long long>(std::floor(s));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return buf;
}

void UIElementController::Start() {
    auto& d = UltimateScript::Inst()->PlayerData();
    if (d.anyOngoingGame) {
        GameTime = d.savedGameTime;
        InGameScore = d.savedGameScore;
    } else {
        InGameScore = rules::kStartScore;
    }
    // A step of 0 writes the loaded score to its label without playing a gain or loss pop-up.
    UpdateScore(0);
    if (auto* t = _timeTextInGame.get()) t->text = FormatGameClock(GameTime);
}

void UIElementController::Update() {
    // The game's clock, shown; without a game (a bare HUD) it keeps its own. The game's clock
    // stops at the win (also a win counted as the game is loaded): the time shown is its time.
    const MainGameController* game = GameController();
    GameTime = game ? game->InProgress().clock : GameTime + Time::deltaTime();
    if (auto* t = _timeTextInGame.get()) t->text = FormatGameClock(GameTime);
    if (game && game->HasWon()) return;
    // A still table sleeps; its clock still turns over on the second.
    const double shown = std::floor(std::max(0.0, static_cast<double>(GameTime)));
    // Asks to be woken when the next whole second is due: at 12.25 the clock shows 12 and the wait
    // is 0.75.
    Engine::Get().RequestWake(shown + 1.0 - static_cast<double>(GameTime));
}

void UIElementController::PlayPopUp(Text* label, const std::string& message) {
    if (!label) return;
    label->text = message;
    if (auto* anim = label->gameObject().GetComponent<Animation>()) {
        // Stopping first lets a pop-up that is still playing start over for the new amount.
        anim->Stop();
        anim->Play();
    }
}

// The pop-up shows the step as asked, even when the floor at 0 absorbs part of it: a score of 3
// with a step of -10 pops up "-10" and ends at 0.
void UIElementController::UpdateScore(int32_t updateAmount) {
    InGameScore = SaturatingAdd(InGameScore, updateAmount);
    if (updateAmount < 0)
        PlayPopUp(_scoreDownText.get(), std::to_string(updateAmount));
    else if (updateAmount > 0)
        PlayPopUp(_scoreUpText.get(), "+" + std::to_string(updateAmount));
    if (InGameScore < 0) InGameScore = 0;
    if (auto* t = _scoreTextInGame.get()) t->text = std::to_string(InGameScore);
}


void UIElementController::ShowFading(const std::string& message) {
    // A new message replaces the one fading and fades from its start.
    if (auto* anim = _infoAnimatons.get()) {
        anim->Stop();
        anim->SetEnabled(true);
    }
    if (auto* t = _infoText.get()) t->text = message;
    if (auto* anim = _infoAnimatons.get()) anim->Play(kFadeClip);
}

void UIElementController::GiveFeedback(FeedbackType type) {
    const char* key = FeedbackKey(type);
    if (!key) return;
    ShowFading(LocalizationManager::GetLocalizedText(key, TextType::NORMAL));
}

void UIElementController::GiveHintCountFeedback(int32_t first, int32_t second) {
    ShowFading(std::to_string(first) + "/" + std::to_string(second) + " " +
               LocalizationManager::GetLocalizedText("Hint", TextType::NORMAL));
}

// The key is read only when opening. Closing with no prompt open still clears the text but leaves
// the controls alone.
void UIElementController::PromptSession(bool active, const char* key) {
    if (active) {
        if (auto* anim = _infoAnimatons.get()) anim->Stop();
        if (auto* t = _infoText.get()) {
            t->text = LocalizationManager::GetLocalizedText(key, TextType::NORMAL);
            t->color.a = 1;
        }
        if (auto* shade = _infoPanelShadow.get()) shade->color = visibleColor;
    } else {
        if (auto* t = _infoText.get()) {
            t->text.clear();
            t->color.a = 0;
        }
        if (auto* shade = _infoPanelShadow.get()) shade->color = transparentColor;
    }
    // Each control comes back as it was before the prompt: one hidden before (an
    // auto-complete button not yet offered) stays hidden.
    if (active) {
        // A prompt opened over another must not record again: the controls are already hidden, so
        // all would be noted as hidden and none would come back.
        if (!promptOpen_) {
            shownBeforePrompt_.clear();
            // An empty reference is stored as false, which keeps both lists matched by index.
            for (auto& obj : DeactivateList) shownBeforePrompt_.push_back(obj && obj->activeSelf());
        }
        for (auto& obj : DeactivateList)
            if (GameObject* g = obj.get()) g->SetActive(false);
    } else if (promptOpen_) {
        for (size_t i = 0; i < DeactivateList.size() && i < shownBeforePrompt_.size(); ++i)
            if (GameObject* g = DeactivateList[i].get(); g && shownBeforePrompt_[i]) g->SetActive(true);
    }
    // Set last, because both branches above need to know whether a prompt was open before this
    // call.
    promptOpen_ = active;
}

// Preview and swap share one prompt state, so closing either one ends whichever is open.
void UIElementController::PreviewSession(bool active) { PromptSession(active, "OpenColumnFeedback"); }
void UIElementController::SwapSession(bool active) { PromptSession(active, "SwapFeedback"); }

void UIElementController::ChangeLayoutPowerUps(bool isLeft) {
    if (GameObject* right = _powerUpPanel.get()) right->SetActive(!isLeft);
    if (GameObject* left = _powerUpPanelLeft.get()) left->SetActive(isLeft);
}

void UIElementController::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("GameTime", GameTime);
    out.Set("InGameScore", InGameScore);
}

}  // namespace spider
