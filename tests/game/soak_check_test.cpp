// The checks of the unattended run: each fault planted in a sound table, or in the record
// written from it, is named; the sound ones pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/PlayerSaveData.h"
#include "game/SoakCheck.h"
#include "game/TableRecord.h"

namespace spider::testing {
namespace {

// One-suit Spiderette: the first set (ids 0 to 12, ace to king) completed, fifteen cards on
// the seven columns with the top of each face up, and the 24 cards of four deals in the stock.
rules::Table SoundTable() {
    // The three parts use each of the 52 ids once: 0 to 12 in the set, 13 to 27 on the columns (3
    // + 6 * 2 = 15 cards) and 28 to 51 in the stock. Planted faults rely on this layout, so a
    // change here moves the ids they touch.
    rules::Table t;
    t.mode = GameMode::Spiderette;
    t.columns.resize(7);
    // The value comes from the id, so id 12 is a king, id 13 an ace again and id 22 a ten.
    auto card = [](int32_t id, bool up) { return rules::CardValue{CardType::Spades, id % 13 + 1, up, id}; };
    rules::Pile set;
    // Ids are added from high to low because a completed set is held king first.
    for (int32_t id = 12; id >= 0; --id) set.push_back(card(id, true));
    t.completed.push_back(set);
    int32_t id = 13;
    for (size_t c = 0; c < t.columns.size(); ++c)
        for (size_t k = 0; k < (c == 0 ? 3u : 2u); ++k) t.columns[c].push_back(card(id++, k + 1 == (c == 0 ? 3u : 2u)));
    // The id counter stands at 28 here, the first stock card and the position before any deal.
    t.split = id;
    while (id < 52) t.stock.push_back(card(id++, false));
    // The 24 stock cards make three full rows of seven and a last one of three.
    t.dealsLeft = 4;
    return t;
}

// Looks for part of a message in any of the faults. One planted change may break several rules, so
// further faults beside the expected one are accepted.
bool Names(const std::vector<std::string>& faults, const std::string& part) {
    for (const std::string& f : faults)
        if (f.find(part) != std::string::npos) return true;
    return false;
}

std::string Lines(const std::vector<std::string>& faults) {
    std::string s;
    for (const std::string& f : faults) s += f + "\n";
    return s;
}

TEST(SoakCheck, ASoundTableHoldsAndEachPlantedFaultIsNamed) {
    ASSERT_TRUE(soak::CheckTable(SoundTable(), 1).empty()) << Lines(soak::CheckTable(SoundTable(), 1));
    struct Case {
        const char* fault;
        std::function<void(rules::Table&)> plant;
        int32_t suits;
        const char* named;
    };
    // Each change aims at one rule. Copying the id of column 2's first card to column 1 puts card
    // 18 on the table twice and leaves 16 out. With one deal done and three left the sum is still
    // 4, but three deals need 7 + 7 + 3 = 17 cards and the stock holds 24. The last case plants
    // nothing and asks for two suits instead.
    const Case cases[] = {
        {"a card twice", [](rules::Table& t) { t.columns[1][0].id = t.columns[2][0].id; }, 1, "on the table 2 times"},
        {"a card lost", [](rules::Table& t) { t.stock.pop_back(); }, 1, "on the table 0 times"},
        {"a top card face down", [](rules::Table& t) { t.columns[3].back().faceUp = false; }, 1, "top card"},
        {"face down over face up",
         [](rules::Table& t) {
             // Column 0 ends as face up, face down, face up. Its top card stays open, so the order
             // of the faces is what is wrong and not the top card.
             t.columns[0][1].faceUp = true;
             t.columns[0][0].faceUp = true;
             t.columns[0][1].faceUp = false;
         },
         1, "face down over a face-up card"},
        {"a stock card face up", [](rules::Table& t) { t.stock[5].faceUp = true; }, 1, "stock card"},
        {"a deal counted without its cards",
         [](rules::Table& t) {
             t.dealsDone = 1;
             t.dealsLeft = 3;
         },
         1, "for 3 deals"},
        {"deals that do not add up", [](rules::Table& t) { t.dealsDone = 1; }, 1, "do not make 4"},
        {"a set out of order", [](rules::Table& t) { std::swap(t.completed[0][3], t.completed[0][4]); }, 1, "king to ace"},
        {"a set of two suits", [](rules::Table& t) { t.completed[0][0].suit = CardType::Hearts; }, 1, "king to ace"},
        {"a value changed", [](rules::Table& t) { t.columns[4][0].value = 13; }, 1, "equally often"},
        {"the wrong suit count", [](rules::Table&) {}, 2, "1 suits on the table, not 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A fresh table for each case keeps the faults from adding up.
        rules::Table t = SoundTable();
        c.plant(t);
        const std::vector<std::string> faults = soak::CheckTable(t, c.suits);
        EXPECT_TRUE(Names(faults, c.named)) << Lines(faults);
    }
}

// The record as the game writes it for the table.
PlayerSaveData RecordOf(const rules::Table& t, int32_t moves, int32_t score, const std::vector<Move>& undo) {
    // Columns, stock position and sets are taken from the table, while moves, score and undo
    // records are handed in, as the table does not hold them. The deck is written by id for one
    // suit.
    PlayerSaveData d;
    d.anyOngoingGame = true;
    d.savedGameMode = 1;
    for (size_t c = 0; c < t.columns.size(); ++c) WriteColumn(t.columns[c], static_cast<int32_t>(c), d);
    d.InPileIndex = StockPosition(t);
    d.CompletedSetCount = static_cast<int32_t>(t.completed.size());
    WriteCompletedSets(t, d);
    d.SavedDeck.resize(52);
    // The saved deck counts values from 0, one less than on the table: card 20 is stored as 7 and
    // has the value 8.
    for (int32_t id = 0; id < 52; ++id) d.SavedDeck[static_cast<size_t>(id)] = id % 13;
    d.savedGameMoves = moves;
    d.savedGameScore = score;
    d.savedMoveList = undo;
    return d;
}

TEST(SoakCheck, TheRecordOfTheTableMatchesAndEachDifferenceIsNamed) {
    const rules::Table table = SoundTable();
    const std::vector<Move> undo{Move{MoveType::Distribution, 0, 0, nullptr, false},
                                 Move{MoveType::Card, 2, 5, std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{17}), true}};
    // The counters keep a pointer to the undo list, so `undo` has to live as long as they are
    // used.
    const soak::Counters counters{12, 1088, &undo};
    ASSERT_TRUE(soak::CompareRecord(RecordOf(table, 12, 1088, undo), table, counters).empty())
        << Lines(soak::CompareRecord(RecordOf(table, 12, 1088, undo), table, counters));
    struct Case {
        const char* fault;
        std::function<void(PlayerSaveData&)> plant;
        const char* named;
    };
    // The planted values differ from what the table gives: column 2 starts with card 18, not 40,
    // column 3 has one face-down card, not none, and the stock is at 28, not 35. Column 8 does not
    // exist in Spiderette, yet the record has room for it, so its count must stay empty. The last
    // case installs a new card list instead of editing the old one, which could be shared with
    // `undo` and would then change on both sides.
    const Case cases[] = {
        {"no game in progress", [](PlayerSaveData& d) { d.anyOngoingGame = false; }, "no game in progress"},
        {"the other mode", [](PlayerSaveData& d) { d.savedGameMode = 0; }, "mode"},
        {"a column's cards", [](PlayerSaveData& d) { d.CardsInColumns.at(2, 0) = 40; }, "column 2"},
        {"a column's faces", [](PlayerSaveData& d) { d.ColumnsClosedCardCount[3] = 0; }, "face-down cards of column 3"},
        {"an unreadable column", [](PlayerSaveData& d) { d.ColumnsCardCount[1] = -1; }, "cannot be read"},
        {"an unused column", [](PlayerSaveData& d) { d.ColumnsCardCount[8] = 2; }, "unused column 8"},
        {"the stock position", [](PlayerSaveData& d) { d.InPileIndex += 7; }, "stock position"},
        {"the set count", [](PlayerSaveData& d) { d.CompletedSetCount = 0; }, "completed sets"},
        {"a set's cards", [](PlayerSaveData& d) { std::swap(d.SavedCompletedSet[0], d.SavedCompletedSet[1]); }, "completed sets"},
        {"the deck", [](PlayerSaveData& d) { d.SavedDeck[20] = 3; }, "card 20 is a"},
        {"the moves", [](PlayerSaveData& d) { d.savedGameMoves = 11; }, "moves"},
        {"the score", [](PlayerSaveData& d) { d.savedGameScore = 1089; }, "score"},
        {"an undo record", [](PlayerSaveData& d) { d.savedMoveList.pop_back(); }, "undo records"},
        {"an undo record's cards",
         [](PlayerSaveData& d) { d.savedMoveList.back()._cardGroup = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{18}); },
         "undo records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        PlayerSaveData d = RecordOf(table, 12, 1088, undo);
        c.plant(d);
        // Table and counters stay as they were; the record alone carries the fault.
        const std::vector<std::string> faults = soak::CompareRecord(d, table, counters);
        EXPECT_TRUE(Names(faults, c.named)) << Lines(faults);
    }
}

}  // namespace
}  // namespace spider::testing
