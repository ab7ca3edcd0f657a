#pragma once

#include <algorithm>
#include <cmath>

namespace synth {

inline constexpr double kTwoPi = 6.283185307179586;

// ---- Waveforms of a phase in cycles (any real number) ------------------------
inline double Sine(double phase) { return std::sin(kTwoPi * phase); }
inline double Triangle(double phase) {
    const double p = phase - std::floor(phase);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}
// A saw built from its first `harmonics` partials, so it stays mellow instead of buzzing.
inline double SoftSaw(double phase, int harmonics = 8) {
    double sum = 0;
    for (int k = 1; k <= harmonics; ++k) sum += std::sin(kTwoPi * phase * k) / k;
    return sum * 0.55;
}
// A two-operator FM bell: the modulator's depth decays with `brightness`.
inline double FmBell(double time, double frequency, double ratio, double brightness) {
    const double modulator = std::sin(kTwoPi * frequency * ratio * time) * brightness;
    return std::sin(kTwoPi * frequency * time + modulator);
}

// ---- Pitch and level -----------------------------------------------------------
inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// ---- Envelopes -----------------------------------------------------------------
// Attack, decay to the sustain level, hold until `length`, then release; 0 after.
inline double Adsr(double t, double length, double attack, double decay, double sustain, double release) {
    if (t < 0) return 0;
    auto held = [&](double at) {
        if (at < attack) return at / attack;
        if (at < attack + decay) return 1.0 - (1.0 - sustain) * (at - attack) / decay;
        return sustain;
    };
    if (t < length) return held(t);
    const double fall = (t - length) / release;
    return fall >= 1.0 ? 0.0 : held(length) * (1.0 - fall) * (1.0 - fall);
}
// A quick linear attack then an exponential fall of `decay` seconds per 1/e.
inline double Percussive(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

}  // namespace synth
