// Moves, sets, the end of a game, the automatic completion, the left-handed layout and
// the HUD, on a small table built in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/SaveFile.h"
#include "foundation/SessionDataContainer.h"
#include "foundation/UltimateScript.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/HintController.h"
#include "game/InputController.h"
#include "game/MainGameController.h"
#include "game/TappedMoves.h"
#include "game/ReferencesGame.h"
#include "game/UIElementController.h"
#include "game/UndoController.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/files.h"
#include "platform/physics2d.h"
#include "platform/rich_text.h"
#include "platform/sprite_renderer.h"
#include "game/play_table.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

constexpr CardType S = CardType::Spades;

// The BuildTable, NewCard and Lay declared here hide the PlayTable methods of the same names, so
// an unqualified call in these tests gets the versions below: no stock, spades only, and cards
// given as value and face-up pairs. The base helpers they rely on, such as Step, SyncGame and
// EditGame, stay visible.
class RulesTest : public testing::PlayTable {
protected:
    static constexpr int kColumns = 10;

    // The game controller sits on an object of its own, kept inactive so it deals nothing
    // (its routines run all the same). No stock, so a game ends on the table alone.
    void BuildTable(GameMode mode = GameMode::Spider) {
        // The scene is left unstepped here, so the mode is in the record before InitializeGameMode
        // and the first Step run. The session container is asked for because several tests
        // dereference SessionDataContainer::Inst().
        BuildTableScene({.columns = kColumns, .sessionData = true});
        Record().savedGameMode = static_cast<int32_t>(mode);
        game_->InitializeGameMode();
        // NewCard takes the next id from the size of this list, so clearing it makes the ids of
        // the laid cards start at 0.
        game_->GameCards.clear();
        Step();
        Input().canGetInput = true;
    }

    // Spades only, so suit never stands in a move's way.
    Card* NewCard(int value, bool up) {
        // The qualified call is needed: the two-argument NewCard of this class hides the base
        // overloads.
        Card* card = PlayTable::NewCard(S, value, CardColor::Black);
        if (up) card->OpenTheCardInstant();
        return card;
    }
    // Cards come bottom first as value and face-up pairs: {{13, false}, {5, false}, {4, true}}
    // puts a face-down king at the bottom and an open 4 on top.
    void Lay(int column, const std::vector<std::pair<int, bool>>& cards) {
        std::vector<Card*> made;
        for (auto [v, up] : cards) made.push_back(NewCard(v, up));
        // Only the top card passes true as the second argument; three cards give false, false,
        // true.
        for (size_t i = 0; i < made.size(); ++i) Col(column).AddCard(made[i], i + 1 == made.size(), false, false);
        StepSeconds(0.25);
        // AddCard places cards on the scene by hand, so the game in progress has to be read back
        // from the scene before a rule or a recorded move works on it.
        SyncGame();
    }
};

// Each recorded move costs one point, with zero as the floor: 1000 gives 999, 1 gives 0, and 0
// stays 0.
TEST_F(RulesTest, AMoveCountsOnceAndTheScoreNeverFallsBelowZero) {
    BuildTable();
    auto* down = GameObject::Create("ScoreDown")->AddComponent<Text>();
    Hud()._scoreDownText = down;
    const std::pair<int32_t, int32_t> cases[] = {{1000, 999}, {1, 0}, {0, 0}};
    Lay(1, {{6, true}});
    Lay(0, {{5, true}});
    Card* five = Col(0)._cards.back();
    // Read after the cards are laid, so the checks below count from here whatever the set-up did
    // to the counter.
    int32_t moves = Game().GetMoveCount();
    int to = 1;
    for (auto [before, after] : cases) {
        SetScore(before);
        // Emptied before each move, so the "-1" checked below must come from this move and not
        // from the one before.
        down->text.clear();
        // The five goes onto the six and back into the emptied column.
        ASSERT_TRUE(RecordedCardMove(*five, Col(to)));
        // Three cases send the five to column 1, back to column 0, then to column 1 again.
        to = 1 - to;
        StepSeconds(0.3);
        EXPECT_EQ(Game().GetMoveCount(), ++moves);
        EXPECT_EQ(Hud().InGameScore, after);
        EXPECT_EQ(Record().savedGameScore, after);
        // The pop-up shows the move's cost even when the score has nothing left to lose.
        EXPECT_EQ(down->text, "-1");
    }
}

