// The power-ups' changes of a table, on plain values.
#include <gtest/gtest.h>

#include "foundation/PlayerSaveData.h"
#include "foundation/GameType.h"
#include "game/InGameCanvas.h"
#include "game/rules/PowerUpRules.h"

namespace spider {
namespace {

using rules::CardPlace;
using Columns = std::vector<std::vector<int32_t>>;

struct SwapCase {
    const char* label;
    Columns before;
    std::vector<int32_t> closed;
    CardPlace a, b;
    bool swapped;
    Columns after;
};

TEST(PowerUpRules, SwapExchangesTwoFaceUpCardsAndNothingElse) {
    // Ids stand for cards; the bottom card of each column is first.
    const SwapCase cases[] = {
        // 5H (50) with 4C 3C (41, 31) on it in column 0, 9S (9) on top of column 1: 4C 3C stay in column 0.
        {"different columns, cards lying on one", {{7, 50, 41, 31}, {8, 9}}, {1, 1}, {0, 1}, {1, 1}, true,
         {{7, 9, 41, 31}, {8, 50}}},
        // 8D 7D 6S 3S 2H: swapping 8D and 3S gives 3S 7D 6S 8D 2H, whichever is chosen first.
        {"same column, lower first", {{1, 80, 70, 60, 30, 20}}, {1}, {0, 1}, {0, 4}, true, {{1, 30, 70, 60, 80, 20}}},
        {"same column, higher first", {{1, 80, 70, 60, 30, 20}}, {1}, {0, 4}, {0, 1}, true, {{1, 30, 70, 60, 80, 20}}},
        {"one lying directly on the other", {{5, 6}}, {0}, {0, 0}, {0, 1}, true, {{6, 5}}},
        {"the same place twice", {{5, 6}}, {0}, {0, 1}, {0, 1}, false, {{5, 6}}},
        {"a face-down card", {{5, 6}, {7}}, {1, 0}, {0, 0}, {1, 0}, false, {{5, 6}, {7}}},
        {"a place past the column", {{5, 6}, {7}}, {0, 0}, {0, 2}, {1, 0}, false, {{5, 6}, {7}}},
        {"a column not on the table", {{5, 6}}, {0}, {0, 1}, {3, 0}, false, {{5, 6}}},
    };
    for (const SwapCase& c : cases) {
        Columns t = c.before;
        EXPECT_EQ(rules::SwapCards(t, c.closed, c.a, c.b), c.swapped) << c.label;
        EXPECT_EQ(t, c.after) << c.label;
    }
}

TEST(PowerUpRules, LowestChangedPlaceOfEachColumn) {
    EXPECT_EQ(rules::LowestChangedIndex(0, {0, 4}, {0, 1}), 1);
    EXPECT_EQ(rules::LowestChangedIndex(1, {0, 4}, {1, 2}), 2);
    EXPECT_EQ(rules::LowestChangedIndex(2, {0, 4}, {1, 2}), -1);
}

TEST(PowerUpRules, OpenColumnTurnsEveryFaceDownCardOfOneColumnUp) {
    const Columns table{{1, 2, 3}, {4}, {}};
    struct Case {
        const char* label;
        std::vector<int32_t> closed;
        int32_t column;
        bool opened;
        std::vector<int32_t> after;
    };
    const Case cases[] = {
        {"three face down under a run", {2, 0, 0}, 0, true, {0, 0, 0}},
        {"a column already open", {2, 0, 0}, 1, false, {2, 0, 0}},
        {"an empty column", {0, 0, 1}, 2, false, {0, 0, 1}},
        {"a column not on the table", {2, 0, 0}, 7, false, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> closed = c.closed;
        EXPECT_EQ(rules::OpenColumn(closed, table, c.column), c.opened) << c.label;
        EXPECT_EQ(closed, c.after) << c.label;
    }
    EXPECT_TRUE(rules::AnyFaceDown({0, 1, 0}, table));
    EXPECT_FALSE(rules::AnyFaceDown({0, 0, 3}, table));  // an empty column has nothing to turn
}

TEST(BestScore, OneFieldPerSuitCountKeptWhenReachedOrBeaten) {
    struct Case {
        GameType type;
        int32_t stored, score;
        bool badge;
        int32_t after;
    };
    const Case cases[] = {
        {GameType::Suit_1, 900, 950, true, 950}, {GameType::Suit_2, 900, 900, true, 900},
        {GameType::Suit_3, 900, 899, false, 900}, {GameType::Suit_4, 0, 12, true, 12},
    };
    for (const Case& c : cases) {
        PlayerSaveData d;
        int32_t* fields[] = {&d.BestScore_1, &d.BestScore_2, &d.BestScore_3, &d.BestScore_4};
        int32_t& field = *fields[static_cast<int>(c.type)];
        field = c.stored;
        EXPECT_EQ(RecordBestScore(d, c.type, c.score), c.badge) << static_cast<int>(c.type);
        EXPECT_EQ(field, c.after);
        // The other suit counts and the second mode's fields are untouched.
        for (int32_t* other : fields)
            if (other != &field) {
                EXPECT_EQ(*other, 0);
            }
        EXPECT_EQ(d.BestScore_1_S1 + d.BestScore_2_S1 + d.BestScore_3_S1 + d.BestScore_4_S1, 0);
    }
    PlayerSaveData d;
    EXPECT_FALSE(RecordBestScore(d, GameType::Default, 5000));
}

}  // namespace
}  // namespace spider
