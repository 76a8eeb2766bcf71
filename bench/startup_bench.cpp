// Cold start of the headless app to its first rendered frame, and its peak resident memory;
// and in a window (needs DISPLAY, e.g. under Xvfb), when the splash and the screen after it first draw.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/SaveFile.h"
#include "platform/files.h"

extern char** environ;

namespace {

// Runs spider once; returns its peak RSS in KiB, or -1 on failure.
long RunOnce(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir / "data");
    std::vector<std::string> args = {SPIDER_BINARY, "--headless", "--data-dir", (dir / "data").string(),
                                     "--script", (dir / "first-frame.txt").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

// The ms after start logged with "First frame of scene N drawn", or -1 when not (yet) there.
double LoggedFirstFrame(const std::filesystem::path& log, int scene) {
    std::ifstream in(log);
    const std::string key = "First frame of scene " + std::to_string(scene) + " drawn ";
    for (std::string line; std::getline(in, line);)
        if (auto at = line.find(key); at != std::string::npos) return std::strtod(line.c_str() + at + key.size(), nullptr);
    return -1;
}

// The first frame's own time (logged before the PNG is written) and the whole run to a
// written screenshot, with the peak resident memory.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("spider-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "first-frame.txt") << "frames 1\nscreenshot " << (dir / "first.png").string() << "\nquit\n";
    long peak = 0;
    double firstSum = 0, firstMax = 0;
    int runs = 0;
    for (auto _ : state) {
        long rss = RunOnce(dir);
        const double first = LoggedFirstFrame(dir / "data" / "logs" / "debug.log", 0);
        if (rss < 0 || first < 0) {
            state.SkipWithError("spider did not run");
            break;
        }
        peak = std::max(peak, rss);
        firstSum += first, firstMax = std::max(firstMax, first), ++runs;
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
    if (runs > 0) {
        state.counters["first_frame_ms"] = firstSum / runs;
        state.counters["first_frame_max_ms"] = firstMax;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// A record with a one-suit game under way, so the splash goes on to the game.
bool WriteContinuedGame(const std::filesystem::path& dir) {
    spider::PlayerSaveData d;
    d.anyOngoingGame = true;
    d.SavedDeck.resize(104);
    for (int k = 0; k < 104; ++k) d.SavedDeck[static_cast<size_t>(k)] = k;
    d.InPileIndex = 54;
    d.ColumnsCardCount.assign(10, 0);
    d.ColumnsClosedCardCount.assign(10, 0);
    std::filesystem::create_directories(dir);
    std::string error;
    return spider::Files::WriteAtomic((dir / "ss.dat").string(), spider::EncodePlayerSaveData(d), error);
}

// The splash's first frame, and the next screen's first frame less the splash's one second
// after it (the switch's lateness): figures from the app's own log, one run each iteration.
// Argument 0: a new player, the menu comes next; 1: a game under way comes next.
void BM_WindowSplashAndSwitch(benchmark::State& state) {
    const bool continued = state.range(0) == 1;
    const int nextScene = continued ? 2 : 1;
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (DISPLAY unset)");
        return;
    }
    auto dir = std::filesystem::temp_directory_path() / ("spider-bench-window-" + std::to_string(::getpid()));
    double firstSum = 0, lateSum = 0, lateMax = 0;
    int runs = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        if (continued && !WriteContinuedGame(dir)) {
            state.SkipWithError("cannot write the record");
            break;
        }
        std::vector<std::string> args = {SPIDER_BINARY, "--data-dir", dir.string(), "--size", "1920x1080"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("spider did not start");
            break;
        }
        const auto log = dir / "logs" / "debug.log";
        double first = -1, next = -1;
        for (int i = 0; i < 500 && next < 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            next = LoggedFirstFrame(log, nextScene);
        }
        first = LoggedFirstFrame(log, 0);
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (first < 0 || next < 0) {
            state.SkipWithError("no first-frame lines in the log");
            break;
        }
        const double late = next - first - 1000.0;
        firstSum += first, lateSum += late, lateMax = std::max(lateMax, late);
        ++runs;
    }
    if (runs > 0) {
        state.counters["splash_first_frame_ms"] = firstSum / runs;
        state.counters["next_late_ms"] = lateSum / runs;
        state.counters["next_late_max_ms"] = lateMax;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WindowSplashAndSwitch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

}  // namespace
