#pragma once
// A saved one-suit Spider game one move from its win, and the drag that makes the move.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <utility>

#include "app/prepared_game.h"
#include "support/app_runner.h"

namespace spider::testing {

// One-suit Spider, deck in identity order: seven sets lie on the completed pile, the eighth
// (ids 91..103) has its king down to two on column 0 and its ace alone on column 1; the
// stock is dealt out.
inline PlayerSaveData LastMoveRecord(PlayerSaveData fresh) {
    PlayerSaveData d = IdentityDeckGame(std::move(fresh), 7, 104);
    PutColumn(d, 0, Descending(103, 92));
    PutColumn(d, 1, {91});
    d.savedGameScore = 500;
    d.savedGameMoves = 100;
    d.savedGameTime = 200;
    return d;
}

// The script line that drags the ace onto the two of the prepared game; empty when the
// cards are not on screen. Looks with a run that is killed, so the record stays as written.
inline std::string WinningDrag(const AppRunner& app, const std::string& extraArgs = "") {
    auto look = app.Run("wait 1.5\ndump " + app.Path("t.json").string() + "\nkill\n", extraArgs);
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

struct Won {
    int exitCode = -1;
    std::string output;
    PlayerSaveData before;
};

// Plays the prepared last move of a record with a privacy decision (changed by `edit`), then
// `after` (dumps and taps), with `services` as services.json; the ad log starts with this run.
inline Won PlayPreparedWin(const AppRunner& app, const std::string& services, const std::string& after,
                           const std::function<void(PlayerSaveData&)>& edit = {}) {
    Won w;
    if (app.Run("wait 1.2\npause\nquit\n").exitCode != 0) return w;
    auto fresh = LoadRecord(app);
    if (!fresh) return w;
    w.before = LastMoveRecord(*fresh);
    w.before.PrivacyPolicyDecided = true;
    if (edit) edit(w.before);
    if (!WriteRecord(app, w.before)) return w;
    std::ofstream(app.DataDir() / "services.json") << services;
    const std::string drag = WinningDrag(app);
    if (drag.empty()) return w;
    std::filesystem::remove(app.DataDir() / "logs" / "ads.jsonl");
    auto run = app.Run("wait 1.5\ntap-object SavedGameContinue\n" + drag + after);
    w.exitCode = run.exitCode;
    w.output = run.output;
    return w;
}

}  // namespace spider::testing
