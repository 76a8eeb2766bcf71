#pragma once
// The seedable random source. --seed fixes the seed so a run repeats exactly.
#include <cstdint>
#include <optional>
#include <random>

namespace spider {

class Random {
public:
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max].
    static float Range(float min, float max);
    static float value();
    static void InitState(uint64_t seed);

    // The seed for a freshly made generator, e.g. the shuffle's: the --seed value when
    // one was given (advanced on each call, so two games differ), else from the clock.
    static uint64_t NewSeed();
    static void SetFixedSeed(std::optional<uint64_t> seed);

private:
    static std::mt19937_64& Engine();
};

}  // namespace spider
