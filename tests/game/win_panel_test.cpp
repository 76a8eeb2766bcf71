// The win panel's timed sequence, stepped frame by frame on the real panel: the stars by the
// final score, the numbers counting up, the bonuses one after another, the level bar.
#include <gtest/gtest.h>

#include <string>

#include "game/InGameCanvas.h"
#include "game/play_table.h"
#include "scenes/UiBuild.h"
#include "scenes/WinPanel.h"

namespace spider {
namespace {

struct WinCase {
    int32_t baseScore = 1000;
    float endTime = 300;
    int32_t moves = 120;
    GameType type = GameType::Suit_1;
    int32_t levelBefore = 1;
    float fillBefore = 0;
    float fillAfter = 1;  // the record's bar after this win's experience
};

class WinPanelSequence : public testing::PlayTable {
protected:
    // A won table with the panel built as the game screen builds it; the panel opens at once.
    void Win(const WinCase& c) {
        BuildTableScene({.columns = 1, .sessionData = true});
        GameObject* canvas = build::Canvas("GameScreen", 20);
        screen_ = canvas->AddComponent<InGameCanvas>();
        BuildWinPanel(canvas, *screen_);
        Step();
        Game()._endTime = c.endTime;
        EditGame([&](rules::Game& g) { g.moves = c.moves; });
        Game().SetTempType(c.type);
        SessionDataContainer::Inst()->CurrentGameType = c.type;
        Record().savedGameScore = c.baseScore;
        Record().fillAmount = c.fillAfter;
        screen_->showedLevel = c.levelBefore;
        screen_->SetFillAmount(c.fillBefore);
        screen_->OnWin();
        elapsed_ = 0;
    }
    // Steps to `seconds` after the panel opened.
    void At(double seconds) {
        StepSeconds(seconds - elapsed_);
        elapsed_ = seconds;
    }
    static std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<gone>"; }
    static bool Shown(const Ref<Text>& t) { return t && t->gameObject().activeSelf(); }
    static float ScaleOf(const Ref<GameObject>& g) { return g ? g->transform().localScale().x : -1; }
    float Bar() const { return screen_->_loadImage ? screen_->_loadImage->fillAmount : -1; }
    InGameCanvas& Screen() { return *screen_; }

private:
    InGameCanvas* screen_ = nullptr;
    double elapsed_ = 0;
};

// Final score = base + time bonus + suit bonus + move bonus; with 2000 moves and 1000 s only
// the suit bonus (1000 for one suit) is added, so the base sets the final score exactly.
TEST_F(WinPanelSequence, StarsFollowTheFinalScoreEachPoppingWhenTheOneBeforeIsThere) {
    struct Case {
        int32_t finalScore;
        int stars;
    };
    for (const Case c : {Case{4499, 1}, Case{4500, 2}, Case{4999, 2}, Case{5000, 3}}) {
        SCOPED_TRACE(c.finalScore);
        Win({.baseScore = c.finalScore - 1000, .endTime = 1000, .moves = 2000});
        EXPECT_EQ(Screen().finalScore, c.finalScore);
        At(0.25);
        EXPECT_GT(ScaleOf(Screen().star_1), 0.0f);
        EXPECT_EQ(ScaleOf(Screen().star_2), 0.0f);
        At(0.52);
        EXPECT_FLOAT_EQ(ScaleOf(Screen().star_1), 1);
        At(0.75);
        EXPECT_EQ(ScaleOf(Screen().star_2) > 0, c.stars >= 2);
        EXPECT_EQ(ScaleOf(Screen().star_3), 0.0f);
        At(1.02);
        EXPECT_FLOAT_EQ(ScaleOf(Screen().star_2), c.stars >= 2 ? 1.0f : 0.0f);
        At(1.25);
        EXPECT_EQ(ScaleOf(Screen().star_3) > 0, c.stars == 3);
        At(2);
        EXPECT_FLOAT_EQ(ScaleOf(Screen().star_3), c.stars == 3 ? 1.0f : 0.0f);
        At(6);
        EXPECT_EQ(TextOf(Screen()._scoreText), std::to_string(c.finalScore));
    }
}

TEST_F(WinPanelSequence, NumbersCountUpThenEachBonusJoinsTheScoreInTurn) {
    // One suit, base 1000, 120 moves, 300.7 s: move bonus 1880, time bonus 700, suit 1000.
    Win({.baseScore = 1000, .endTime = 300.7f, .moves = 120});
    EXPECT_EQ(TextOf(Screen()._scoreText), "0");
    EXPECT_EQ(TextOf(Screen()._moveText), "0");
    EXPECT_EQ(TextOf(Screen()._timeText), "00:00:00");
    At(0.5);
    const int halfway = std::stoi(TextOf(Screen()._scoreText));
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1000);
    EXPECT_EQ(TextOf(Screen()._suitText), "");
    At(1.02);
    EXPECT_EQ(TextOf(Screen()._scoreText), "1000");
    EXPECT_EQ(TextOf(Screen()._moveText), "120");
    EXPECT_EQ(TextOf(Screen()._timeText), "00:05:00");
    EXPECT_EQ(TextOf(Screen()._suitText), "1");
    EXPECT_FALSE(Shown(Screen()._bonusMovesTMP));

