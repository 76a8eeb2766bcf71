/*
 * Drives the app from a hook that runs after each frame: once the scene has settled, a step checks
 * the outcome of the last action and then takes at most one new one. pending_ carries an action
 * from the frame that took it to the settled frame that checks it, while expected_ holds the move
 * count and score worked out here, apart from the game's own counters. leaving_ holds back new
 * actions from the moment a scene is asked for until EnterScene meets it. The run's own random
 * choices draw on one seeded generator. EndGame books the result, then starts the next deal or
 * returns the exit code.
 */
#include "app/AutoPlay.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "foundation/Constants.h"
#include "foundation/SaveFile.h"
#include "foundation/SessionDataContainer.h"
#include "foundation/UltimateScript.h"
#include "game/BotController.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/GameDynamics.h"
#include "game/InGameCanvas.h"
#include "game/InputController.h"
#include "game/MainGameController.h"
#include "game/PowerUps.h"
#include "game/ReferencesGame.h"
#include "game/SceneCheck.h"
#include "game/SoakCheck.h"
#include "game/UIElementController.h"
#include "game/UndoController.h"
#include "platform/background_writer.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/memory.h"

namespace spider {
namespace {

// How often, in decisions of the auto-player, the run does what players do besides moving.
constexpr int kPauseOneIn = 120;
// Step rolls these chances one after another, so each applies only where the earlier rolls failed:
// an undo comes on 1 in 40 of the settled frames that drew no pause.
constexpr int kUndoOneIn = 40;
constexpr int kPowerUpOneIn = 400;
constexpr int kRestartOneIn = 5000;
constexpr int kKillOneIn = 300;
// A game that has not ended after this many decisions is given up: the memory of tried
// moves bounds each table, but not how many tables one deal can pass through.
constexpr int64_t kMaxDecisions = 6000;
// How long a won game waits for its win panel (the interstitial comes first), in frames.
constexpr int64_t kWinPanelFrames = 900;
// EnterScene expects this score on a fresh deal, so it has to agree with what the game itself
// starts from.
constexpr int32_t kStartScore = 1000;

// Seconds on the steady clock, which does not jump when the system time is changed; only the
// difference between two calls has a meaning.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Accepts digits alone, so a sign, a space or an empty text is refused, and the limit of 12
// characters keeps strtoll from overflowing. out is written even when the number is out of range:
// "5" for 1 to 4 stores 5 and answers false, so callers may use it only after true.
bool ParseCount(const std::string& text, int64_t low, int64_t high, int64_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 12) return false;
    out = std::strtoll(text.c_str(), nullptr, 10);
    return out >= low && out <= high;
}

// The score stops at zero after every single change, so changes must be applied one by one and in
// the game's order: from 3, a change of -5 and then +10 gives 10, while their sum would give 8.
int32_t Clamped(int32_t score, int32_t change) { return std::max(0, score + change); }

ReferencesGame& Refs() { return *ReferencesGame::Inst(); }

PlayerSaveData& Record() { return UltimateScript::Inst()->PlayerData(); }

}  // namespace

// Moves the run's options out of args and leaves the rest in order: "spider --autoplay 5 --seed 7"
// becomes "spider --seed 7" with games set to 5. args and out are changed only at the end, so
// after a failure both are as they were. When an option is repeated, the last value counts.
bool TakeAutoPlayArguments(std::vector<std::string>& args, std::optional<AutoPlayOptions>& out, std::string& error) {
    AutoPlayOptions o;
    bool any = false, modeOrSuits = false, script = false;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool ours = arg == "--autoplay" || arg == "--mode" || arg == "--suits";
        if (!ours) {
            script = script || arg == "--script";
            rest.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // The next argument is taken as the value whatever it looks like, so "--autoplay --mode"
        // fails as a bad number.
        const std::string& v = args[++i];
        int64_t n = 0;
        if (arg == "--autoplay") {
            if (!ParseCount(v, 1, 10000000, n)) {
                error = "--autoplay takes a number of games from 1 to 10000000, not \"" + v + "\"";
                return false;
            }
            o.games = n;
            any = true;
        } else if (arg == "--mode") {
            if (v != "spider" && v != "spiderette") {
                error = "--mode takes spider or spiderette, not \"" + v + "\"";
                return false;
            }
            o.mode = v == "spider" ? GameMode::Spider : GameMode::Spiderette;
            modeOrSuits = true;
        } else {
            if (!ParseCount(v, 1, 4, n)) {
                error = "--suits takes 1 to 4, not \"" + v + "\"";
                return false;
            }
            o.suits = static_cast<int32_t>(n);
            modeOrSuits = true;
        }
    }
    // Tested after the loop because the options may come in any order: --suits may stand before
    // the --autoplay it belongs to.
    if (modeOrSuits && !any) {
        error = "--mode and --suits go with --autoplay";
        return false;
    }
    if (any && script) {
        error = "--autoplay plays by itself and takes no --script";
        return false;
    }
    args = std::move(rest);
    if (any) out = o;
    return true;
}

