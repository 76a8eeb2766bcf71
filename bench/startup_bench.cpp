// Cold start of the headless app to its first rendered frame, and its peak resident memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("spider-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "first-frame.txt") << "frames 1\nscreenshot " << (dir / "first.png").string() << "\nquit\n";
    long peak = 0;
    for (auto _ : state) {
        long rss = RunOnce(dir);
        if (rss < 0) {
            state.SkipWithError("spider did not run");
            break;
        }
        peak = std::max(peak, rss);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