    // Each bonus shows at its step and its score has counted in one second later.
    struct Step {
        double shownAt;
        const Ref<Text>* label;
        const char* text;
        const char* scoreAfter;
    };
    const Step steps[] = {{1.1, &Screen()._bonusMovesTMP, "+1880", "2880"},
                          {2.2, &Screen()._bonusTimeTMP, "+700", "3580"},
                          {3.3, &Screen()._bonusSuitTMP, "+1000", "4580"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        At(s.shownAt - 0.03);
        EXPECT_FALSE(Shown(*s.label));
        At(s.shownAt + 0.03);
        EXPECT_TRUE(Shown(*s.label));
        EXPECT_EQ(TextOf(*s.label), s.text);
        At(s.shownAt + 1.02);
        EXPECT_EQ(TextOf(Screen()._scoreText), s.scoreAfter);
    }
    EXPECT_EQ(Screen().finalScore, 4580);
}

// The time counts whole hours past a day, as the in-game clock does.
TEST_F(WinPanelSequence, TheTimeAndSuitRowsShowTheGamesLengthAndSuitCount) {
    struct Case {
        float seconds;
        GameType type;
        const char* time;
        const char* suits;
    };
    const Case cases[] = {{90180, GameType::Suit_2, "25:03:00", "2"},
                          {3599.9f, GameType::Suit_3, "00:59:59", "3"},
                          {86400, GameType::Suit_4, "24:00:00", "4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Win({.endTime = c.seconds, .type = c.type});
        At(1.05);
        EXPECT_EQ(TextOf(Screen()._timeText), c.time);
        EXPECT_EQ(TextOf(Screen()._suitText), c.suits);
    }
}

// The bar starts 4.4 s after the panel opens.
TEST_F(WinPanelSequence, TheLevelBarFillsWithThisWinAndRisesALevelWhenFull) {
    struct Case {
        const char* name;
        WinCase win;
        float barAtStart;
        float barAtEnd;
        const char* levelAtEnd;
    };
    const Case cases[] = {
        {"level-up", {.levelBefore = 5, .fillBefore = 0.5f, .fillAfter = 1}, 0.5f, 0, "6"},
        {"bar full from the last level-up", {.levelBefore = 6, .fillBefore = 1, .fillAfter = 0.5f}, 0, 0.5f, "6"},
        {"part of a bar", {.levelBefore = 7, .fillBefore = 0.25f, .fillAfter = 0.75f}, 0.25f, 0.75f, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Win(c.win);
        const std::string before = std::to_string(c.win.levelBefore);
        EXPECT_FLOAT_EQ(Bar(), c.barAtStart);
        EXPECT_EQ(TextOf(Screen()._levelText), before);
        At(4.35);
        EXPECT_FLOAT_EQ(Bar(), c.barAtStart);
        At(4.9);
        EXPECT_GT(Bar(), std::min(c.barAtStart, c.barAtEnd));
        if (c.win.fillAfter >= 1) {
            // Full at 5.4 s and emptied; the level rises at 7.4 s; the bar stays empty.
            At(5.45);
            EXPECT_FLOAT_EQ(Bar(), 0);
            At(7.35);
            EXPECT_EQ(TextOf(Screen()._levelText), before);
            At(7.45);
            EXPECT_EQ(TextOf(Screen()._levelText), c.levelAtEnd);
            At(9);
        } else {
            At(5.45);
        }
        EXPECT_FLOAT_EQ(Bar(), c.barAtEnd);
        EXPECT_EQ(TextOf(Screen()._levelText), c.levelAtEnd);
    }
}

}  // namespace
}  // namespace spider
