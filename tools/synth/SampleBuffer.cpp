/*
 * Holds a sound as doubles while it is mixed and finished, then hands it out as floats. Add sums
 * values into place, and the finishing steps work on the whole buffer. Their order matters:
 * removing the mean after fading would lift the silent edges off zero, and either step after
 * Normalise can change the peak it has set.
 */
#include "tools/synth/SampleBuffer.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/Oscillators.h"

namespace synth {

SampleBuffer::SampleBuffer(int sampleRate, double seconds, bool looping)
    : sampleRate(sampleRate),
      looping(looping),
      samples(static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * sampleRate)), 0.0) {}

void SampleBuffer::Add(long index, double value) {
    const long size = static_cast<long>(samples.size());
    if (size == 0) return;
    if (looping) {
        // The remainder keeps the sign of the index: in a loop of 100 samples, -1 stays -1 and
        // needs the size added to land on 99. Tails that run past the end wrap to the start.
        index %= size;
        if (index < 0) index += size;
    } else if (index < 0 || index >= size) {
        return;
    }
    samples[static_cast<std::size_t>(index)] += value;
}

long SampleBuffer::IndexOf(double seconds) const { return std::lround(seconds * sampleRate); }

void SampleBuffer::RemoveDc() {
    if (samples.empty()) return;
    double mean = 0;
    for (const double s : samples) mean += s;
    mean /= static_cast<double>(samples.size());
    for (double& s : samples) s -= mean;
}

void SampleBuffer::FadeEdges(double inMs, double outMs) {
    const auto fadeIn = std::min(samples.size(), static_cast<std::size_t>(inMs * 0.001 * sampleRate));
    const auto fadeOut = std::min(samples.size(), static_cast<std::size_t>(outMs * 0.001 * sampleRate));
    for (std::size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<double>(i) / fadeIn;
    // Counts back from the end, so the last sample becomes exactly 0.
    for (std::size_t i = 0; i < fadeOut; ++i) samples[samples.size() - 1 - i] *= static_cast<double>(i) / fadeOut;
}

void SampleBuffer::Normalise(double peakDb) {
    double peak = 0;
    for (const double s : samples) peak = std::max(peak, std::abs(s));
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (peak <= 0) return;
    const double gain = DbToGain(peakDb) / peak;
    for (double& s : samples) s *= gain;
}

std::vector<float> SampleBuffer::Samples() const {
    std::vector<float> out(samples.size());
    // Values are not clamped here, so anything beyond full scale is passed on.
    std::transform(samples.begin(), samples.end(), out.begin(), [](double s) { return static_cast<float>(s); });
    return out;
}

}  // namespace synth
