/*
 * Turns button presses on the game screen into calls on the game, hint and undo controllers, and
 * runs the exits that report, may ask for an ad and load the next scene. The table's buttons act
 * only when InputAllowed passes, while restart and quit from the menu test GameEnded alone.
 * Connect gives the game controller and the touch input callbacks into this canvas, so it has to
 * run before they can open a panel or run the idle-hint timer. That timer is one coroutine, known
 * by the handle in _hintCoroutine. The flag _hasWon, set by OnWin, closes the buttons for good.
 */
#include "game/InGameCanvas.h"

#include "foundation/Constants.h"
#include "foundation/SessionDataContainer.h"
#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "foundation/GameType.h"
#include "game/HintController.h"
#include "game/InputController.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/UndoController.h"
#include "platform/dump.h"
#include "services/AdController.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {

void Click() {
    if (auto* sound = SoundController::Inst()) sound->PlayMenuSound(SoundClip::Click);
}

// An analytics pair: an event and a parameter name without a value.
void SendPair(const char* event, const char* param) {
    if (auto* fc = FirebaseController::Instance())
        fc->SendCustomEvent(event, param, AnalyticsNoValue::String, AnalyticsNoValue::Double, AnalyticsNoValue::Int);
}

void SendState(GameState state) {
    if (auto* fc = FirebaseController::Instance()) fc->SendGameEvent(state, RunningGameType());
}

// Exits never wait for the ad: the next step runs whether one shows or not.
void Interstitial() {
    if (auto* ads = AdController::Inst()) ads->ShowInterstitial(100, nullptr);
}

// Null when the scene has no references object or no input controller; InputAllowed takes either
// as input being off.
InputController* Input() {
    auto* refs = ReferencesGame::Inst();
    return refs ? refs->InputCont.get() : nullptr;
}

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* obj = g.get()) obj->SetActive(on);
}

}  // namespace

bool RecordBestScore(PlayerSaveData& d, GameType type, int32_t score) {
    // The switch picks the field once, so the comparison and the store below work on the same
    // score.
    int32_t* best = nullptr;
    switch (type) {
        case GameType::Suit_1: best = &d.BestScore_1; break;
        case GameType::Suit_2: best = &d.BestScore_2; break;
        case GameType::Suit_3: best = &d.BestScore_3; break;
        case GameType::Suit_4: best = &d.BestScore_4; break;
        // A type outside the four suit counts has no field: nothing is stored and no badge shows.
        default: return false;
    }
    // An equal score counts as a best: with 500 stored, 500 returns true and 499 returns false.
    if (score < *best) return false;
    *best = score;
    return true;
}

void InGameCanvas::Connect(MainGameController& game, InputController& input) {
    // The callbacks are kept by other objects, so each tests its Ref before use and does nothing
    // once it is empty.
    Ref<InGameCanvas> self(this);
    game.showWinPanel = [self] {
        if (self) self->OnWin();
    };
    game.openAutoComplete = [self] {
        if (self) self->OpenAutoComplete();
    };
    game.openSavedGamePanel = [self] {
        if (self) self->OpenSavedGamePanel();
    };
    // The panel's level and bar start from where they stood before this win's experience.
    Ref<MainGameController> gameRef(&game);
    game.onWon = [self, gameRef] {
        if (!self) return;
        // OnWin puts the buttons away again; the repeat does no harm, since StopHintTimer returns
        // at once when no timer runs.
        self->PutAwayTableButtons();
        if (const MainGameController* g = gameRef.get()) {
            // This has to be set before OnWin, which writes showedLevel to the label and then
            // counts level-ups from it.
            self->showedLevel = g->levelBeforeWin;
            self->SetFillAmount(g->fillBeforeWin);
        }
    };
    input.startHintTimer = [self] {
        if (self) self->StartHintTimer();
    };
    input.stopHintTimer = [self] {
        if (self) self->StopHintTimer();
    };
}

bool InGameCanvas::InputAllowed() const {
    const InputController* input = Input();
    return input && input->canGetInput && !GameEnded();
}

bool InGameCanvas::GameEnded() const {
    const MainGameController* game = GameController();
    // Either source is enough: the controller can report the end before OnWin has set _hasWon, and
    // _hasWon still answers when there is no controller.
    return _hasWon || (game && game->HasEnded());
}

// ---- Table buttons ----

void InGameCanvas::ThemeButton() {
    if (!InputAllowed()) return;
    Show(_themePanel, true);
}

void InGameCanvas::SettingsButtonMenu() {
    if (!InputAllowed()) return;
    Click();
    Show(_settingsPanel, true);
}

void InGameCanvas::MenuButton() {
    if (!InputAllowed()) return;
    Click();
    // The gate is tested before the hold is taken; while the menu keeps it, canGetInput is off and
    // the table's buttons are refused.
    menuHold_ = InputGate::Hold();
    Show(_menuPanel, true);
}

void InGameCanvas::CloseMenu() {
    // Input comes back unless something else still holds it (or the game is won).
    menuHold_.Release();
    InputGate::Reapply();
    Click();
}

void InGameCanvas::HintButton() {
    if (!InputAllowed()) return;
    if (auto* refs = ReferencesGame::Inst(); refs && refs->HintCont) refs->HintCont->GetHint();
}

