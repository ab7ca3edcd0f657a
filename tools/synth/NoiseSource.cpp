/*
 * Produces a repeatable noise sequence: the seed sets the state, and each draw advances it.
 */
#include "tools/synth/NoiseSource.h"

namespace synth {

// Seed 0 gives state 1. The state must not be zero, because the shifts would then keep it there
// and every value would be -1.
NoiseSource::NoiseSource(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ULL + 1) {}

double NoiseSource::Next() {
    // xorshift64*
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    const std::uint64_t value = state * 0x2545F4914F6CDD1DULL;
    // The top 53 bits divided by 2^52 give [0, 2), then shifted down by 1.
    return static_cast<double>(value >> 11) / 4503599627370496.0 - 1.0;
}

double NoiseSource::Range(double low, double high) { return low + (Next() + 1.0) * 0.5 * (high - low); }

}  // namespace synth
