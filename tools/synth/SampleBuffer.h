#pragma once

#include <cstddef>
#include <vector>

namespace synth {

// A mono sound being mixed. A looping buffer wraps what spills past its end
// back to its start, so a loop has no seam.
class SampleBuffer {
public:
    SampleBuffer(int sampleRate, double seconds, bool looping = false);

    // ---- Mixing ------------------------------------------------------------
    // Adds value at the sample index; outside a one-shot buffer it is dropped.
    void Add(long index, double value);
    double At(std::size_t index) const { return samples[index]; }
    void Set(std::size_t index, double value) { samples[index] = value; }
    std::size_t Size() const { return samples.size(); }
    int SampleRate() const { return sampleRate; }
    bool Looping() const { return looping; }
    // Index of a time in seconds.
    long IndexOf(double seconds) const;

    // ---- Finishing ---------------------------------------------------------
    // Takes out any constant offset.
    void RemoveDc();
    // Ramps the first and last milliseconds so the sound starts and stops without a click.
    void FadeEdges(double inMs, double outMs);
    // Scales so the loudest sample sits at `peakDb` below full scale.
    void Normalise(double peakDb);
    // As floats in [-1, 1], ready for the WAV writer.
    std::vector<float> Samples() const;

private:
    int sampleRate;
    bool looping;
    std::vector<double> samples;
};

}  // namespace synth
