// One full hint search, and the hints' display order, on mid-game Spider tables held as plain
// values: ten columns, four suits, face-down cards under face-up runs of varying length.
#include <benchmark/benchmark.h>

#include <random>

#include "game/rules/Rules.h"
#include "game/rules/Table.h"

namespace spider {
namespace {

constexpr int kColumns = 10;

// A table as a game of four suits looks after a few dozen moves: each column holds 1 to 5
// face-down cards and 2 to 8 face-up ones, which often continue a run of one suit.
rules::Table MidGameTable(unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    rules::Table table;
    table.columns.resize(kColumns);
    table.dealsLeft = 2;
    int32_t id = 0;
    for (rules::Pile& column : table.columns) {
        const int down = pick(1, 5);
        for (int k = 0; k < down; ++k) column.push_back({static_cast<CardType>(pick(0, 3)), pick(1, 13), false, id++});
        int value = pick(6, 13);
        auto suit = static_cast<CardType>(pick(0, 3));
        const int up = pick(2, 8);
        for (int k = 0; k < up; ++k) {
            column.push_back({suit, value, true, id++});
            // Mostly one lower of the same suit; now and then a break in the run.
            if (pick(0, 3) == 0 || value <= 1) {
                value = pick(2, 13);
                suit = static_cast<CardType>(pick(0, 3));
            } else {
                --value;
            }
        }
    }
    return table;
}

void BM_HintSearchMidGame(benchmark::State& state) {
    const rules::Table table = MidGameTable(static_cast<unsigned>(state.range(0)));
    int32_t count = 0;
    for (auto _ : state) {
        const auto hints = rules::FindHints(table);
        count = rules::HintCount(table, hints);
        benchmark::DoNotOptimize(count);
    }
    state.counters["hints"] = count;
}
BENCHMARK(BM_HintSearchMidGame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_HintOrderMidGame(benchmark::State& state) {
    const rules::Table table = MidGameTable(static_cast<unsigned>(state.range(0)));
    const auto found = rules::FindHints(table);
    for (auto _ : state) {
        auto hints = found;
        benchmark::DoNotOptimize(rules::SortHints(table, hints, false));
    }
}
BENCHMARK(BM_HintOrderMidGame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spider
