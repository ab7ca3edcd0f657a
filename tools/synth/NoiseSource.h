#pragma once

#include <cstdint>

namespace synth {

// White noise from a fixed seed, so every build writes the same files.
class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed);
    // A value in [-1, 1).
    double Next();
    // A value in [low, high).
    double Range(double low, double high);

private:
    std::uint64_t state;
};

}  // namespace synth
