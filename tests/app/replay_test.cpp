// One scripted play through the real executable that touches every kind of change of the
// saved game: a drag that completes a set, a deal, the undo of a deal, taps that move runs
// and the undo of a move. The record it leaves is checked here; with SPIDER_APP_BINARY and
// SPIDER_REPLAY_OUT set, the same play runs on another build and its ss.dat is kept, so two
// builds can be compared byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/SaveFile.h"
#include "platform/files.h"
#include "app/prepared_game.h"
#include "support/app_runner.h"

namespace spider {
namespace {

using testing::AppRunner;
using testing::LoadRecord;

// Six sets lie on the completed pile; the seventh has its king down to two on column 0 and
// its ace on column 1; 3, 2 and ace of the eighth lie on columns 2 to 4; one row (4 to king)
// is left to deal.
PlayerSaveData PreparedRecord(const PlayerSaveData& fresh) {
    PlayerSaveData d = testing::IdentityDeckGame(fresh, 6, 94);
    testing::PutColumn(d, 0, testing::Descending(90, 79));
    const int singles[][2] = {{1, 78}, {2, 93}, {3, 92}, {4, 91}};
    for (auto [column, id] : singles) testing::PutColumn(d, column, {id});
    d.savedGameScore = 500;
    d.savedGameMoves = 40;
    d.savedGameTime = 300;
    return d;
}

// The centre of the first active object on screen whose path starts with `path` and whose
// name is `name` (any name when empty); empty when there is none.
std::string Centre(const nlohmann::json& dump, const std::string& path, const std::string& name) {
    for (const auto& o : dump["objects"]) {
        if (!o["active"].get<bool>() || !o["rect"].is_array()) continue;
        if (o["path"].get<std::string>().rfind(path, 0) != 0 || (!name.empty() && o["name"] != name)) continue;
        const auto& r = o["rect"];
        char at[64];
        std::snprintf(at, sizeof at, "%.0f %.0f", r[0].get<double>() + r[2].get<double>() / 2,
                      r[1].get<double>() + r[3].get<double>() / 2);
        return at;
    }
    return {};
}

TEST(AppReplay, APlayOfEveryKindOfChangeLeavesTheRecordItMade) {
    AppRunner app;
    ASSERT_EQ(app.Run("wait 1.2\npause\nquit\n").exitCode, 0);
    auto fresh = LoadRecord(app);
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(testing::WriteRecord(app, PreparedRecord(*fresh)));

    auto look = app.Run("wait 1.5\ndump " + app.Path("t.json").string() + "\nkill\n");
    ASSERT_EQ(look.exitCode, 0) << look.output;
    const auto dump = app.ReadJson("t.json");
    ASSERT_EQ(dump["scene"], 2) << look.output;
    const std::string ace = Centre(dump, "ColumnContainer/Column1/", "Spades(1)");
    const std::string two = Centre(dump, "ColumnContainer/Column0/", "Spades(2)");
    const std::string stock = Centre(dump, "Corner/CornerCard/Back", "");
    ASSERT_FALSE(ace.empty() || two.empty() || stock.empty()) << "the prepared cards are not on screen";

    const std::string play = "wait 1.5\ntap-object SavedGameContinue\n"
                             "drag " + ace + " " + two + "\nwait 3\n"   // completes the seventh set
                             "tap " + stock + "\nwait 1.5\n"              // deals 4 to king
                             "tap-object UndoButton\nwait 1.5\n"          // takes the row back
                             "tap " + stock + "\nwait 1.5\n"              // deals it again
                             "tap-object Spades(4)\nwait 1\n"             // 4 onto the 5
                             "tap-object Spades(12)\nwait 1\n"            // queen onto the king
                             "tap-object Spades(11)\nwait 1\n"            // jack onto the queen
                             "tap-object UndoButton\nwait 1\n"            // jack back
                             "pause\nquit\n";
    auto run = app.Run(play);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    if (const char* out = std::getenv("SPIDER_REPLAY_OUT"); out && *out)
        std::filesystem::copy_file(app.DataDir() / "ss.dat", out, std::filesystem::copy_options::overwrite_existing);

    auto d = LoadRecord(app);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->anyOngoingGame);
    EXPECT_EQ(d->CompletedSetCount, 7);
    EXPECT_EQ(d->InPileIndex, 104);
    // Bottom first, per column: the row dealt onto the three cards left, then the three moves
    // and the undo of the last.
    const std::vector<std::vector<int32_t>> columns = {{}, {95, 94}, {93, 96}, {92, 97}, {91, 98}, {99}, {100}, {101}, {}, {103, 102}};
    for (size_t c = 0; c < columns.size(); ++c) {
        ASSERT_EQ(d->ColumnsCardCount[c], static_cast<int32_t>(columns[c].size())) << "column " << c;
        EXPECT_EQ(d->ColumnsClosedCardCount[c], 0) << "column " << c;
        for (size_t k = 0; k < columns[c].size(); ++k)
            EXPECT_EQ(d->CardsInColumns.at(static_cast<int32_t>(c), static_cast<int32_t>(k)), columns[c][k]) << "column " << c;
    }
    // The set's move and the set, the deal (its undo took back the first), two moves.
    ASSERT_EQ(d->savedMoveList.size(), 5u);
    const MoveType kinds[] = {MoveType::Card, MoveType::CompletedSet, MoveType::Distribution, MoveType::Card, MoveType::Card};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(d->savedMoveList[i]._moveType, kinds[i]) << "record " << i;
    // The drag, the undo of the deal, three taps and one undo.
    EXPECT_EQ(d->savedGameMoves, 46);
}

}  // namespace
}  // namespace spider