TEST_F(RulesTest, TheFirstSetOfAGameIsReportedOnce) {
    BuildTable();
    SessionDataContainer::Inst()->InGameAdShowed = false;
    // Only the controller's own counter is set; the completed list of the game in progress is left
    // as it was.
    Game().completedSets = 1;
    Game().OnSetComplete();
    EXPECT_TRUE(SessionDataContainer::Inst()->InGameAdShowed);
    EXPECT_TRUE(Game()._completedSetFrame->activeSelf());
    Game().completedSets = 0;  // undone
    Game().SetCompletedSetUI();
    EXPECT_FALSE(Game()._completedSetFrame->activeSelf());
}

// The rows below fill these fields by position, so the order matters: the finished game's moves
// and time, then the six stored values, then the four expected ones.
struct StatsCase {
    const char* label;
    GameMode mode;
    int32_t moves;
    float time;
    // Stored before: wins, games, min/max moves, min/max time.
    int32_t win0, game0, minM0, maxM0;
    float minT0, maxT0;
    int32_t minM, maxM;
    float minT, maxT;
};

TEST_F(RulesTest, AWinCountsInTheBlockOfItsModeAndSuitCount) {
    // A stored minimum of 0 means no win yet, so the first win sets both ends: 120 moves give 120
    // and 120, not a minimum of 0. Later wins widen the range: 90 moves against 100 to 150 give 90
    // to 150, and 500 seconds against 200 to 400 give 200 to 500.
    const StatsCase cases[] = {
        {"first spider win", GameMode::Spider, 120, 300, 0, 2, 0, 0, 0, 0, 120, 120, 300, 300},
        {"fewer moves, longer", GameMode::Spider, 90, 500, 3, 9, 100, 150, 200, 400, 90, 150, 200, 500},
        {"more moves, quicker", GameMode::Spider, 200, 100, 3, 9, 100, 150, 200, 400, 100, 200, 100, 400},
        {"first spiderette win", GameMode::Spiderette, 60, 250, 0, 0, 0, 0, 0, 0, 60, 60, 250, 250},
    };
    for (const StatsCase& c : cases) {
        SCOPED_TRACE(c.label);
        BuildTable(c.mode);
        PlayerSaveData& d = Record();
        // This assigns into the record itself, which wipes the mode BuildTable wrote there; the
        // next line puts it back. The references taken below stay valid because the object is the
        // same.
        d = PlayerSaveData{};
        d.savedGameMode = static_cast<int32_t>(c.mode);
        d.anyOngoingGame = true;
        Game().SetTempType(GameType::Suit_2);
        SessionDataContainer::Inst()->CurrentGameType = GameType::Suit_2;
        // For two suits the Spider figures are in the _2 fields and the Spiderette ones in the
        // _2_S1 fields. The references let one set of checks serve both.
        const bool spider = c.mode == GameMode::Spider;
        int32_t& win = spider ? d.totalWin_2 : d.totalWin_2_S1;
        int32_t& games = spider ? d.totalGame_2 : d.totalGame_2_S1;
        int32_t& minM = spider ? d.minMove_2 : d.minMove_2_S1;
        int32_t& maxM = spider ? d.maxMove_2 : d.maxMove_2_S1;
        float& minT = spider ? d.minTime_2 : d.minTime_2_S1;
        float& maxT = spider ? d.maxTime_2 : d.maxTime_2_S1;
        win = c.win0, games = c.game0, minM = c.minM0, maxM = c.maxM0, minT = c.minT0, maxT = c.maxT0;
        EditGame([&](rules::Game& g) { g.moves = c.moves; });
        EditGame([&](rules::Game& g) { g.clock = c.time; });

        Game().OnWin();
        EXPECT_FALSE(d.anyOngoingGame);
        // Suit_2 has the value 1, as the suit types count from 0.
        EXPECT_EQ(d.savedGameType, 1);
        EXPECT_EQ(win, c.win0 + 1);
        EXPECT_EQ(games, c.game0 + 1);
        EXPECT_EQ(minM, c.minM);
        EXPECT_EQ(maxM, c.maxM);
        EXPECT_FLOAT_EQ(minT, c.minT);
        EXPECT_FLOAT_EQ(maxT, c.maxT);
        EXPECT_FLOAT_EQ(Game().GetEndTime(), c.time);
        EXPECT_EQ(d.PlayerXP, 5);
        EXPECT_EQ(d.PlayerLevel, 2);
        // The other mode's block is untouched.
        EXPECT_EQ(spider ? d.totalWin_2_S1 : d.totalWin_2, 0);
        EXPECT_EQ(spider ? d.totalGame_2_S1 : d.totalGame_2, 0);

        // A won game is never counted as given up, and a second win changes nothing.
        Game().OnLose();
        Game().OnWin();
        EXPECT_EQ(games, c.game0 + 1);
        EXPECT_EQ(win, c.win0 + 1);
        EXPECT_EQ(d.PlayerXP, 5);
    }
}

