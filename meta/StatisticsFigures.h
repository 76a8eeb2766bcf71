#pragma once
// The six statistics of one mode and suit count in the player record, and how they read.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/PlayerSaveData.h"
#include "foundation/GameType.h"

namespace spider {

// The record's own fields for one block: the Spider block, or the "_S1" block of any
// other mode.
struct StatisticsBlock {
    int32_t* totalWin;
    int32_t* totalGame;
    int32_t* minMove;
    int32_t* maxMove;
    float* minTime;
    float* maxTime;
};
// Nothing for a suit count outside 0 to 3.
std::optional<StatisticsBlock> StatisticsOf(PlayerSaveData& d, int suit, int mode);

// Hours (days included), minutes and seconds: "01:02:05"; 25 hours read "25:00:00". A
// stored time that is negative or not a number reads as 0; a huge one is capped.
std::string FormatStatTime(float seconds);
// The win rate: "%" then the whole percent, truncated; "%0" with no games.
std::string WinRateText(int32_t totalWin, int32_t totalGame);
float WinRateFill(int32_t totalWin, int32_t totalGame);

}  // namespace spider
