#include "platform/random.h"

#include "platform/clock.h"

namespace spider {
namespace {
std::optional<uint64_t> fixedSeed;
uint64_t seedCalls = 0;
}  // namespace

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(NewSeed());
    return engine;
}

void Random::InitState(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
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
    fixedSeed = seed;
    seedCalls = 0;
    if (seed) Engine().seed(*seed);
}

uint64_t Random::NewSeed() {
    if (fixedSeed) return *fixedSeed + 0x9E3779B97F4A7C15ull * (seedCalls++);
    return static_cast<uint64_t>(Clock::RealLocalNow().ticks) ^ (0x9E3779B97F4A7C15ull * ++seedCalls);
}

}  // namespace spider
