#pragma once

namespace synth {

// A two-pole state-variable filter; low-pass by default, its band and high outputs too.
class LowPass {
public:
    explicit LowPass(int sampleRate, double cutoffHz = 1000.0, double resonance = 0.7);
    // Moves the cutoff; safe to call every sample.
    void SetCutoff(double cutoffHz);
    // One sample in, the low-pass output back; Band() and High() read the same step.
    double Process(double input);
    double Band() const { return band; }
    double High() const { return high; }

private:
    int sampleRate;
    double damping;
    double coefficient = 0;
    double low = 0;
    double band = 0;
    double high = 0;
};

}  // namespace synth
