#include "game/MainGameController.h"
// The game controller's own part: the game in progress and its changes, the record written
// from it, the test builds' check of the scene, and the table queries the components ask.
// Set-up and continue, the outcome, auto-complete and the left-hand mirror have files of
// their own (GameSetUp, GameOutcome, AutoCompleteLastSet, LeftHandMirror).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "foundation/Constants.h"
#include "foundation/SessionDataContainer.h"
#include "foundation/UltimateScript.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/ReferencesGame.h"
#include "game/SceneCheck.h"
#include "game/TableRecord.h"
#include "game/UIElementController.h"
#include "game/rules/Rules.h"
#include "platform/dump.h"
#include "platform/log.h"
#include "platform/time.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {

PlayerSaveData& Record() { return UltimateScript::Inst()->PlayerData(); }

}  // namespace

void MainGameController::SetInProgress(rules::Game game) { inProgress_ = std::move(game); }

void MainGameController::Update() {
    // The game's clock; it stops at the win, so a won game keeps the time it took.
    if (!won_) inProgress_.clock += Time::deltaTime();
#ifdef SPIDER_SCENE_CHECKS
    if (!sceneCheckDue_ || !TableAtRest(*this)) return;
    sceneCheckDue_ = false;
    const std::string why = SceneMismatch(*this);
    if (why.empty()) return;
    if (onSceneMismatch) {
        onSceneMismatch(why);
        return;
    }
    std::fprintf(stderr, "The table on screen does not show the game in progress:\n%s", why.c_str());
    Debug::LogError("The table on screen does not show the game in progress: " + why);
    std::abort();
#endif
}

void MainGameController::AfterChange(const rules::Change& change) {
    IsThereAnyChange = true;
    // A set's score shows when its flight starts; the rest of the step at once.
    int32_t now = change.scoreStep;
    for (const rules::Change::Set& set : change.sets) {
        now -= rules::kSetScore;
        if (set.column >= 0 && set.column < static_cast<int32_t>(Columns.size()))
            Columns[static_cast<size_t>(set.column)]->ExpectSet(set.turned);
    }
    if (auto* t = _moveText.get()) t->text = std::to_string(inProgress_.moves);
    if (auto* refs = ReferencesGame::Inst(); refs && refs->uiElementController && now != 0)
        refs->uiElementController->UpdateScore(now);
    for (const std::string& why : change.dropped) Debug::LogError("An undo record that cannot be taken back was removed: " + why);
    // A won game is no longer in progress: the record keeps it as it was at the win.
    if (!HasEnded()) {
        beforeSets_ = change.beforeSets;
        SaveData();
        // The game is won when the rules complete its last set, not when that set has flown
        // to its pile: a close or a crash while its cards still move finds the win counted.
        if (WonByTheRules()) OnWin();
    }
    sceneCheckDue_ = true;
}

// One busy column is enough for false; AutoComplete relies on this before it takes the cards of
// all columns.
bool MainGameController::CheckAllColumnsAvailable() const {
    return std::all_of(Columns.begin(), Columns.end(), [](const Column* c) { return c->IsAvailable; });
}

// With no set completed the frame is hidden but the counter still reads, for example, 0/8.
void MainGameController::SetCompletedSetUI() {
    if (completedSets < 1) {
        if (GameObject* frame = _completedSetFrame.get()) frame->SetActive(false);
        if (auto* t = _completedSetCounter.get()) t->text = "0/" + std::to_string(setCount_);
        return;
    }
    if (GameObject* frame = _completedSetFrame.get()) frame->SetActive(true);
    if (auto* t = _completedSetCounter.get()) t->text = std::to_string(completedSets) + "/" + std::to_string(setCount_);
}

// Expects completedSets to include the new set already. It updates the counter, then may offer
// automatic completion or go on to the win panel.
void MainGameController::OnSetComplete() {
    SetCompletedSetUI();
    auto* session = SessionDataContainer::Inst();
    // InGameAdShowed serves as a latch here: Start clears it, so the event is sent at most once
    // per game even if the count comes to 1 again.
    if (session && !session->InGameAdShowed && completedSets == 1) {
        if (auto* fc = FirebaseController::Instance())
            fc->SendCustomEvent("first_set_complete", "", AnalyticsNoValue::String, AnalyticsNoValue::Double,
                                AnalyticsNoValue::Int);
        session->InGameAdShowed = true;
    }
    if (CanAutoComplete() && setsBeingRemoved == 0) {
        if (openAutoComplete) openAutoComplete();
    }
    // The full count alone is not enough: OnWin must have recorded the win first.
    if (completedSets == setCount_ && won_) ShowWinAfterInterstitial();
}

// A missing card on either side fits nothing. The order of the two arguments is passed on to the
// rule unchanged.
bool MainGameController::ControlCardsValuesMatch(const Card* card_0, const Card* card_1) const {
    return card_0 && card_1 && rules::FitsOn(ValueOf(*card_0), ValueOf(*card_1));
}

bool MainGameController::AreColumnsOpen() const { return rules::AllColumnsOpen(inProgress_.table); }

bool MainGameController::IsPowerUpOpen() const { return isPowerUpOpen && isPowerUpOpen(); }

// Gives the leftmost empty column in list order, or -1 when each column has a card; callers must
// test for -1 before using it as an index.
int32_t MainGameController::GetEmptyColumn() const {
    for (size_t i = 0; i < Columns.size(); ++i)
        if (Columns[i]->GetCardsCount() == 0) return static_cast<int32_t>(i);
    return -1;
}

void MainGameController::ActivateAllColumnsCardColliders() {
    for (Column* c : Columns) c->SetAllCollidersActive();
}

void MainGameController::DarkenImmovableCardsAll() {
    for (Column* c : Columns) c->DarkenImmovableCards();
}

int32_t MainGameController::GetMostLastGroupCardCount() const {
    size_t most = 0;
    for (const Column* c : Columns) most = std::max(most, c->LastGroupCards().size());
    return static_cast<int32_t>(most);
}

void MainGameController::OnApplicationPause(bool paused) {
    if (!paused || HasEnded() || !Record().anyOngoingGame) return;
    Record().savedGameTime = inProgress_.clock;
    // The root may have written the file before this copy (pause notices go in creation
    // order), so write it again with the clock in it.
    if (auto* root = UltimateScript::Inst()) root->Save();
}

bool MainGameController::SaveData() {
    try {
        PlayerSaveData& d = Record();
        // The columns' entries past their counts keep the cards of a set that just left, as
        // the record always kept them: the table before the set went is written first.
        if (beforeSets_) {
            rules::Game before = inProgress_;
            before.table = *std::exchange(beforeSets_, std::nullopt);
            WriteGame(before, d);
        }
        for (const std::string& fault : WriteGame(inProgress_, d)) Debug::LogError(fault);
        // Every move, deal, undo and power-up passes here: the game reaches the disk with it.
        // Not a game whose last set is done before its win is counted: that record would be
        // a finished game still in progress, which no start continues; the disk keeps the game
        // before its winning move until the win itself is written.
        const bool winPending = !HasEnded() && WonByTheRules();
        if (auto* root = UltimateScript::Inst(); root && !winPending) root->RequestSave();
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e);
        return false;
    }
}

void MainGameController::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("mode", _tempGameMode == GameMode::Spider ? "Spider" : "Spiderette");
    out.Set("suits", static_cast<int>(tempType_) + 1);
    out.Set("completedSets", completedSets);
    out.Set("moves", inProgress_.moves);
    out.Set("firstPlay", IsFirstPlay);
}

}  // namespace spider
