#pragma once
// The one seedable random source of the game (--seed N). Integer ranges exclude the upper end;
// float ranges include both ends. The generator and the draws are our own code, so a seed gives
// the same numbers on every platform and library version. Main thread only.
#include <cstdint>

namespace Engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t seed() { return s_seed; }
    // Uniform integer in [minInclusive, maxExclusive); answers minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float value();
    static uint64_t NextU64();

private:
    static inline uint64_t s_seed = 0x9E3779B97F4A7C15ull;
    static inline uint64_t s_state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};
};

}  // namespace Engine
