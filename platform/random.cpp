/*
 * Draws every number from one 64-bit Mersenne Twister held in the engine's state, created and
 * seeded on first use.
 */
#include "platform/random.h"

#include "platform/clock.h"
#include "platform/engine_state.h"

namespace spider {
namespace {
detail::RandomState& S() { return detail::State().random; }
}  // namespace

std::mt19937_64& Random::Engine() {
    auto& s = S();
    if (!s.engine) s.engine.emplace(NewSeed());
    return *s.engine;
}

void Random::InitState(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2. The
    // test above keeps its bounds in order, as it requires.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> dist(min, max);
    return dist(Engine());
}

float Random::value() { return Range(0.0f, 1.0f); }

void Random::SetFixedSeed(std::optional<uint64_t> seed) {
    S().fixedSeed = seed;
    S().seedCalls = 0;
    if (seed) Engine().seed(*seed);
}

uint64_t Random::NewSeed() {
    auto& s = S();
    // A counter of 0 gives the fixed seed itself; later calls add multiples of the constant,
    // wrapping at 64 bits.
    if (s.fixedSeed) return *s.fixedSeed + 0x9E3779B97F4A7C15ull * (s.seedCalls++);
    // The counter keeps two seeds apart even when the clock reads the same for both.
    return static_cast<uint64_t>(Clock::RealLocalNow().ticks) ^ (0x9E3779B97F4A7C15ull * ++s.seedCalls);
}

}  // namespace spider
