#pragma once
// A saved one-suit Spider game one move from its win, and the drag that makes the move.
#include <cstdio>
#include <string>

#include "foundation/SaveFile.h"
#include "platform/files.h"
#include "support/app_runner.h"

namespace spider::testing {

inline bool WriteRecord(const AppRunner& app, const PlayerSaveData& d) {
    std::string error;
    return Files::WriteAtomic((app.DataDir() / "ss.dat").string(), EncodePlayerSaveData(d), error);
}

// One-suit Spider, deck in identity order: sets of thirteen ids, ace first. Seven sets lie
// on the completed pile, the eighth (ids 91..103) has its king down to two on column 0 and
// its ace alone on column 1; the stock is dealt out.
inline PlayerSaveData LastMoveRecord(PlayerSaveData d) {
    d.anyOngoingGame = true;
    d.savedGameMode = 0;
    d.savedGameType = 0;
    d.SavedDeck.resize(104);
    for (int k = 0; k < 104; ++k) d.SavedDeck[static_cast<size_t>(k)] = k;
    d.InPileIndex = 104;
    d.CompletedSetCount = 7;
    for (int i = 0; i < 91; ++i) d.SavedCompletedSet[static_cast<size_t>(i)] = i;
    d.ColumnsCardCount.assign(10, 0);
    d.ColumnsClosedCardCount.assign(10, 0);
    for (int i = 0; i < 12; ++i) d.CardsInColumns.at(0, i) = 103 - i;
    d.ColumnsCardCount[0] = 12;
    d.CardsInColumns.at(1, 0) = 91;
    d.ColumnsCardCount[1] = 1;
    d.savedMoveList.clear();
    d.savedGameScore = 500;
    d.savedGameMoves = 100;
    d.savedGameTime = 200;
    return d;
}

// The script line that drags the ace onto the two of the prepared game; empty when the
// cards are not on screen. Looks with a run that is killed, so the record stays as written.
inline std::string WinningDrag(const AppRunner& app) {
    auto look = app.Run("wait 1.5\ndump " + app.Path("t.json").string() + "\nkill\n");
    if (look.exitCode != 0) return "";
    auto dump = app.ReadJson("t.json");
    if (dump.is_discarded() || dump["scene"] != 2) return "";
    double ax = 0, ay = 0, tx = 0, ty = 0;
    bool ace = false, two = false;
    for (auto& o : dump["objects"]) {
        if (!o["active"].get<bool>() || o["rect"].is_null()) continue;
        const std::string path = o["path"].get<std::string>();
        auto r = o["rect"];
        if (path.rfind("ColumnContainer/Column1/", 0) == 0 && o["name"] == "Spades(1)") {
            ax = r[0].get<double>() + r[2].get<double>() / 2, ay = r[1].get<double>() + 20, ace = true;
        }
        if (path.rfind("ColumnContainer/Column0/", 0) == 0 && o["name"] == "Spades(2)") {
            tx = r[0].get<double>() + r[2].get<double>() / 2, ty = r[1].get<double>() + r[3].get<double>() / 2, two = true;
        }
    }
    if (!ace || !two) return "";
    char drag[128];
    std::snprintf(drag, sizeof drag, "drag %.0f %.0f %.0f %.0f\n", ax, ay, tx, ty);
    return drag;
}

}  // namespace spider::testing
