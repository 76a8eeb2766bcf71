// How the statistics read, which record fields each selection shows and resets, and what a
// typed player name may hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/PlayerName.h"
#include "meta/StatisticsFigures.h"
#include "support/device_language.h"

namespace spider {
namespace {

// Float seconds become whole hours, minutes and seconds, and the hour field grows past two digits
// instead of wrapping at a day.
TEST(StatisticsFigures, TimesReadAsHoursMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* want;
    };
    // 3725 is 1 * 3600 + 2 * 60 + 5, and 90000 / 3600 is 25 hours. 59.9996 has to carry into the
    // minute, while 59.4 stays at 59 seconds. Negative, NaN and infinite input read as zero; a
    // huge finite value stops at a million hours.
    const Case cases[] = {
        {0, "00:00:00"},         {3725, "01:02:05"},   {90000, "25:00:00"}, {59.9996f, "00:01:00"},
        {59.4f, "00:00:59"},     {-5, "00:00:00"},     {std::numeric_limits<float>::quiet_NaN(), "00:00:00"},
        {std::numeric_limits<float>::infinity(), "00:00:00"}, {1e30f, "1000000:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatStatTime(c.seconds), c.want) << c.seconds;
}

TEST(StatisticsFigures, WinRateIsTruncatedWithThePercentSignFirst) {
    struct Case {
        int win, games;
        const char* text;
        float fill;
    };
    const Case cases[] = {{0, 0, "%0", 0}, {1, 3, "%33", 1.0f / 3}, {2, 3, "%66", 2.0f / 3}, {3, 3, "%100", 1}, {0, 5, "%0", 0},
                          {5, 3, "%100", 1}, {-2, 3, "%0", 0}, {2, -3, "%0", 0}};  // odd records stay within 0..100 %
    // The same text whatever the language of the device.
    for (const std::string& culture : testing::GameLanguages()) {
        testing::DeviceLanguage language(culture);
        for (const auto& c : cases) {
            EXPECT_EQ(WinRateText(c.win, c.games), c.text) << culture << " " << c.win << "/" << c.games;
            EXPECT_FLOAT_EQ(WinRateFill(c.win, c.games), c.fill);
        }
    }
}

TEST(StatisticsFigures, EachSelectionIsItsOwnBlockOfTheRecord) {
    PlayerSaveData d;
    // Suits are counted from 0 and field names from 1, so suit 1 reads the _2 fields. Mode 0
    // selects the plain names and mode 1 the _S1 ones. Each field gets a different value, so a
    // mixed-up block shows.
    d.totalWin_2 = 7, d.totalWin_2_S1 = 9, d.maxTime_4_S1 = 12.5f, d.minMove_3 = 40;
    EXPECT_EQ(*StatisticsOf(d, 1, 0)->totalWin, 7);
    EXPECT_EQ(*StatisticsOf(d, 1, 1)->totalWin, 9);
    EXPECT_EQ(*StatisticsOf(d, 3, 1)->maxTime, 12.5f);
    EXPECT_EQ(*StatisticsOf(d, 2, 0)->minMove, 40);
    EXPECT_EQ(*StatisticsOf(d, 1, 7)->totalWin, 9) << "any mode but Spider reads the second block";
    // A suit outside 0 to 3 gives an empty result, which a caller has to test before
    // dereferencing. An unknown mode, in contrast, still gives a block.
    EXPECT_FALSE(StatisticsOf(d, 4, 0));
    EXPECT_FALSE(StatisticsOf(d, -1, 0));
    // Every block has six fields of its own.
    for (int mode : {0, 1})
        for (int suit = 0; suit < 4; ++suit) {
            // A fresh record for each selection, so values written in an earlier pass cannot be
            // mistaken for an overlap.
            PlayerSaveData z = PlayerSaveData::Zeroed();
            // The block points into z, so writes through it change the record itself and are
            // visible to the later StatisticsOf calls.
            auto b = StatisticsOf(z, suit, mode);
            *b->totalWin = 1, *b->totalGame = 2, *b->minMove = 3, *b->maxMove = 4, *b->minTime = 5, *b->maxTime = 6;
            // Two modes by four suits make eight blocks, so seven others are read. A write that
            // strayed into the totalWin of one of them would show as nonzero.
            for (int om : {0, 1})
                for (int os = 0; os < 4; ++os)
                    if (om != mode || os != suit) {
                        EXPECT_EQ(*StatisticsOf(z, os, om)->totalWin, 0) << mode << suit;
                    }
            EXPECT_EQ(z.BestScore_1 + z.BestScore_1_S1, 0);
        }
}

TEST(PlayerName, TypedNamesAreTrimmedCleanedAndCapped) {
    struct Case {
        std::string typed;
        std::optional<std::string> want;
    };
    const Case cases[] = {
        {"Ada", "Ada"},
        {"   Ada  ", "Ada"},
        {"<b>Ada</b>", "Ada"},
        {"  <color=#FF0000>Red</color> Queen ", "Red Queen"},
        {"a<b", "a<b"},                      // brackets that are not markup stay
        {"x > y", "x > y"},
        {"I <3 cats", "I <3 cats"},
        {"<i>Ada</i>", "<i>Ada</i>"},        // not a tag the labels read
        {"<size=200>HUGE", "HUGE"},
        {"Tab\there", "Tab here"},
        {"Line\nbreak\x7f", "Line break"},
        {"Line1\r\nLine2\nLine3", "Line1 Line2 Line"},
        {"\xe2\x80\xae" "evil", "evil"},          // a bidi override would turn the label round
        {"ABCDEFGHIJKLMNO\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa", "ABCDEFGHIJKLMNO\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa"},  // a flag is one
        {"ABCDEFGHIJKLMNOP\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa", "ABCDEFGHIJKLMNOP"},  // never half a flag
        {"Jose\xcc\x81 Jose\xcc\x81 Jose\xcc\x81 ab", "Jose\xcc\x81 Jose\xcc\x81 Jose\xcc\x81 a"},  // e + accent is one
        {"C1\xc2\x9bmark", "C1mark"},         // U+009B is a control character too
        {"Zoë Åsa Ünal Ñoño", "Zoë Åsa Ünal Ñoñ"},  // 16 characters, not bytes
        {"Sixteen chars ok", "Sixteen chars ok"},
        {"ЯнаЯнаЯнаЯнаЯнаЯна", "ЯнаЯнаЯнаЯнаЯнаЯ"},
        {"", std::nullopt},
        {"    ", std::nullopt},
        {"<sprite=0>", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CleanPlayerName(c.typed), c.want) << c.typed;
}

}  // namespace
}  // namespace spider
