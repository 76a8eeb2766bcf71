#pragma once
// The game scene's screen layer: the table buttons (hint, undo, menu, settings, themes,
// automatic completion), the in-game menu with restart, new game and quit, the continue
// panel of a saved game, the win panel's buttons and best-score badge, and the idle-hint
// light. Every way out of a game goes through it: a game not won is ended, the exit is
// reported, an interstitial is asked for and the next scene loads.
#include <cstdint>
#include <functional>
#include <string>

#include "game/InputGate.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace spider {

struct PlayerSaveData;
class MainGameController;
class InputController;
class Text;
class Image;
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

    // The win panel's timed sequence (InGameCanvasWin.cpp).
    Ref<GameObject> star_1, star_2, star_3;
    Ref<Animation> _ribbonAnimation;
    Ref<Text> _scoreText, _timeText, _moveText, _suitText, _levelText;
    Ref<Text> _bonusMovesTMP, _bonusTimeTMP, _bonusSuitTMP;
    Ref<Image> _loadImage;
    // The confetti rain over the panel, handed in by the scene builder.
    std::function<void()> playWinRain;
    float _finalTime = 0, _showedTime = 0;
    int32_t _finalMoves = 0, _showedMoves = 0, _showedScore = 0;
    int32_t _timeBonus = 0, _suitBonus = 0, _moveBonus = 0, finalScore = 0;
    int32_t showedLevel = 0;
    float _fillAmount = 0;
    float _waiter = 0.1f, _waitBeforeBonus = 1, _waitLevelBarFill = 3;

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
    // Opens the win panel and starts its sequence: ribbon, stars, the numbers counting up,
    // the three bonuses one after another, then the level bar. Once per game.
    void OnWin();
    void CheckBestScore();
    // The level bar's fill before the win's experience; a full bar (the last win's level-up)
    // starts empty.
    void SetFillAmount(float amount);

    // Hands the canvas's hooks to the game controller and the touch input.
    void Connect(MainGameController& game, InputController& input);

    void Describe(Dump& out) const override;

private:
    Routine HintTimer();
    void InitializeLevelText();
    void InitializeWinAnimations();
    Routine WinSequence();
    void ChangeLevelText();
    // Tweens a shown number to `to` over `seconds`, rewriting its label on every step.
    void CountTo(int32_t& shown, int32_t to, float seconds, const Ref<Text>& label);
    static void ChangeNumbers(const Ref<Text>& label, int32_t value);
    static void ChangeTimeNumbers(const Ref<Text>& label, float seconds);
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
