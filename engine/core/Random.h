#pragma once

#include <cstdint>

namespace engine {

// The engine's seeded generator for game code: the same seed gives the same
// game. Effects draw from the engine's EffectsRandom() instead, so they never
// change what the game draws next.
class Random {
public:
    // A whole number in [minInclusive, maxExclusive).
    static int Range(int minInclusive, int maxExclusive);
    // A number in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1].
    static float Value();
    static void InitState(uint64_t seed);
};

}  // namespace engine