// A loss adds one to the games of its own mode and nothing to the wins of either.
TEST_F(RulesTest, AGivenUpGameCountsInItsOwnMode) {
    for (GameMode mode : {GameMode::Spider, GameMode::Spiderette}) {
        BuildTable(mode);
        PlayerSaveData& d = Record();
        d = PlayerSaveData{};
        d.savedGameMode = static_cast<int32_t>(mode);
        d.anyOngoingGame = true;
        Game().SetTempType(GameType::Suit_2);
        SessionDataContainer::Inst()->CurrentGameType = GameType::Suit_2;
        Game().OnLose();
        Game().OnLose();  // once only
        EXPECT_FALSE(d.anyOngoingGame);
        EXPECT_EQ(d.totalGame_2, mode == GameMode::Spider ? 1 : 0);
        EXPECT_EQ(d.totalGame_2_S1, mode == GameMode::Spider ? 0 : 1);
        EXPECT_EQ(d.totalWin_2 + d.totalWin_2_S1, 0);
    }
}

TEST_F(RulesTest, AutoCompleteIsOfferedOnlyForTheLastSetWithTheStockDealtOut) {
    BuildTable();
    bool offered = false;
    Game().openAutoComplete = [&] { offered = true; };
    // A game has eight sets, so with 6 completed two are still to come and nothing is offered;
    // with 7 only the last one remains.
    Game().completedSets = 6;
    Game().OnSetComplete();
    EXPECT_FALSE(offered);
    Game().completedSets = 7;
    Game().OnSetComplete();
    EXPECT_TRUE(offered);  // no stock on this table: dealt out
    EXPECT_TRUE(Game().CanAutoComplete());
}

