#include "tools/synth/LowPass.h"

#include <algorithm>
#include <cmath>

namespace synth {

LowPass::LowPass(int sampleRate, double cutoffHz, double resonance)
    : sampleRate(sampleRate), damping(1.0 / std::max(0.5, resonance)) {
    SetCutoff(cutoffHz);
}

void LowPass::SetCutoff(double cutoffHz) {
    // Past about a sixth of the rate this filter form turns unstable.
    const double limited = std::clamp(cutoffHz, 10.0, sampleRate / 6.0);
    coefficient = 2.0 * std::sin(3.141592653589793 * limited / sampleRate);
}

double LowPass::Process(double input) {
    low += coefficient * band;
    high = input - low - damping * band;
    band += coefficient * high;
    return low;
}

}  // namespace synth