std::string AutoPlayUsage() {
    return "       spider [--headless] --autoplay N [--seed S] [--mode spider|spiderette] [--suits 1-4] [--data-dir DIR]\n";
}

AutoPlayRun::AutoPlayRun(AutoPlayOptions options, uint64_t seed)
    : options_(options), seed_(seed), random_(seed ^ 0x9E3779B97F4A7C15ull) {
    BotController::SetBotActive(true);
    // The first game's time therefore includes the splash and the menu; later games are timed from
    // the end of the one before.
    runStart_ = gameStart_ = Now();
}

std::string AutoPlayRun::Where() const {
    return "seed " + std::to_string(seed_) + ", mode " + (options_.mode == GameMode::Spider ? "spider" : "spiderette") +
           ", suits " + std::to_string(options_.suits) + ", game " + std::to_string(game_);
}

// Both ends of the range count, so Chance(40) is true for one value in 40 and Chance(1) is always
// true. oneIn must be at least 1, or the distribution has no valid range.
bool AutoPlayRun::Chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random_) == 1; }

// Puts the chosen mode and suit count into the player record before the game scene is loaded. The
// record counts game types from zero, so --suits 4 is stored as 3.
void AutoPlayRun::SetUpRecord() {
    PlayerSaveData& d = Record();
    d.savedGameMode = options_.mode == GameMode::Spiderette ? 1 : 0;
    d.savedGameType = options_.suits - 1;
    // The consent panel would cover the table of a person watching.
    d.PrivacyPolicyDecided = true;
    if (auto* session = SessionDataContainer::Inst()) session->CurrentGameType = static_cast<GameType>(d.savedGameType);
}

// Only the gap between the end of one call and the start of the next is added to frameSeconds_: a
// call ending at 10.000 and the next starting at 10.004 add 0.004. The first call has no earlier
// end and adds nothing.
std::optional<int> AutoPlayRun::AfterFrame() {
    const double start = Now();
    if (lastHookEnd_ > 0) frameSeconds_ += start - lastHookEnd_;
    std::optional<int> code = Step();
    lastHookEnd_ = Now();
    return code;
}

