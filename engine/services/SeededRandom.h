#pragma once

#include <array>
#include <cstdint>

#include "engine/services/IRandom.h"

namespace engine {

// xoshiro256** seeded through splitmix64, with range mapping done here rather than by
// the standard distributions, so a seed gives the same numbers with every compiler
// and standard library. Not thread-safe: give each thread its own instance.
class SeededRandom : public IRandom {
public:
    explicit SeededRandom(std::uint64_t seed = 0);

    void Seed(std::uint64_t seed) override;
    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;
    float Value() override;

    // The next raw 64 bits of the generator.
    std::uint64_t Next();
    // A uniform number in [0, bound) without modulo bias; 0 when bound is 0.
    std::uint64_t Below(std::uint64_t bound);

private:
    std::array<std::uint64_t, 4> state{};
};

}  // namespace engine
