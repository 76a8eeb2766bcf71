// The best score per suit count.
#include <gtest/gtest.h>

#include "foundation/PlayerSaveData.h"
#include "foundation/GameType.h"
#include "game/InGameCanvas.h"

namespace spider {
namespace {

// Each row stores an old best, calls RecordBestScore and checks the returned badge together with
// the stored field: 900 against 900 earns the badge and leaves 900, while 899 earns none. The
// remaining fields must stay 0.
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
        // The enum value is the index here, so the pointer list must keep the order Suit_1 to
        // Suit_4.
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
    // GameType::Default names no suit count, so even 5000 returns false.
    EXPECT_FALSE(RecordBestScore(d, GameType::Default, 5000));
}

}  // namespace
}  // namespace spider