// Gives no value while the run goes on and an exit code to end it. The tests stand in order of
// precedence: scene changes, a won game, an unsettled table, the check of the last action, an open
// power-up, the random extras, and last the bot's move.
std::optional<int> AutoPlayRun::Step() {
    ++frames_;
    ++totalFrames_;
    // The run deals its own mode and suit count, and a game in progress would be played over
    // as if freshly dealt: a folder holding one is left as it is, before the game opens it.
    if (!folderChecked_ && UltimateScript::Inst()) {
        folderChecked_ = true;
        if (Record().anyOngoingGame) {
            std::fprintf(stderr,
                         "spider: the data folder holds a game in progress; --autoplay plays its own deals and "
                         "leaves it alone: give it a folder without one, or no --data-dir\n");
            return 2;
        }
    }
    Scene* scene = Engine::Get().ActiveScene();
    const int index = scene ? scene->buildIndex() : -1;
    if (index == Constants::MENU_SCENE_INDEX) {
        if (leaving_) return std::nullopt;
        // The menu opens after the splash; any later visit means a game could not go on.
        if (menuLeft_) Report({"the menu opened instead of a game"}, "scene");
        SetUpRecord();
        menuLeft_ = true;
        leaving_ = true;
        SceneManager::LoadScene(Constants::GAME_SCENE_INDEX);
        return std::nullopt;
    }
    if (index != Constants::GAME_SCENE_INDEX || !ReferencesGame::Inst()) return std::nullopt;
    MainGameController* game = Refs().MainGameCont.get();
    if (!game) return std::nullopt;
    // A different controller object is the sign that a new scene has opened, whether from a new
    // deal, a restart or a continued game. Play starts on a later frame.
    if (scene_.get() != game) {
        leaving_ = false;
        EnterScene(*game);
        return std::nullopt;
    }
    if (leaving_) return std::nullopt;
    // Asked before Settled, so a won game is not held up by a table that still moves. The wait
    // counts from the first frame that saw the win: with wonAtFrame_ at 5000, the game ends as
    // soon as the panel shows, or at frame 5900 without it.
    if (game->HasWon()) {
        if (wonAtFrame_ < 0) wonAtFrame_ = frames_;
        InGameCanvas* canvas = Refs().inGameCanvas.get();
        const bool panel = canvas && canvas->_winPanel && canvas->_winPanel->activeInHierarchy();
        if (!panel && frames_ - wonAtFrame_ < kWinPanelFrames) return std::nullopt;
        return EndGame(panel ? "won" : "won (no win panel)", *game);
    }
    if (!Settled(*game)) return std::nullopt;
    // CheckAfter reads pending_, so it is cleared only afterwards. A break ends the game at once,
    // since later comparisons would start from a state already known to differ.
    if (pending_ != Action::None) {
        const bool ok = CheckAfter(*game);
        pending_ = Action::None;
        if (!ok) return EndGame("stuck (invariant break)", *game);
    }
    // Only moves and deals by the bot raise decisions_. A restart or a kill does not set it back,
    // so the limit covers all that happens under one game number.
    if (decisions_ >= kMaxDecisions) return EndGame("stuck (no end after " + std::to_string(kMaxDecisions) + " moves)", *game);

    // An open-column power-up waits for its column.
    if (Refs().PreviewCont && Refs().PreviewCont->IsPreviewOpen) {
        FinishPowerUp(*game);
        return std::nullopt;
    }
    if (Chance(kPauseOneIn)) {
        PauseAndResume(*game);
        return std::nullopt;
    }
    if (Chance(kUndoOneIn)) {
        Undo(*game);
        return std::nullopt;
    }
    if (Chance(kPowerUpOneIn)) {
        UsePowerUp(*game);
        return std::nullopt;
    }
    if (Chance(kRestartOneIn) && Refs().inGameCanvas) {
        lastAction_ = "restart";
        ++tally_.restarts;
        // The deck is copied before the restart, and CheckAfter compares it with the deck of the
        // scene that follows.
        restartDeck_ = Record().SavedDeck;
        leaving_ = true;
        Refs().inGameCanvas->RestartButton();
        return std::nullopt;
    }
    // Until the record on disk is known to hold this scene's game, loading it could continue a
    // different one. The roll is not even made before then.
    if (diskHoldsScene_ && Chance(kKillOneIn)) {
        KillAndContinue();
        return std::nullopt;
    }
    BotController* bot = Refs().BotCont.get();
    if (!bot) return std::nullopt;
    // Read before the bot acts, because its move may complete a set; CheckAfter scores the
    // difference.
    setsBefore_ = game->InProgress().table.completed.size();
    using D = BotController::Decision;
    const D decision = bot->BotMoves();
    switch (decision) {
        case D::EmptyColumnMove:
        case D::HintMove:
            ++decisions_;
            lastAction_ = "a move";
            ++tally_.moves;
            expected_.moves += 1;
            expected_.score = Clamped(expected_.score, GameDynamics::perMoveScore);
            pending_ = Action::Move;
            break;
        // Unlike a move, a deal leaves the expected move count and score as they are, apart from
        // any set it completes.
        case D::Deal:
            ++decisions_;
            lastAction_ = "a deal";
            ++tally_.deals;
            pending_ = Action::Deal;
            break;
        case D::Finished:
        case D::DealRefused: return EndGame(std::string("stuck (") + BotController::Why(decision) + ")", *game);
        // Nothing was done, so nothing is counted or left to check, and the bot is asked again on
        // a later frame.
        case D::Waiting: break;
    }
    return std::nullopt;
}

