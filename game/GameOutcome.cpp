// The end of a game: the win (statistics, tasks, experience, the win panel after its
// interstitial) and a game given up.
#include "game/MainGameController.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include "foundation/Constants.h"
#include "foundation/Saturating.h"
#include "foundation/SessionDataContainer.h"
#include "foundation/UltimateScript.h"
#include "game/GameDynamics.h"
#include "game/GoogleRateUs.h"
#include "game/ReferencesGame.h"
#include "game/UIElementController.h"
#include "platform/log.h"
#include "services/AdController.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {

// Hands out the record itself, not a copy, so a write through it changes the live player data.
// UltimateScript has to exist by then.
PlayerSaveData& Record() { return UltimateScript::Inst()->PlayerData(); }

}  // namespace

void MainGameController::ShowWinAfterInterstitial() {
    // The win panel follows the interstitial. When the review prompt was raised at this win the
    // ad is held back for the panel's quit; with no ad service (or no ad ready) it opens at once.
    auto* session = SessionDataContainer::Inst();
    auto* ads = AdController::Inst();
    // The session flag is raised by CallRateUs inside OnWin, so this has to run after OnWin to see
    // it. Without a session the flag counts as not raised and the ad service alone decides.
    if ((session && session->CanShowGoogleRateUsMassage) || !ads) {
        OnWinShowWinPanel();
        return;
    }
    ads->ShowInterstitial(100, AdController::Bound(this, [this] { OnWinShowWinPanel(); }));
}

// Books the win once: a game that HasEnded is left as it is. The order matters: statistics, then
// experience, then the review prompt, which tests PlayerLevel in the record as ChangeXP left it,
// and the save request last, so that it follows the changes made here.
void MainGameController::OnWin() {
    if (HasEnded()) return;
    won_ = true;
    PlayerSaveData& d = Record();
    auto* session = SessionDataContainer::Inst();
    // Start reads this flag to choose between continuing and dealing, so after a win it deals a
    // new game; savedGameType gives that deal its suit count.
    d.anyOngoingGame = false;
    if (session) d.savedGameType = static_cast<int32_t>(session->CurrentGameType);
    if (advanceTasks) advanceTasks(tempType_);
    SaveStatsOnWin();
    // Both values are copied before ChangeXP, whose result overwrites fillAmount right after; read
    // later, the old fill would be lost.
    levelBeforeWin = d.PlayerLevel;
    fillBeforeWin = d.fillAmount;
    d.fillAmount = GameDynamics::ChangeXP(d);
    if (auto* refs = ReferencesGame::Inst(); refs && refs->GoogleRateUs) refs->GoogleRateUs->CallRateUs();
    if (auto* fc = FirebaseController::Instance()) fc->SendGameEvent(GameState::Win, tempType_);
    if (onWon) onWon();
    // The win, its statistics, experience, level and task prizes.
    if (auto* root = UltimateScript::Inst()) root->RequestSave();
}

void MainGameController::OnWinShowWinPanel() {
    if (showWinPanel) showWinPanel();
}

// Picks the six record fields of the mode and suit count and lets SaveAfterWinStats update them by
// reference. The macro pastes k into the names: k = 2 gives totalWin_2 in Spider and totalWin_2_S1
// otherwise. A type outside the four leaves the statistics alone and sends no event.
void MainGameController::SaveStatsOnWin() {
    PlayerSaveData& d = Record();
    // SaveAfterWinStats compares _endTime with the shortest and longest times, so it has to be
    // taken from the game's clock first.
    _endTime = inProgress_.clock;
    const bool spider = _tempGameMode == GameMode::Spider;
    int32_t wins = 0;
    switch (tempType_) {
#define SPIDER_WIN_BLOCK(k)                                                                                          \
    case GameType::Suit_##k:                                                                                         \
        if (spider) {                                                                                                \
            SaveAfterWinStats(d.totalWin_##k, d.totalGame_##k, d.minMove_##k, d.maxMove_##k, d.minTime_##k,          \
                              d.maxTime_##k);                                                                        \
            wins = d.totalWin_##k;                                                                                   \
        } else {                                                                                                     \
            SaveAfterWinStats(d.totalWin_##k##_S1, d.totalGame_##k##_S1, d.minMove_##k##_S1, d.maxMove_##k##_S1,     \
                              d.minTime_##k##_S1, d.maxTime_##k##_S1);                                               \
            wins = d.totalWin_##k##_S1;                                                                              \
        }                                                                                                            \
        break;
        SPIDER_WIN_BLOCK(1)
        SPIDER_WIN_BLOCK(2)
        SPIDER_WIN_BLOCK(3)
        SPIDER_WIN_BLOCK(4)
#undef SPIDER_WIN_BLOCK
        default:
            return;
    }
    // The first win of this mode and suit count.
    if (wins == 1)
        if (auto* fc = FirebaseController::Instance())
            fc->SendCustomEvent("first_deck_win", std::to_string(static_cast<int>(tempType_) + 1), AnalyticsNoValue::String,
                                AnalyticsNoValue::Double, AnalyticsNoValue::Int);
}

// Zero or less in a minimum means no win is recorded yet, so the first win sets it outright. With
// minMove and maxMove at 0, a win in 120 moves makes both 120; a later one in 95 moves lowers
// minMove to 95 and leaves maxMove. The played count rises here too, because OnLose counts just
// the games given up.
void MainGameController::SaveAfterWinStats(int32_t& totalWin, int32_t& totalGame, int32_t& minMove, int32_t& maxMove,
                                           float& minTime, float& maxTime) {
    SaturatingIncrement(totalWin);
    SaturatingIncrement(totalGame);
    const int32_t moves = inProgress_.moves;
    if (minMove <= 0 || moves < minMove) minMove = moves;
    if (moves > maxMove) maxMove = moves;
    if (minTime <= 0 || _endTime < minTime) minTime = _endTime;
    if (_endTime > maxTime) maxTime = _endTime;
}

void MainGameController::OnLose() {
    if (HasEnded()) {
        Debug::LogWarning("A game that has ended cannot be given up");
        return;
    }
    lost_ = true;
    PlayerSaveData& d = Record();
    d.anyOngoingGame = false;
    if (auto* session = SessionDataContainer::Inst()) d.savedGameType = static_cast<int32_t>(session->CurrentGameType);
    // A given-up game counts as played in the block of its own mode.
    const bool spider = _tempGameMode == GameMode::Spider;
    switch (tempType_) {
        // Both branches name fields of one type, so the conditional yields the field itself and
        // the increment reaches the record. Wins, moves, times and experience stay as they were.
        case GameType::Suit_1: SaturatingIncrement(spider ? d.totalGame_1 : d.totalGame_1_S1); break;
        case GameType::Suit_2: SaturatingIncrement(spider ? d.totalGame_2 : d.totalGame_2_S1); break;
        case GameType::Suit_3: SaturatingIncrement(spider ? d.totalGame_3 : d.totalGame_3_S1); break;
        case GameType::Suit_4: SaturatingIncrement(spider ? d.totalGame_4 : d.totalGame_4_S1); break;
        default: break;
    }
    if (auto* root = UltimateScript::Inst()) root->RequestSave();
}

}  // namespace spider
