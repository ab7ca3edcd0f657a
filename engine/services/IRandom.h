#pragma once

#include <cstdint>

namespace engine {

class IRandom {
public:
    virtual ~IRandom() = default;

    // Restarts the sequence; the same seed always gives the same sequence.
    virtual void Seed(std::uint64_t seed) = 0;
    // A whole number in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A number in [minInclusive, maxInclusive]; minInclusive when maxInclusive <= minInclusive.
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    // A number in [0, 1], both ends included.
    virtual float Value() = 0;
};

}  // namespace engine