// Prepares the expectations for a scene seen for the first time. After a kill, expected_ already
// holds the counts from the loaded record and must be kept; otherwise it starts afresh.
void AutoPlayRun::EnterScene(MainGameController& game) {
    scene_ = &game;
    // The game's own check of the scene (test builds) reports here, as a break of the run.
    game.onSceneMismatch = [this](const std::string& why) { Report({why}, "scene, the game's own check"); };
    brokeThisGame_ = false;
    if (continuing_) {
        continuing_ = false;
        diskHoldsScene_ = true;
        // The continue panel's button, as a player presses it.
        if (InGameCanvas* canvas = Refs().inGameCanvas.get()) {
            canvas->SavedGameContinue();
            if (GameObject* panel = canvas->_savedGamePanel.get()) panel->SetActive(false);
        }
        pending_ = Action::Continued;
        return;
    }
    // The file may still hold the game before this one, so kills wait until CheckDiskRecord has
    // matched it with this table.
    diskHoldsScene_ = false;
    expected_ = {0, kStartScore};
    pending_ = Action::Dealt;
}

// True when input is accepted, the table is at rest and no card is moving. Checking or acting
// earlier would meet a half-finished change.
bool AutoPlayRun::Settled(const MainGameController& game) const {
    const InputController* input = Refs().InputCont.get();
    return input && input->canGetInput && TableAtRest(game) && !soak::AnyCardMoving(game);
}

// Does nothing for an empty list, so check results can be passed straight in. breaks_ grows by one
// for each failed check, not for each fault: three faults from one check print three lines and
// count once.
void AutoPlayRun::Report(const std::vector<std::string>& faults, const char* check) {
    if (faults.empty()) return;
    ++breaks_;
    brokeThisGame_ = true;
    for (const std::string& f : faults)
        std::fprintf(stderr, "invariant break (%s; after %s; %s): %s\n", Where().c_str(),
                     lastAction_ ? lastAction_->c_str() : "the start", check, f.c_str());
}

int32_t AutoPlayRun::ModelMoves(const MainGameController& game) const { return game.GetMoveCount(); }

int32_t AutoPlayRun::ModelScore() const {
    const MainGameController* game = Refs().MainGameCont.get();
    return game ? game->InProgress().score : 0;
}

// Brings expected_ up to date with completed sets, then compares it with the table, the counters,
// the screen and the record. Success means breaks_ has not grown, which also takes in what
// CheckDiskRecord reports.
bool AutoPlayRun::CheckAfter(MainGameController& game) {
    const int64_t before = breaks_;
    const rules::Table& table = game.InProgress().table;
    const auto sets = static_cast<int64_t>(table.completed.size());
    // Both counts are made signed first, so going from 3 sets to 2 gives -1 and does not wrap to a
    // huge number.
    const int64_t change = sets - static_cast<int64_t>(setsBefore_);
    switch (pending_) {
        case Action::Move:
        case Action::Deal:
        case Action::PowerUp:
            if (change < 0) Report({"a completed set went back to the table"}, "sets");
            expected_.score = Clamped(expected_.score, static_cast<int32_t>(change) * GameDynamics::perSetCompleteScore);
            break;
        case Action::Undo:
            // Undo has already put the score of the sets into expected_, so only their number is
            // compared here.
            if (change != -undoSets_)
                Report({"an undo took back " + std::to_string(-change) + " sets, its records " + std::to_string(undoSets_)},
                       "sets");
            break;
        // These actions complete no set, and setsBefore_ may date from an earlier action, so the
        // difference is not used.
        case Action::Continued:
        case Action::Dealt:
        case Action::Pause:
        case Action::None: break;
    }
    Report(soak::CheckTable(table, options_.suits), "table");
    if (pending_ == Action::Dealt && restartDeck_) {
        if (Record().SavedDeck != *restartDeck_) Report({"the restart dealt another deck"}, "restart");
        restartDeck_.reset();
    }
    if (ModelMoves(game) != expected_.moves || game.InProgress().moves != expected_.moves || ModelScore() != expected_.score)
        Report({"the game counts moves " + std::to_string(ModelMoves(game)) + " and score " + std::to_string(ModelScore()) +
                ", the actions taken give " + std::to_string(expected_.moves) + " and " + std::to_string(expected_.score)},
               "score");
    const soak::Counters counters{expected_.moves, expected_.score, &game.InProgress().history};
    if (const std::string why = SceneMismatch(game); !why.empty()) Report({why}, "scene");
    Report(soak::CompareScene(game, table, counters), "screen");
    Report(soak::CompareRecord(Record(), table, counters), "record");
    // Every change of the game is saved as it happens: the record on disk must hold it.
    CheckDiskRecord(table, pending_ != Action::Dealt && pending_ != Action::None);
    return breaks_ == before;
}

