// Encoding and decoding the save file: ours, and the reference .NET formatter through Mono.
// The Mono figures come from the record tool's own timing loop (run once, outside the timed
// loop of the benchmark) and stand next to ours timed the same way, with their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "foundation/SaveFile.h"

namespace spider {
namespace {

// A record with a 500-move undo history, as a long game leaves it.
PlayerSaveData LongGame() {
    PlayerSaveData d;
    d.anyOngoingGame = true;
    for (int c = 0; c < 10; ++c)
        for (int p = 0; p < 20; ++p) d.CardsInColumns.at(c, p) = c * 20 + p;
    std::shared_ptr<std::vector<int32_t>> last;
    for (int i = 0; i < 500; ++i) {
        Move m{static_cast<MoveType>(i % 3), i % 10, (i * 3) % 10, nullptr, i % 2 == 0};
        if (i % 5 == 4) {
            m._cardGroup = last;  // an undo of a set shares its list with the move before
        } else if (i % 7 != 3) {
            m._cardGroup = std::make_shared<std::vector<int32_t>>();
            for (int j = 0; j < 1 + i % 13; ++j) m._cardGroup->push_back((i + j) % 104);
            last = m._cardGroup;
        }
        d.savedMoveList.push_back(m);
    }
    for (int t = 0; t < 3; ++t) d.Tasks.emplace_back(t, t, Clock::Now(), static_cast<TaskType>(t));
    return d;
}

const std::vector<uint8_t>& LongGameBytes() {
    static const std::vector<uint8_t> bytes = EncodePlayerSaveData(LongGame());
    return bytes;
}

void BM_EncodeRecord(benchmark::State& state) {
    const PlayerSaveData d = LongGame();
    for (auto _ : state) benchmark::DoNotOptimize(EncodePlayerSaveData(d));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LongGameBytes().size()));
}
BENCHMARK(BM_EncodeRecord);

void BM_DecodeRecord(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = LongGameBytes();
    for (auto _ : state) benchmark::DoNotOptimize(DecodePlayerSaveData(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeRecord);

#ifdef SPIDER_RECORD_TOOL

constexpr int kMonoRounds = 2000;

// Nanoseconds per operation as the record tool measures them on `file`, or a negative number.
double MonoNanos(const char* command, const std::string& file) {
    const std::string line = std::string("'") + SPIDER_MONO + "' '" + SPIDER_RECORD_TOOL + "' " + command + " '" + file + "' " +
                             std::to_string(kMonoRounds);
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return -1;
    char buf[128] = {};
    const bool read = std::fgets(buf, sizeof buf, pipe) != nullptr;
    const int status = pclose(pipe);
    return read && status == 0 ? std::atof(buf) : -1;
}

template <typename F>
double OurNanos(F&& op) {
    for (int i = 0; i < 50; ++i) op();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kMonoRounds; ++i) op();
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kMonoRounds;
}

void Compare(benchmark::State& state, const char* command, double ours) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("spider_save_bench_" + std::to_string(getpid()) + ".dat")).string();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(LongGameBytes().data()), static_cast<std::streamsize>(LongGameBytes().size()));
    }
    const double mono = MonoNanos(command, file);
    std::filesystem::remove(file);
    if (mono <= 0) {
        state.SkipWithError("the record tool gave no timing");
        return;
    }
    for (auto _ : state) state.SetIterationTime(mono * 1e-9);
    state.counters["mono_ns"] = mono;
    state.counters["ours_ns"] = ours;
    state.counters["mono_over_ours"] = mono / ours;
}

void BM_SaveThroughMono(benchmark::State& state) {
    const PlayerSaveData d = LongGame();
    const double ours = OurNanos([&] { benchmark::DoNotOptimize(EncodePlayerSaveData(d)); });
    Compare(state, "time-save", ours);
}
BENCHMARK(BM_SaveThroughMono)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LoadThroughMono(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = LongGameBytes();
    const double ours = OurNanos([&] { benchmark::DoNotOptimize(DecodePlayerSaveData(bytes)); });
    Compare(state, "time-load", ours);
}
BENCHMARK(BM_LoadThroughMono)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

#endif

}  // namespace
}  // namespace spider
