// Drawing the generated art at start: the whole theme catalogue, and the pieces built apart
// from it on first use. The start-up budget for all of it is 300 ms.
#include <benchmark/benchmark.h>

#include "scenes/ThemeCatalogue.h"
#include "scenes/art/CardArt.h"
#include "scenes/art/TableArt.h"

namespace spider {
namespace {

void BM_ThemeCatalogue(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BuildThemePack());
}
BENCHMARK(BM_ThemeCatalogue)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Table(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(art::MakeTable(art::TableStyle::WarmWood));
}
BENCHMARK(BM_Table)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FacePicture(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(art::MakeFacePicture(CardType::Hearts, 13));
}
BENCHMARK(BM_FacePicture)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CardBack(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(art::MakeCardBack(art::CardBackStyle::SpiderWeb));
}
BENCHMARK(BM_CardBack)->Unit(benchmark::kMillisecond)->Iterations(10);

// The cached pieces, timed once: the first call is the one a player waits for.
void BM_SharedCardSpritesAndEmblem(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(art::SharedCardSprites());
        benchmark::DoNotOptimize(art::SpiderEmblem());
    }
}
BENCHMARK(BM_SharedCardSpritesAndEmblem)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace spider
