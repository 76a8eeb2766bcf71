// The saved game's table check on records that hold any value.
#include <gtest/gtest.h>

#include <limits>

#include "app/prepared_game.h"
#include "game/SavedGameCheck.h"

namespace spider {
namespace {

// A whole Spider table: cards 0..53 dealt, six to columns 0-3 and five to the rest.
PlayerSaveData WholeTable() {
    PlayerSaveData d = testing::IdentityDeckGame(PlayerSaveData(), 0, 54);
    int32_t next = 0;
    for (int c = 0; c < 10; ++c) {
        std::vector<int32_t> ids;
        for (int k = 0; k < (c < 4 ? 6 : 5); ++k) ids.push_back(next++);
        testing::PutColumn(d, c, ids);
    }
    return d;
}

TEST(SavedGameCheck, AStockPositionOffADealIsRefusedWithoutOverflow) {
    std::string why;
    ASSERT_TRUE(SavedGameIsWhole(WholeTable(), why)) << why;
    for (int32_t position : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min() + 53, -1, 0, 53,
                             55, 63, 105, std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(position);
        PlayerSaveData d = WholeTable();
        d.InPileIndex = position;
        EXPECT_FALSE(SavedGameIsWhole(d, why));
        EXPECT_EQ(why, "the stock position is not a deal");
    }
}

}  // namespace
}  // namespace spider