// Decodes the saved file and compares it with the table and expected_. Without force, a missing
// file is passed over and an unchanged one counts as good without being read again.
bool AutoPlayRun::CheckDiskRecord(const rules::Table& table, bool force) {
    const std::string path = UltimateScript::SaveFilePath();
    // The record is written by a worker a moment after the frame hands it over: what the
    // disk holds once it has landed.
    BackgroundFileWriter::FlushAll();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (force) Report({"no record on disk"}, "disk");
        return false;
    }
    // Inode, size and write time together tell one saved file from the next, so a replaced file is
    // noticed even at the same size.
    const std::string stamp = std::to_string(st.st_ino) + "/" + std::to_string(st.st_size) + "/" +
                              std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    if (!force && stamp == diskStamp_) return true;
    diskStamp_ = stamp;
    const auto bytes = Files::ReadAll(path);
    const DecodeResult decoded = bytes ? DecodePlayerSaveData(*bytes) : DecodeResult{};
    if (!decoded.data) {
        Report({"the record on disk cannot be read back: " + decoded.error}, "disk");
        return false;
    }
    const MainGameController* game = Refs().MainGameCont.get();
    const std::vector<std::string> faults = soak::CompareRecord(
        *decoded.data, table, {expected_.moves, expected_.score, game ? &game->InProgress().history : nullptr});
    Report(faults, "record on disk");
    // A game continued from this record is this scene's game.
    if (faults.empty()) diskHoldsScene_ = true;
    return faults.empty();
}

// Works out what the undo should cost before it runs, because the history it reads is changed by
// the undo. With a history ending in a move and two set records, undoSets_ becomes 2, the move
// count rises by one, and the score takes one move change and two set changes.
void AutoPlayRun::Undo(MainGameController& game) {
    UndoController* undo = Refs().UndoController.get();
    if (!undo) return;
    lastAction_ = "an undo";
    ++tally_.undos;
    setsBefore_ = game.InProgress().table.completed.size();
    // A set's record takes back the record before it too; a row that completed two sets
    // leaves two set records after its own.
    undoSets_ = 0;
    const auto& list = game.InProgress().history;
    auto last = list.rbegin();
    while (last != list.rend() && last->_moveType == MoveType::CompletedSet) ++undoSets_, ++last;
    if (!list.empty() && last != list.rend()) {
        // An undo counts as a move of its own, so the expected count goes up, not back.
        expected_.moves += 1;
        expected_.score = Clamped(expected_.score, GameDynamics::perMoveScore);
        for (int32_t k = 0; k < undoSets_; ++k) expected_.score = Clamped(expected_.score, GameDynamics::perSetCompleteUndoScore);
    } else {
        undoSets_ = 0;  // nothing to take back, or only a set that has nothing before it
    }
    undo->Undo(true);
    pending_ = Action::Undo;
}

// Picks a swap or an open column with equal chance. No move or score change is entered in
// expected_, so CheckAfter accepts only what completed sets add.
void AutoPlayRun::UsePowerUp(MainGameController& game) {
    setsBefore_ = game.InProgress().table.completed.size();
    const bool swap = Chance(2);
    lastAction_ = swap ? "a swap" : "an open column";
    ++tally_.powerUps;
    if (!swap) {
        // The column is chosen on the next settled frame, as a player taps it.
        if (!PreviewController::TryPreview()) lastAction_ = "an open column refused";
        pending_ = Action::PowerUp;
        return;
    }
    std::vector<Card*> faceUp;
    for (Column* column : game.Columns)
        for (Card* card : column->_cards)
            if (card->IsOpened) faceUp.push_back(card);
    SwapController* swapper = Refs().SwapCont.get();
    // TrySwap comes last in the condition, so a swap is not started without a swapper and two
    // cards to give it.
    if (faceUp.size() < 2 || !swapper || !SwapController::TrySwap()) return;
    std::shuffle(faceUp.begin(), faceUp.end(), random_);
    // Each card is in the list once, so after the shuffle the first two are different cards.
    swapper->CardClicked(*faceUp[0]);
    swapper->CardClicked(*faceUp[1]);
    pending_ = Action::PowerUp;
}