TEST_F(RulesTest, AutoCompleteCollectsTheLastSetAceFirstAndWins) {
    BuildTable();
    PlayerSaveData& d = Record();
    d.anyOngoingGame = true;
    // Sets the controller's counter and the game's completed list together, so the thirteen cards
    // below make the eighth set.
    CompletedSets(7);
    SetScore(500);
    bool panel = false;
    Game().showWinPanel = [&] { panel = true; };
    // Thirteen cards spread over three columns, partly face down.
    Lay(0, {{13, false}, {5, false}, {4, true}});
    Lay(3, {{2, false}, {12, true}, {11, true}, {10, true}, {9, true}});
    // The ace lies face down at the bottom of its column, so collecting ace first has to take a
    // card from under others.
    Lay(7, {{1, false}, {8, true}, {7, true}, {6, true}, {3, true}});
    // The pointers are gathered before the collection because the columns are empty after it.
    std::vector<Card*> all;
    for (int c : {0, 3, 7}) all.insert(all.end(), Col(c).GetAllCards().begin(), Col(c).GetAllCards().end());
    ASSERT_EQ(all.size(), 13u);
    Game().AutoComplete();
    // No time has been stepped yet: the closed gate, the win, the record and the 100 points for
    // the set (500 to 600) are all in place when AutoComplete returns, ahead of the cards' flight.
    EXPECT_FALSE(Input().canGetInput);
    EXPECT_TRUE(Game().HasWon());
    EXPECT_FALSE(d.anyOngoingGame);
    EXPECT_EQ(Hud().InGameScore, 600);
    Game().AutoComplete();  // a second press does nothing
    // Allows a tenth of a second for each of the 13 cards and 0.8 more, 2.1 seconds in all, so the
    // last card has landed before the pile is checked.
    StepSeconds(13 * 0.1 + 0.3 + 0.5);
    EXPECT_EQ(Game().completedSets, 8);
    EXPECT_TRUE(panel);
    EXPECT_FALSE(Input().canGetInput);  // won: input stays off
    // Only the top card of the finished pile stays active. With the ace collected first, that is
    // the king.
    int visible = 0;
    for (Card* c : all) {
        EXPECT_TRUE(c->InCollected);
        EXPECT_EQ(c->transform().parent(), &Game().CompletedPile->transform());
        if (c->gameObject().activeSelf()) {
            ++visible;
            EXPECT_EQ(c->Value, 13);
        }
    }
    EXPECT_EQ(visible, 1);
    for (int c = 0; c < kColumns; ++c) EXPECT_EQ(Col(c).GetCardsCount(), 0);
}

TEST_F(RulesTest, TheLeftHandedLayoutMirrorsOnceAndRestoresOnce) {
    BuildTable();
    const float x0 = Game()._columnContainer->transform().position().x;
    const float first0 = Col(0).transform().localPosition().x;
    Record().LeftHanded = true;
    Game().TryChangeHand();
    // Repeated on purpose: if each call just flipped the sign, the container would go from -9 to 9
    // and back to -9.
    Game().TryChangeHand();
    EXPECT_FLOAT_EQ(Game()._columnContainer->transform().position().x, -x0);
    // With the container at 9 this puts the last column at world x 8, the mirror of column 0 in
    // the right-handed layout, which stands at local 1 in a container at -9, so at -8.
    EXPECT_FLOAT_EQ(Col(kColumns - 1).transform().localPosition().x, -1);
    EXPECT_FLOAT_EQ(Game().CompletedPile->transform().position().x, 9);
    // The columns keep their order from left to right; the layout moves them as a group and does
    // not reverse them.
    for (int i = 1; i < kColumns; ++i) EXPECT_LT(Col(i - 1).transform().localPosition().x, Col(i).transform().localPosition().x);
    Record().LeftHanded = false;
    Game().TryChangeHand();
    Game().TryChangeHand();
    EXPECT_FLOAT_EQ(Game()._columnContainer->transform().position().x, x0);
    EXPECT_FLOAT_EQ(Col(0).transform().localPosition().x, 1);
    EXPECT_FLOAT_EQ(Game().CompletedPile->transform().position().x, -9);
    (void)first0;
}

TEST_F(RulesTest, PauseCopiesTheClockIntoTheRecord) {
    BuildTable();
    Record().anyOngoingGame = true;
    // A live controller that has not started yet: it hears the pause but deals nothing.
    auto* live = GameObject::Create("LiveGame")->AddComponent<MainGameController>();
    rules::Game game;
    game.clock = 123.5f;
    // Set on this controller directly, since EditGame would change the clock of game_ instead.
    live->SetInProgress(game);
    Engine::Get().SendPause(true);
    EXPECT_FLOAT_EQ(Record().savedGameTime, 123.5f);
    // The file written with the pause holds the clock too.
    auto bytes = Files::ReadAll(UltimateScript::SaveFilePath());
    ASSERT_TRUE(bytes);
    // Reading the file back shows that the clock is copied before the record is written; in the
    // other order the file would hold the older time.
    auto decoded = DecodePlayerSaveData(*bytes).data;
    ASSERT_TRUE(decoded);
    EXPECT_FLOAT_EQ(decoded->savedGameTime, 123.5f);
}

