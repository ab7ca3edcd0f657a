#include "engine/services/SeededRandom.h"

#include <algorithm>

namespace engine {

namespace {

std::uint64_t RotateLeft(std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Value() picks one of this many + 1 evenly spaced points, so 0 and 1 are both reachable
// and every point is exactly representable as a float.
constexpr std::uint64_t unitSteps = std::uint64_t{1} << 24;

}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed) { Seed(seed); }

void SeededRandom::Seed(std::uint64_t seed) {
    // splitmix64 never yields four zero words, which would leave xoshiro stuck at zero.
    std::uint64_t mixer = seed;
    for (auto& word : state) word = SplitMix64(mixer);
}

std::uint64_t SeededRandom::Next() {
    const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const std::uint64_t shifted = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= shifted;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

std::uint64_t SeededRandom::Below(std::uint64_t bound) {
    if (bound == 0) return 0;
    // Values under 2^64 mod bound would be over-represented by the final modulo, so they are redrawn.
    const std::uint64_t rejectBelow = (0 - bound) % bound;
    std::uint64_t drawn = Next();
    while (drawn < rejectBelow) drawn = Next();
    return drawn % bound;
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(span)));
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
    // Written so that a NaN bound also falls back to minInclusive.
    if (!(maxInclusive > minInclusive)) return minInclusive;
    const std::uint64_t step = Below(unitSteps + 1);
    if (step == unitSteps) return maxInclusive;
    // Double keeps max - min finite for the widest float ranges; rounding may still land on an end.
    const double low = minInclusive;
    const double value = low + (static_cast<double>(maxInclusive) - low) * (static_cast<double>(step) / unitSteps);
    return std::clamp(static_cast<float>(value), minInclusive, maxInclusive);
}

float SeededRandom::Value() { return static_cast<float>(Below(unitSteps + 1)) / static_cast<float>(unitSteps); }

}  // namespace engine