void InGameCanvas::UndoButton() {
    if (!InputAllowed()) return;
    if (auto* refs = ReferencesGame::Inst(); refs && refs->UndoController) refs->UndoController->Undo(true);
}

void InGameCanvas::AutoComplete() {
    MainGameController* game = GameController();
    // The columns are checked again at the press, because the button stays on screen while the
    // table can still change.
    if (!InputAllowed() || !game || !game->CheckAllColumnsAvailable()) return;
    game->AutoComplete();
    CloseAutoComplete();
}

void InGameCanvas::OpenNewGamePanel() { Click(); }

void InGameCanvas::SavedGameContinue() {
    SendPair("saved_game_panel", "continue");
    Click();
}

// ---- Exits ----

void InGameCanvas::StartNewGame() {
    Click();
    MainGameController* game = GameController();
    // Decides the whole exit: a won game only reports the win panel's event, while any other is
    // reported as lost and ended through OnLose.
    const bool won = _hasWon || (game && game->HasWon());
    Interstitial();
    if (won) {
        SendPair("win_panel", "new_game");
    } else {
        SendPair("menu", "new_game");
        SendState(GameState::Lose);
        if (game) game->OnLose();
    }
    if (auto* session = SessionDataContainer::Inst())
        session->CurrentGameType = static_cast<GameType>(UltimateScript::Inst()->PlayerData().savedGameType);
    SceneManager::LoadScene(Constants::GAME_SCENE_INDEX);
}

void InGameCanvas::RestartButton() {
    // A won game is not given up again, nor dealt again from the menu.
    if (GameEnded()) return;
    MainGameController* game = GameController();
    Interstitial();
    SendState(GameState::Lose);
    SendPair("menu", "restart");
    if (auto* session = SessionDataContainer::Inst()) {
        // Just one of the two flags is set before the scene loads; with no game controller it is
        // IsRestarted.
        if (game && game->IsFirstPlay)
            session->FirstDeckRestarted = true;
        else
            session->IsRestarted = true;
    }
    if (game) {
        game->OnLose();
        UltimateScript::Inst()->PlayerData().savedGameType = static_cast<int32_t>(game->TempType());
    }
    Click();
    SceneManager::LoadScene(Constants::GAME_SCENE_INDEX);
}

// The common path of both quit buttons, which differ only in the event name they report. OnLose
// has to run before the scene load, while the game controller is still there.
void InGameCanvas::Leave(const char* analyticsEvent) {
    if (GameEnded()) return;
    Interstitial();
    SendState(GameState::Leave);
    SendPair(analyticsEvent, "quit");
    if (MainGameController* game = GameController()) game->OnLose();
    Click();
    SceneManager::LoadScene(Constants::MENU_SCENE_INDEX);
}

void InGameCanvas::QuitButton() { Leave("menu"); }
void InGameCanvas::SavedGameQuitButton() { Leave("saved_game_panel"); }

void InGameCanvas::OnGameEndQuitPressed() {
    // The ad is asked for only while this flag is set, and the flag is then cleared, so a later
    // press skips the ad until something sets it again. OnLose is not called on this exit.
    if (auto* session = SessionDataContainer::Inst(); session && session->CanShowGoogleRateUsMassage) {
        Interstitial();
        session->CanShowGoogleRateUsMassage = false;
    }
    SendPair("game_end", "quit");
    Click();
    SceneManager::LoadScene(Constants::MENU_SCENE_INDEX);
}

// ---- Panels and the idle-hint light ----

void InGameCanvas::OpenAutoComplete() { Show(_autoCompleteButton, true); }
void InGameCanvas::CloseAutoComplete() { Show(_autoCompleteButton, false); }
void InGameCanvas::OpenSavedGamePanel() { Show(_savedGamePanel, true); }

void InGameCanvas::StartHintTimer() {
    // Stopping first keeps a single timer: overwriting a live handle would leave a coroutine that
    // nothing could stop. It also restarts the full wait, so with 10 seconds a second start at
    // second 7 lights the hint at second 17.
    StopHintTimer();
    _hintCoroutine = StartCoroutine(HintTimer());
}

void InGameCanvas::StopHintTimer() {
    if (!_hintCoroutine) return;
    StopCoroutine(_hintCoroutine);
    _hintCoroutine = {};
}

Routine InGameCanvas::HintTimer() {
    co_await Wait(_waitHintLight);
    // The wait is over, so the handle is dropped here; a later StopHintTimer then has nothing to
    // stop and Describe shows no timer.
    _hintCoroutine = {};
    if (auto* anim = _showHintAnimation.get()) anim->Play();
}

void InGameCanvas::PutAwayTableButtons() {
    StopHintTimer();
    for (auto& b : tableButtons) Show(b, false);
    CloseAutoComplete();
}

void InGameCanvas::CheckBestScore() {
    // OnWin calls this before the bonuses are added, so the score compared and stored is the one
    // without them.
    if (RecordBestScore(UltimateScript::Inst()->PlayerData(), RunningGameType(), _calculatedScore))
        Show(_bestScoreImage, true);
}

void InGameCanvas::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("hasWon", _hasWon);
    out.Set("hintTimer", static_cast<bool>(_hintCoroutine));
}

}  // namespace spider