TEST(GameClock, ShowsWholeHoursMinutesAndSeconds) {
    // Fractions are cut off, not rounded (59.9 shows 59), hours run on past a day (90184 is 25 *
    // 3600 + 3 * 60 + 4), and a negative time shows as zero.
    const std::pair<float, const char*> cases[] = {
        {0, "00:00:00"}, {59.9f, "00:00:59"}, {3600, "01:00:00"}, {86400, "24:00:00"}, {90184, "25:03:04"}, {-5, "00:00:00"}};
    for (auto [s, text] : cases) EXPECT_EQ(FormatGameClock(s), text) << s;
}

TEST_F(RulesTest, FeedbackShowsItsKeyAndNoTapShowsNothing) {
    BuildTable();
    GameObject* line = GameObject::Create("Info");
    auto* text = line->AddComponent<RichText>();
    auto* anim = line->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>();
    // The clip carries the name the HUD uses for its fade, which is also what currentClip is
    // compared with below.
    clip->name = UIElementController::kFadeClip;
    clip->length = 2;
    anim->AddClip(clip);
    Hud()._infoText = text;
    Hud()._infoAnimatons = anim;
    // A marker text: if NoTap wrote anything, even an empty string, the next check would fail.
    text->text = "before";
    Hud().GiveFeedback(FeedbackType::NoTap);
    EXPECT_EQ(text->text, "before");
    EXPECT_FALSE(anim->isPlaying());
    const std::pair<FeedbackType, const char*> cases[] = {{FeedbackType::NoHint, "No moves available"},
                                                          {FeedbackType::NoUndo, "Nothing to undo"}};
    for (auto [type, shown] : cases) {
        Hud().GiveFeedback(type);
        EXPECT_EQ(text->text, shown);
        EXPECT_EQ(anim->currentClip(), UIElementController::kFadeClip);
    }
    Hud().GiveHintCountFeedback(3, 7);
    EXPECT_EQ(text->text, "3/7 Hint");
}

TEST_F(RulesTest, LeavingAPromptRestoresEachControlAsItWas) {
    BuildTable();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->SetActive(false);  // hidden before the mode began
    // One visible and one hidden control, so simply switching every listed object on at the end
    // would wrongly show b.
    Hud().DeactivateList = {a, b};
    auto* text = GameObject::Create("Info")->AddComponent<RichText>();
    Hud()._infoText = text;
    Hud().SwapSession(true);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FLOAT_EQ(text->color.a, 1);
    EXPECT_FALSE(text->text.empty());
    Hud().SwapSession(false);
    EXPECT_TRUE(a->activeSelf());
    // One hidden before the prompt (an auto-complete button not yet offered) stays hidden.
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(text->text.empty());
    EXPECT_FLOAT_EQ(text->color.a, 0);
}

TEST_F(RulesTest, ThePowerUpPanelFollowsTheLayout) {
    BuildTable();
    GameObject* right = GameObject::Create("Right");
    GameObject* left = GameObject::Create("Left");
    Hud()._powerUpPanel = right;
    Hud()._powerUpPanelLeft = left;
    Hud().ChangeLayoutPowerUps(true);
    EXPECT_FALSE(right->activeSelf());
    EXPECT_TRUE(left->activeSelf());
    // Switching back shows that each call sets both panels, so exactly one is visible after
    // either.
    Hud().ChangeLayoutPowerUps(false);
    EXPECT_TRUE(right->activeSelf());
    EXPECT_FALSE(left->activeSelf());
}

}  // namespace
}  // namespace spider
