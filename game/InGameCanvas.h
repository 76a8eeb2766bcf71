#pragma once
// The game scene's screen layer: the table buttons (hint, undo, menu, settings, themes,
// automatic completion), the in-game menu with restart, new game and quit, the continue
// panel of a saved game, the win panel's buttons and best-score badge, and the idle-hint
// light. Every way out of a game goes through it: a game not won is ended, the exit is
// reported, an interstitial is asked for and the next scene loads.
#include <cstdint>

#include "game/InputGate.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace spider {

struct PlayerSaveData;
class MainGameController;
class InputController;
enum class GameType : int32_t;

// The best score of the game's suit count (one field per suit count for both modes): a
// score at least as high as the stored best is stored. True when it was: the badge shows.
bool RecordBestScore(PlayerSaveData& d, GameType type, int32_t score);

class InGameCanvas : public Component {
public:
    Ref<GameObject> _settingsPanel;
    Ref<GameObject> _menuPanel;
    Ref<GameObject> _winPanel;
    Ref<GameObject> _newGamePanel;
    Ref<GameObject> _savedGamePanel;
    Ref<GameObject> _themePanel;
    Ref<GameObject> _autoCompleteButton;
    Ref<GameObject> _bestScoreImage;
    Ref<Animation> _showHintAnimation;
    // The table's own buttons, put away once the game is won.
    std::vector<Ref<GameObject>> tableButtons;
    Coroutine _hintCoroutine;
    bool _hasWon = false;
    int32_t _calculatedScore = 0;
    float _waitHintLight = 10;

    // Table buttons.
    void ThemeButton();
    void SettingsButtonMenu();
    void MenuButton();
    void CloseMenu();
    void HintButton();
    void UndoButton();
    void AutoComplete();
    void OpenNewGamePanel();
    void SavedGameContinue();

    // Exits.
    void StartNewGame();
    void RestartButton();
    void QuitButton();
    void SavedGameQuitButton();
    void OnGameEndQuitPressed();

    void OpenAutoComplete();
    void CloseAutoComplete();
    void OpenSavedGamePanel();
    void StartHintTimer();
    void StopHintTimer();
    // Opens the win panel: the score at the win, the best-score check, the two buttons.
    void OnWin();
    void CheckBestScore();

    // Hands the canvas's hooks to the game controller and the touch input.
    void Connect(MainGameController& game, InputController& input);

    void Describe(Dump& out) const override;

private:
    Routine HintTimer();
    // Input allowed and the game not won: the condition of every table button.
    bool InputAllowed() const;
    // A game that has ended takes no menu exit: a won game is never counted as given up.
    bool GameEnded() const;
    void Leave(const char* analyticsEvent);
    void PutAwayTableButtons();
    // The menu's hold of the input gate, released when the menu closes.
    InputHold menuHold_;
};

}  // namespace spider
