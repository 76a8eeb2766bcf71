#pragma once
// The game controller of the game scene. It owns the game in progress (one value, changed
// only through the rules) and writes the record from it; its other jobs each have a file:
// set-up and continue (GameSetUp.cpp), the game's outcome (GameOutcome.cpp), auto-complete
// (AutoCompleteLastSet.cpp) and the left-hand mirror (LeftHandMirror.cpp).
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/CardType.h"
#include "foundation/Constants.h"
#include "foundation/GameType.h"
#include "platform/object.h"
#include "platform/rich_text.h"
#include "platform/sprite_renderer.h"
#include "platform/routine.h"
#include "game/rules/Game.h"

namespace spider {

class Card;
class Column;
class Corner;

class MainGameController : public Component {
public:
    std::vector<Card*> GameCards;
    std::vector<int32_t> _currentDeckIndexes;
    std::vector<Card*> _tempCopy;
    bool IsFirstPlay = false;
    static const std::array<int32_t, 104> _firstDeckSuit_1;
    static const std::array<int32_t, 104> _firstDeckSuit_2;
    static const std::array<int32_t, 104> _firstDeckSuit_3;
    static const std::array<int32_t, 104> _firstDeckSuit_4;
    // Templates: make a card object or a stock image under a parent.
    std::function<GameObject*(Transform* parent)> _cardPrefab;
    std::function<GameObject*(Transform* parent)> _cornerCardPrefab;
    float CardSizeVertical = 2.4f;
    GameMode _tempGameMode = GameMode::Spider;
    std::vector<Column*> Columns;
    Ref<GameObject> _columnContainer;
    Ref<Corner> corner;
    Ref<GameObject> CompletedPile;
    Ref<WorldText> _completedSetCounter;
    Ref<GameObject> _completedSetFrame;
    Ref<GameObject> Table;
    Ref<Text> _moveText;
    float _endTime = 0;
    bool IsThereAnyChange = true;
    int32_t completedSets = 0;
    // Sets whose flight to the completed pile has started but not ended. With completedSets it
    // tells which set is the game's last, also when two complete in one action.
    int32_t setsBeingRemoved = 0;
    Vec3 _positionOffsetCompleted{0, 0, -0.01f};
    float _distributionDelayInst = Constants::DIST_INIT_WAITER;
    float _cardAddDelay = Constants::ADD_CARD;
    int32_t _distanceToContainer = 1;
    float _autoDelay = Constants::AUTO_COMPLETE_CARD;
    float _autoDelayAnother = Constants::AUTO_COMPLETE_CARD_WAIT_ANOTHER;

    // The game in progress, one value: the table, the undo history and the moves. The
    // columns, cards, stock and completed pile show it.
    const rules::Game& InProgress() const { return inProgress_; }
    // Shows another game in progress from now on: a new deal, a continued game (tests lay
    // their own tables and hand them in).
    void SetInProgress(rules::Game game);
    // Every change of the game in progress goes through here: `change` applies one of the
    // core's changes to the value; when it is done, the sets it completed are handed to
    // their columns to fly, its score step shows and the record is written from the value.
    template <class F>
    rules::Change ChangeGame(F&& change) {
        rules::Change done = change(inProgress_);
        if (done.done) AfterChange(done);
        return done;
    }

    GameType TempType() const { return tempType_; }
    void SetTempType(GameType t) { tempType_ = t; }
    int32_t CardCount() const { return cardCount_; }
    int32_t SplitIndex() const { return splitIndex_; }
    int32_t SetCount() const { return setCount_; }
    int32_t CardIndex() const { return cardIndex_; }

    // Set-up.
    void InitializeGameMode();
    void InstantiateCards();
    bool CheckFirstPlayDeck(int32_t count, GameType type, const std::array<int32_t, 104>& deck);
    Routine WaitInitialCards();
    void InitializeCorner();
    void InitializeGame();
    // The clock-seeded shuffle of `_currentDeckIndexes` into the record's deck.
    void ShuffleDeck();

    // The continue path: the table rebuilt from the record's game in progress.
    void InitializeSavedGame();
    void InstantiateCardsOnLoad();
    bool PlaceCardsOnLoad();
    void LoadCompletedSets();
    void InitializeGameLoad();

    // Shared state used during play.
    bool CheckAllColumnsAvailable() const;
    void SetCompletedSetUI();
    void OnSetComplete();

