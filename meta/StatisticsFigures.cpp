/*
 * Maps a suit and mode to the matching fields of the player record, and turns stored figures into
 * display text and a bar fill. The formatting functions accept damaged values and bring them into
 * a displayable range.
 */
#include "meta/StatisticsFigures.h"

#include <cmath>
#include <cstdio>

namespace spider {

// The suit is zero-based while the field names count from one: suit 0 with mode 0 gives
// totalWin_1, suit 2 with mode 1 gives totalWin_3_S1. The pointers stay usable only as long as the
// record does.
std::optional<StatisticsBlock> StatisticsOf(PlayerSaveData& d, int suit, int mode) {
    const bool spider = mode == 0;
    switch (suit) {
#define SPIDER_STAT_BLOCK(k)                                                                                      \
    case k - 1:                                                                                                   \
        return spider ? StatisticsBlock{&d.totalWin_##k, &d.totalGame_##k, &d.minMove_##k, &d.maxMove_##k,        \
                                        &d.minTime_##k, &d.maxTime_##k}                                           \
                      : StatisticsBlock{&d.totalWin_##k##_S1, &d.totalGame_##k##_S1, &d.minMove_##k##_S1,         \
                                        &d.maxMove_##k##_S1, &d.minTime_##k##_S1, &d.maxTime_##k##_S1};
        SPIDER_STAT_BLOCK(1)
        SPIDER_STAT_BLOCK(2)
        SPIDER_STAT_BLOCK(3)
        SPIDER_STAT_BLOCK(4)
#undef SPIDER_STAT_BLOCK
        default:
            return std::nullopt;
    }
}

std::string FormatStatTime(float seconds) {
    // A damaged record may hold anything; a million hours is far beyond any real game.
    constexpr double kMax = 3600.0 * 1e6;
    // Infinity fails the finite test and so reads as 0, not as the cap.
    double s = std::isfinite(seconds) && seconds > 0 ? std::min<double>(seconds, kMax) : 0.0;
    // Rounding to milliseconds before dropping the fraction absorbs tiny float errors: 59.9996
    // becomes 60000 ms and reads "00:01:00", while 59.9 still reads "00:00:59".
    const int64_t ms = std::llround(s * 1000.0);
    const int64_t whole = ms / 1000;
    char buf[48];
    // For 3725 seconds: 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, giving "01:02:05".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(whole / 3600),
                  static_cast<long long>(whole / 60 % 60), static_cast<long long>(whole % 60));
    return buf;
}

float WinRateFill(int32_t totalWin, int32_t totalGame) {
    // An odd record (more wins than games, or counts below zero) never shows past 0..100 %.
    if (totalGame <= 0 || totalWin <= 0) return 0;
    if (totalWin >= totalGame) return 1;
    // Here 0 < wins < games, so dividing as integers would always give 0.
    return static_cast<float>(totalWin) / static_cast<float>(totalGame);
}

std::string WinRateText(int32_t totalWin, int32_t totalGame) {
    if (totalGame == 0) return "%0";
    // The cast drops the fraction: 199 of 200 is 99.5 and shows "%99".
    return "%" + std::to_string(static_cast<int64_t>(WinRateFill(totalWin, totalGame) * 100.0f));
}

}  // namespace spider