// Chooses at random among the columns whose first card is face down. An empty column must be
// passed over before front() is called.
void AutoPlayRun::FinishPowerUp(MainGameController& game) {
    std::vector<Column*> closed;
    for (Column* column : game.Columns)
        if (!column->_cards.empty() && !column->_cards.front()->IsOpened) closed.push_back(column);
    if (closed.empty() || !Refs().PreviewCont) return;
    Refs().PreviewCont->ActivatePreview(*closed[std::uniform_int_distribution<size_t>(0, closed.size() - 1)(random_)]);
    pending_ = Action::PowerUp;
}

// Pause and resume are sent back to back with no frame between, and the check that follows expects
// the same moves and score as before.
void AutoPlayRun::PauseAndResume(MainGameController&) {
    lastAction_ = "a pause";
    ++tally_.pauses;
    Engine::Get().SendPause(true);
    Engine::Get().SendPause(false);
    pending_ = Action::Pause;
}

void AutoPlayRun::KillAndContinue() {
    lastAction_ = "the app killed and its saved game continued";
    ++tally_.kills;
    // What the app would find at its next start: the record on disk, through the loader, once
    // the writes it had handed over have landed.
    BackgroundFileWriter::FlushAll();
    UltimateScript::Inst()->Load();
    const PlayerSaveData& d = Record();
    // The counts come from the loaded record, not from memory, so the continued scene is checked
    // against what was saved.
    expected_ = {d.savedGameMoves, d.savedGameScore};
    continuing_ = true;
    leaving_ = true;
    SceneManager::LoadScene(Constants::GAME_SCENE_INDEX);
}

// Prints the game's line, then either sums up the run or resets the state of one game and asks for
// the next deal. Totals, tally_ and breaks_ carry on through the whole run.
std::optional<int> AutoPlayRun::EndGame(const std::string& result, MainGameController& game) {
    const double seconds = Now() - gameStart_;
    std::printf("game %lld: %s, moves %d, frames %lld, %.2f s\n", static_cast<long long>(game_), result.c_str(),
                game.GetMoveCount(), static_cast<long long>(frames_), seconds);
    std::fflush(stdout);
    // Tests the start of the text, so "won (no win panel)" counts as won too.
    if (result.rfind("won", 0) == 0)
        ++won_;
    else
        ++stuck_;
    // game_ counts from 1, so here it equals the games ended. A run of fewer than ten leaves this
    // figure at zero.
    if (game_ == 10) residentAfter10_ = memory::ResidentBytes();
    if (game_ >= options_.games) {
        const double total = Now() - runStart_;
        std::printf("games %lld won %lld stuck %lld invariant-breaks %lld\n", static_cast<long long>(game_),
                    static_cast<long long>(won_), static_cast<long long>(stuck_), static_cast<long long>(breaks_));
        std::printf("%.2f games/s; frames %lld, %.0f frames/s in all, %.0f frames/s of update alone; resident memory "
                    "after 10 games %.1f MB, after %lld %.1f MB\n",
                    static_cast<double>(game_) / total, static_cast<long long>(totalFrames_),
                    static_cast<double>(totalFrames_) / total, static_cast<double>(totalFrames_) / std::max(frameSeconds_, 1e-9), static_cast<double>(residentAfter10_) / 1048576.0,
                    static_cast<long long>(game_), static_cast<double>(memory::ResidentBytes()) / 1048576.0);
        std::printf("actions: %lld moves, %lld deals, %lld undos, %lld pauses, %lld power-ups, %lld restarts, %lld kills\n",
                    static_cast<long long>(tally_.moves), static_cast<long long>(tally_.deals),
                    static_cast<long long>(tally_.undos), static_cast<long long>(tally_.pauses),
                    static_cast<long long>(tally_.powerUps), static_cast<long long>(tally_.restarts),
                    static_cast<long long>(tally_.kills));
        std::fflush(stdout);
        // Stuck games alone do not fail the run; only invariant breaks turn the exit code to 1.
        return breaks_ == 0 ? 0 : 1;
    }
    ++game_;
    frames_ = 0;
    decisions_ = 0;
    wonAtFrame_ = -1;
    gameStart_ = Now();
    // With no last action, a break found right after the next deal is reported as "after the
    // start".
    lastAction_.reset();
    pending_ = Action::None;
    leaving_ = true;
    if (InGameCanvas* canvas = Refs().inGameCanvas.get()) canvas->StartNewGame();
    return std::nullopt;
}

}  // namespace spider