    // The end of a game. Each runs once per game: a won game is never given up afterwards
    // and a given-up game never won.
    void OnWin();
    void OnWinShowWinPanel();
    // Asks for the win's interstitial, with the win panel as its close callback.
    void ShowWinAfterInterstitial();
    void OnLose();
    void SaveStatsOnWin();
    // The win's change of one statistics block: one more win and one more game, the fewest
    // and most moves and the shortest and longest time (a stored 0 means none yet).
    void SaveAfterWinStats(int32_t& totalWin, int32_t& totalGame, int32_t& minMove, int32_t& maxMove, float& minTime,
                           float& maxTime);
    bool HasWon() const { return won_; }
    bool HasEnded() const { return won_ || lost_; }
    // Every set of the game in progress is completed (some may still be flying to the pile).
    bool WonByTheRules() const { return setCount_ > 0 && static_cast<int32_t>(inProgress_.table.completed.size()) >= setCount_; }
    // Set by the screen that owns them: opens the win panel, shows the auto-complete
    // button, and answers whether a power-up mode is on.
    std::function<void()> showWinPanel;
    std::function<void()> openAutoComplete;
    std::function<bool()> isPowerUpOpen;
    // The celebration effect of a completed set, handed in by the scene builder.
    std::function<void()> playSetCompleteEffect;
    // Set by the scene builder: advances the daily tasks for a won game of this suit count.
    std::function<void(GameType)> advanceTasks;
    // Raised once at the win, before the last set has landed; and when a saved game has
    // been restored, for its continue panel.
    std::function<void()> onWon;
    std::function<void()> openSavedGamePanel;
    // The world height a column's last card must stay above (what lies below the column),
    // or minus infinity when nothing does; set by the scene.
    std::function<float(const Column&)> columnFloor;
    // The level and bar fill before this win's experience, for the win panel.
    int32_t levelBeforeWin = 0;
    float fillBeforeWin = 0;

    // The automatic completion of the last set; refused unless one set is left, the stock
    // is dealt out, no column is busy and the game has not ended.
    bool CanAutoComplete() const;
    void AutoComplete();
    void TryChangeHand();

    // Table queries.
    bool ControlCardsValuesMatch(const Card* card_0, const Card* card_1) const;
    // The empty-column rule of a row deal.
    bool CanFillableSearcher();
    bool AreColumnsOpen() const;
    bool IsPowerUpOpen() const;
    int32_t GetEmptyColumn() const;
    void ActivateAllColumnsCardColliders();
    void DarkenImmovableCardsAll();
    int32_t GetMostLastGroupCardCount() const;
    float GetEndTime() const { return _endTime; }
    int32_t GetMoveCount() const { return inProgress_.moves; }
    // Writes the game in progress into the record: the one place it is written; false
    // (and nothing marked) when it failed.
    bool SaveData();

    void Describe(Dump& out) const override;

    // What a test build does when the table on screen does not show the game (SceneMismatch):
    // by default it says so with both sides and stops the program.
    std::function<void(const std::string&)> onSceneMismatch;

protected:
    void Start() override;
    // Test builds: once the table is at rest after a change, checks it shows the game.
    void Update() override;
    // The clock goes into the record with the pause, so a continued game keeps its time.
    void OnApplicationPause(bool paused) override;

private:
    void AfterChange(const rules::Change& change);
    // The column each card of the opening deal goes to, in dealing order.
    std::vector<int32_t> OpeningColumns() const;
    void BuildDeck();
    void ReorderBySavedDeck();
    void HideStockCards(int32_t from);
    // A saved game that cannot be continued is dropped and the menu opens.
    void DropSavedGame(const std::string& why);
    Routine WaitAutoComplete(std::vector<Card*> cards);
    void MirrorX(GameObject* obj);
    rules::Game inProgress_;
    // The table of the last change before its sets left, for the next write of the record.
    std::optional<rules::Table> beforeSets_;
    // A change was made since the scene was last checked against the value (test builds).
    bool sceneCheckDue_ = false;
    bool won_ = false;
    bool lost_ = false;
    bool autoCompleting_ = false;
    GameType tempType_ = GameType::Suit_1;
    int32_t cardCount_ = 104;
    int32_t splitIndex_ = 54;
    int32_t setCount_ = 8;
    int32_t cardIndex_ = 43;
};

}  // namespace spider
