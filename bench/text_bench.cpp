// Drawing and measuring a line of text the caches have not seen: a Latin caption, and a
// player name mixing scripts (CJK and an emoji from fallback faces, Arabic and Hebrew
// shaped right to left).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text_render.h"

namespace spider {
namespace {

void DrawFreshLines(benchmark::State& state, const std::string& stem) {
    if (!TextRenderer::Available()) {
        state.SkipWithError("no fonts on this machine");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        // A new number each time: nothing comes from the caches.
        const std::string text = stem + std::to_string(n++);
        benchmark::DoNotOptimize(TextRenderer::Measure(text, 40, FontStyle::Bold));
        benchmark::DoNotOptimize(TextRenderer::RenderLine(text, 40, FontStyle::Bold));
    }
}

void BM_TextLineLatin(benchmark::State& state) { DrawFreshLines(state, "Daily prize "); }
void BM_TextLineMixedScripts(benchmark::State& state) {
    DrawFreshLines(state, "\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\x89 \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 "
                          "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d ");
}
BENCHMARK(BM_TextLineLatin);
BENCHMARK(BM_TextLineMixedScripts);

}  // namespace
}  // namespace spider
