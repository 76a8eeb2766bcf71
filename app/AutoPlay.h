#pragma once
// The developer run `--autoplay N`: the auto-player plays N deals in turn through the real
// game scene, while the run mixes in what players do (pause and resume, undo, a power-up,
// a restart, the app killed and the saved game continued) and checks the table, the record
// and the screen after every action. One line per game, then a summary.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "foundation/GameType.h"
#include "foundation/Move.h"
#include "game/rules/Table.h"
#include "platform/object.h"

namespace spider {

class MainGameController;
struct PlayerSaveData;

struct AutoPlayOptions {
    int64_t games = 0;
    GameMode mode = GameMode::Spider;
    int32_t suits = 1;
};

// Takes `--autoplay N`, `--mode spider|spiderette` and `--suits 1-4` out of the arguments
// (the program name first). Nothing when there is no `--autoplay`; false with a message on
// a bad value, or on a mode or suit count without it.
bool TakeAutoPlayArguments(std::vector<std::string>& args, std::optional<AutoPlayOptions>& out, std::string& error);
std::string AutoPlayUsage();

class AutoPlayRun {
public:
    AutoPlayRun(AutoPlayOptions options, uint64_t seed);

    // Once after every frame: an exit code when the run is over.
    std::optional<int> AfterFrame();

private:
    enum class Action { None, Move, Deal, Undo, PowerUp, Pause, Continued, Dealt };
    struct Expected {
        int32_t moves = 0;
        int32_t score = 0;
    };

    std::optional<int> Step();
    void SetUpRecord();
    void EnterScene(MainGameController& game);
    bool Settled(const MainGameController& game) const;
    // The checks after an action; false when something broke.
    bool CheckAfter(MainGameController& game);
    void Report(const std::vector<std::string>& faults, const char* check);
    void Act(MainGameController& game);
    void Undo(MainGameController& game);
    void UsePowerUp(MainGameController& game);
    void FinishPowerUp(MainGameController& game);
    void PauseAndResume(MainGameController& game);
    void KillAndContinue();
    std::optional<int> EndGame(const std::string& result, MainGameController& game);
    bool Chance(int oneIn);
    int32_t ModelMoves(const MainGameController& game) const;
    int32_t ModelScore() const;
    // The record on disk, when it changed since it was last read; compared with the table.
    bool CheckDiskRecord(const rules::Table& table, bool force);
    std::string Where() const;

    AutoPlayOptions options_;
    uint64_t seed_;
    std::mt19937_64 random_;
    int64_t game_ = 1;
    int64_t won_ = 0, stuck_ = 0, breaks_ = 0;
    int64_t frames_ = 0, totalFrames_ = 0;
    int64_t decisions_ = 0;
    double gameStart_ = 0, runStart_ = 0;
    // Time spent inside the frames themselves (update, no drawing headless), not in the run's
    // own actions and checks between them.
    double frameSeconds_ = 0, lastHookEnd_ = 0;
    size_t residentAfter10_ = 0;
    bool folderChecked_ = false;  // the data folder was looked at for a game in progress
    bool menuLeft_ = false;
    bool leaving_ = false;      // a scene load was asked; waiting for the next scene
    bool brokeThisGame_ = false;
    int64_t wonAtFrame_ = -1;
    Ref<MainGameController> scene_;
    bool diskHoldsScene_ = false;  // the record on disk holds this scene's game
    bool continuing_ = false;       // the next scene continues the game read back from disk
    std::optional<std::string> lastAction_;
    Action pending_ = Action::None;
    Expected expected_;
    size_t setsBefore_ = 0;
    int32_t undoSets_ = 0;
    std::string diskStamp_;
    // The deck a restart is to deal again.
    std::optional<std::vector<int32_t>> restartDeck_;
    // How often each kind of action was taken in the whole run.
    struct Tally {
        int64_t moves = 0, deals = 0, undos = 0, pauses = 0, powerUps = 0, restarts = 0, kills = 0;
    } tally_;
};

}  // namespace spider
