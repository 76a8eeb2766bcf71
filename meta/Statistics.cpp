/*
 * Shows the figures of one suit and mode, read afresh from the player record on each selection.
 * The tab and mode handlers store the choice and call OpenStats, which finds the block through
 * StatisticsOf and passes its values to SetStats for the labels and the bar. Resetting writes
 * zeros through the same block pointers, requests a save and draws again.
 */
#include "meta/Statistics.h"

#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "meta/StatisticsFigures.h"
#include "platform/dump.h"
#include "platform/log.h"

namespace spider {
namespace {
void Play(SoundClip clip) {
    if (auto* s = SoundController::Inst()) s->PlayMenuSound(clip);
}
void Put(const Ref<Text>& label, std::string text) {
    if (auto* t = label.get()) t->text = std::move(text);
}
}  // namespace

// The number serves twice: as the position of the tab whose graphic stays enabled, and as the
// GameType value. Tab order must therefore match the enum: tab 2 selects the value 2.
void Statistics::ButtonChanger(int num) {
    for (size_t i = 0; i < _settingButtons.size(); ++i)
        if (auto* b = _settingButtons[i].get())
            if (auto* g = b->targetGraphic.get()) g->SetEnabled(static_cast<int>(i) == num);
    _activatedSuit = static_cast<GameType>(num);
    OpenStats(_activatedSuit, _activatedMode);
    Play(SoundClip::Select_Group_Tab);
}

void Statistics::ModeChanger(int mode) {
    _activatedMode = static_cast<GameMode>(mode);
    Play(SoundClip::Tab_Selection_Upper);
    OpenStats(_activatedSuit, _activatedMode);
}

// With no root object, or no block for the suit, it returns early and the labels keep their
// previous text.
void Statistics::OpenStats(GameType val, GameMode gameMode) {
    auto* root = UltimateScript::Inst();
    if (!root) return;
    auto b = StatisticsOf(root->PlayerData(), static_cast<int>(val), static_cast<int>(gameMode));
    if (!b) return;
    SetStats(*b->totalWin, *b->totalGame, *b->minMove, *b->maxMove, *b->minTime, *b->maxTime);
}

void Statistics::SetStats(int totalWin, int totalGame, int minMove, int maxMove, float minTime, float maxTime) {
    Put(_totalWin, std::to_string(totalWin));
    Put(_totalGame, std::to_string(totalGame));
    Put(_minTime, FormatStatTime(minTime));
    Put(_maxTime, FormatStatTime(maxTime));
    Put(_minMove, std::to_string(minMove));
    Put(_maxMove, std::to_string(maxMove));
    // An impossible pair is logged but still drawn: 12 wins of 10 games show "%100" and a full
    // bar, since WinRateFill clamps the ratio for both.
    if (totalWin > totalGame || totalWin < 0 || totalGame < 0)
        Debug::LogWarning("Statistics: " + std::to_string(totalWin) + " wins of " + std::to_string(totalGame) +
                          " games cannot be; the win rate shows within 0 to 100 %");
    Put(_percentageText, WinRateText(totalWin, totalGame));
    if (auto* bar = _percentageImage.get()) bar->fillAmount = WinRateFill(totalWin, totalGame);
}

// The pointers lead into the record, so these assignments clear the stored figures of the selected
// block and leave the other blocks alone. A save is requested only if a block was found.
void Statistics::ResetStats() {
    if (auto* root = UltimateScript::Inst())
        if (auto b = StatisticsOf(root->PlayerData(), static_cast<int>(_activatedSuit), static_cast<int>(_activatedMode))) {
            *b->totalWin = *b->totalGame = *b->minMove = *b->maxMove = 0;
            *b->minTime = *b->maxTime = 0;
            root->RequestSave();
        }
    OpenStats(_activatedSuit, _activatedMode);
}

void Statistics::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("mode", static_cast<int>(_activatedMode));
    out.Set("suit", static_cast<int>(_activatedSuit));
}

}  // namespace spider
