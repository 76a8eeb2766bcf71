// Memory over menu-game-menu cycles: a game dealt from the menu and left for the menu again,
// many times over. Reports the heap in use and the resident set at the start and the end, and
// what each cycle kept on average over the whole run and over its second half (a buffer that
// doubles as it grows may show in one of the two only).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "bench/bench_app.h"
#include "platform/object.h"

namespace spider {
namespace {

using bench::Step;

// Large blocks are mapped on their own and count apart from the arenas: a buffer that
// grows for good soon outgrows the arenas.
double HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

// What the system sees: the resident set, from /proc.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void MenuGameMenu() {
    SceneManager::LoadScene(2);
    Step(240);  // the deal
    SceneManager::LoadScene(1);
    Step(30);
}

void BM_MenuGameMenuCycles(benchmark::State& state) {
    bench::StartHeadlessApp("spider-cycle-bench");
    Step(120);  // the splash moves on to the menu
    const auto cycles = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) MenuGameMenu();  // caches made once are made
        const double start = HeapInUse();
        const double residentStart = ResidentBytes();
        double half = start;
        for (int i = 0; i < cycles; ++i) {
            MenuGameMenu();
            if (i + 1 == cycles / 2) half = HeapInUse();
        }
        const double end = HeapInUse();
        state.counters["heap_at_start_MB"] = start / (1 << 20);
        state.counters["heap_in_use_MB"] = end / (1 << 20);
        state.counters["resident_at_start_MB"] = residentStart / (1 << 20);
        state.counters["resident_MB"] = ResidentBytes() / (1 << 20);
        state.counters["kept_bytes_per_cycle"] = (end - start) / cycles;
        state.counters["kept_bytes_per_cycle_second_half"] = (end - half) / (cycles - cycles / 2);
    }
    Engine::Get().Shutdown();
}
BENCHMARK(BM_MenuGameMenuCycles)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace spider
