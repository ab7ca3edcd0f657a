#include "tools/synth/SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "tools/synth/LowPass.h"
#include "tools/synth/NoiseSource.h"
#include "tools/synth/Oscillators.h"
#include "tools/synth/Reverb.h"

namespace synth {

namespace {

constexpr int kRate = SoundBank::kSampleRate;
constexpr double kDt = 1.0 / kRate;

// Adds voice(t) for t in [0, seconds) starting at `start`.
void AddVoice(SampleBuffer& buffer, double start, double seconds, const std::function<double(double)>& voice) {
    const long first = buffer.IndexOf(start);
    const long count = std::lround(seconds * kRate);
    for (long i = 0; i < count; ++i) buffer.Add(first + i, voice(i * kDt));
}

// A pitch that moves over time is integrated, so the phase never jumps.
class Phase {
public:
    double Advance(double hz) {
        const double current = value;
        value += hz * kDt;
        value -= std::floor(value);
        return current;
    }

private:
    double value = 0;
};

// Mixes a room into the sound; a looping buffer gets a warmed-up room so its tail wraps too.
void AddRoom(SampleBuffer& buffer, double wet, double roomSize, double damping) {
    Reverb room(kRate, roomSize, damping);
    const std::size_t size = buffer.Size();
    std::vector<double> dry(size);
    for (std::size_t i = 0; i < size; ++i) dry[i] = buffer.At(i);
    if (buffer.Looping()) {
        for (std::size_t i = 0; i < size; ++i) room.Process(dry[i]);
    }
    for (std::size_t i = 0; i < size; ++i) buffer.Set(i, dry[i] + wet * room.Process(dry[i]));
}

void Finish(SampleBuffer& buffer, double peakDb, double fadeOutMs) {
    buffer.RemoveDc();
    buffer.FadeEdges(1.0, fadeOutMs);
    buffer.Normalise(peakDb);
}

// ---- One-shot sounds -------------------------------------------------------

// A hollow body knocked once: a falling sine with a quick overtone and a tap of noise.
SampleBuffer Insert() {
    SampleBuffer out(kRate, 0.22);
    Phase body;
    Phase overtone;
    AddVoice(out, 0, 0.22, [&](double t) {
        const double hz = 190 + 380 * std::exp(-t / 0.012);
        return 0.8 * Sine(body.Advance(hz)) * Percussive(t, 0.002, 0.045) +
               0.25 * Sine(overtone.Advance(hz * 2.71)) * Percussive(t, 0.001, 0.012);
    });
    NoiseSource noise(11);
    LowPass tap(kRate, 2400, 1.5);
    AddVoice(out, 0, 0.03, [&](double t) {
        tap.Process(noise.Next());
        return 0.5 * tap.Band() * Percussive(t, 0.0005, 0.005);
    });
    LowPass soften(kRate, 5000);
    for (std::size_t i = 0; i < out.Size(); ++i) out.Set(i, soften.Process(out.At(i)));
    Finish(out, -4, 20);
    return out;
}

// A burst of little bubbles, each chirping upwards, each a step higher than the last.
SampleBuffer DestroyStickman() {
    SampleBuffer out(kRate, 0.5);
    for (int k = 0; k < 6; ++k) {
        const double base = 480 * std::pow(1.17, k);
        const double level = 0.7 - 0.07 * k;
        auto phase = std::make_shared<Phase>();
        AddVoice(out, 0.045 * k, 0.2, [=](double t) {
            const double hz = base * (1.0 + 0.7 * (1.0 - std::exp(-t / 0.02)));
            const double p = phase->Advance(hz);
            return level * (Sine(p) + 0.2 * Sine(2 * p)) * Percussive(t, 0.002, 0.03);
        });
    }
    NoiseSource noise(23);
    LowPass puff(kRate, 3200, 1.0);
    AddVoice(out, 0, 0.06, [&](double t) {
        puff.Process(noise.Next());
        return 0.3 * puff.Band() * Percussive(t, 0.001, 0.015);
    });
    AddRoom(out, 0.18, 0.4, 0.5);
    Finish(out, -4, 40);
    return out;
}

// The pop's bubbles again, on their own and raised by `semitones`: played with the pop for each
// further run of a chain, so a chain climbs.
SampleBuffer ChainPop(double semitones) {
    SampleBuffer out(kRate, 0.4);
    const double raise = std::pow(2.0, semitones / 12.0);
    for (int k = 0; k < 4; ++k) {
        const double base = 520 * raise * std::pow(1.17, k);
        const double level = 0.6 - 0.08 * k;
        auto phase = std::make_shared<Phase>();
        AddVoice(out, 0.035 * k, 0.18, [=](double t) {
            const double hz = base * (1.0 + 0.5 * (1.0 - std::exp(-t / 0.018)));
            const double p = phase->Advance(hz);
            return level * (Sine(p) + 0.15 * Sine(2 * p)) * Percussive(t, 0.002, 0.028);
        });
    }
    AddRoom(out, 0.2, 0.4, 0.5);
    Finish(out, -6, 40);
    return out;
}

// Each step of a chain three semitones above the last (a minor third, bright but never sour).
template <int Step>
SampleBuffer ChainPopStep() {
    return ChainPop(3.0 * (Step - 1));
}

// Water: noise whose brightness falls away, a falling tone under it, then a few bubbles.
SampleBuffer Diving() {
    SampleBuffer out(kRate, 0.95);
    NoiseSource noise(37);
    LowPass water(kRate, 6000, 0.8);
    AddVoice(out, 0, 0.95, [&](double t) {
        water.SetCutoff(350 + 5200 * std::exp(-t / 0.14));
        return 0.7 * water.Process(noise.Next()) * Percussive(t, 0.008, 0.2);
    });
    Phase drop;
    AddVoice(out, 0, 0.5, [&](double t) {
        return 0.45 * Sine(drop.Advance(140 + 560 * std::exp(-t / 0.1))) * Percussive(t, 0.003, 0.09);
    });
    for (int k = 0; k < 4; ++k) {
        const double base = noise.Range(600, 1100);
        const double start = 0.22 + 0.1 * k + noise.Range(0, 0.04);
        auto phase = std::make_shared<Phase>();
        AddVoice(out, start, 0.12, [=](double t) {
            const double hz = base * (1.0 + 0.5 * (1.0 - std::exp(-t / 0.015)));
            return 0.14 * Sine(phase->Advance(hz)) * Percussive(t, 0.002, 0.025);
        });
    }
    AddRoom(out, 0.2, 0.5, 0.5);
    Finish(out, -4, 60);
    return out;
}

// A soft plucked bell voice shared by the jingles.
double Pluck(double t, double hz, double length) {
    const double tone = 0.55 * Triangle(hz * t) + 0.45 * Sine(hz * t);
    const double shimmer = 0.25 * FmBell(t, hz, 2.0, 1.2 * std::exp(-t / 0.12));
    return (tone + shimmer) * Adsr(t, length, 0.005, 0.15, 0.45, 0.3);
}

// Up the major chord and land on it, with the root below.
SampleBuffer LevelCompleted() {
    SampleBuffer out(kRate, 1.6);
    const std::array<double, 4> notes{72, 76, 79, 84};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double hz = MidiToHz(notes[i]);
        AddVoice(out, 0.12 * i, 0.55, [=](double t) { return 0.35 * Pluck(t, hz, 0.22); });
    }
    for (const double note : {72.0, 76.0, 79.0, 84.0}) {
        const double hz = MidiToHz(note);
        AddVoice(out, 0.55, 1.05, [=](double t) { return 0.22 * Pluck(t, hz, 0.45); });
    }
    const double bass = MidiToHz(48);
    AddVoice(out, 0.55, 1.05, [=](double t) { return 0.3 * Sine(bass * t) * Adsr(t, 0.5, 0.01, 0.2, 0.6, 0.45); });
    AddRoom(out, 0.25, 0.6, 0.4);
    Finish(out, -3, 80);
    return out;
}

// A small metal bar struck: inharmonic FM with a fast-fading upper partial.
double Ding(double t, double hz) {
    const double bar = FmBell(t, hz, 1.41, 2.5 * std::exp(-t / 0.04));
    const double upper = 0.3 * Sine(hz * 2.76 * t) * std::exp(-t / 0.03);
    return (bar + upper) * Percussive(t, 0.001, 0.11);
}

// Many small dings falling down the pentatonic scale, a little uneven like real coins.
SampleBuffer CoinsAwarded() {
    SampleBuffer out(kRate, 1.35);
    NoiseSource jitter(53);
    const std::array<int, 5> scale{0, 2, 4, 7, 9};
    for (int k = 0; k < 14; ++k) {
        const int step = 16 - k + static_cast<int>(jitter.Range(-1, 2));
        const double note = 72 + 12 * (step / 5) + scale[static_cast<std::size_t>(step % 5)];
        const double hz = MidiToHz(note);
        const double level = 0.35 * (1.0 - 0.03 * k);
        AddVoice(out, 0.06 * k + jitter.Range(0, 0.015), 0.45, [=](double t) { return level * Ding(t, hz); });
    }
    AddRoom(out, 0.3, 0.55, 0.3);
    Finish(out, -4, 80);
    return out;
}

SampleBuffer Coin() {
    SampleBuffer out(kRate, 0.45);
    const double hz = MidiToHz(95);
    AddVoice(out, 0, 0.45, [=](double t) { return 0.6 * Ding(t, hz); });
    AddVoice(out, 0, 0.45, [=](double t) { return 0.25 * Sine(hz * 0.5 * t) * Percussive(t, 0.002, 0.08); });
    AddRoom(out, 0.15, 0.4, 0.4);
    Finish(out, -5, 40);
    return out;
}

// The last target away: a quick rising run of little bells and a shimmer under them, before
// the result's own fanfare.
SampleBuffer WinFlourish() {
    SampleBuffer out(kRate, 0.8);
    const std::array<double, 5> notes{79, 84, 88, 91, 96};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double hz = MidiToHz(notes[i]);
        const double level = 0.3 + 0.03 * static_cast<double>(i);
        AddVoice(out, 0.055 * static_cast<double>(i), 0.5, [=](double t) { return level * Ding(t, hz); });
    }
    NoiseSource noise(89);
    LowPass shimmer(kRate, 7000, 0.7);
    AddVoice(out, 0.05, 0.6, [&](double t) {
        shimmer.Process(noise.Next());
        return 0.08 * shimmer.Band() * Adsr(t, 0.6, 0.08, 0.15, 0.5, 0.3);
    });
    AddRoom(out, 0.3, 0.55, 0.35);
    Finish(out, -5, 60);
    return out;
}

// A short, soft tick with a little body, the sound of a button giving way.
SampleBuffer Click() {
    SampleBuffer out(kRate, 0.07);
    AddVoice(out, 0, 0.07, [](double t) {
        return 0.5 * Sine(1700 * t) * Percussive(t, 0.0005, 0.006) + 0.35 * Sine(320 * t) * Percussive(t, 0.001, 0.012);
    });
    NoiseSource noise(71);
    LowPass tick(kRate, 4500, 1.2);
    AddVoice(out, 0, 0.02, [&](double t) {
        tick.Process(noise.Next());
        return 0.4 * tick.Band() * Percussive(t, 0.0003, 0.003);
    });
    Finish(out, -8, 15);
    return out;
}

// A stickman lifted off its pad: a soft round blip gliding up a fifth.
SampleBuffer Pick() {
    SampleBuffer out(kRate, 0.09);
    Phase tone;
    AddVoice(out, 0, 0.09, [&](double t) {
        const double hz = 560 + 280 * (1.0 - std::exp(-t / 0.02));
        return 0.6 * Sine(tone.Advance(hz)) * Percussive(t, 0.003, 0.025);
    });
    LowPass soften(kRate, 3000);
    for (std::size_t i = 0; i < out.Size(); ++i) out.Set(i, soften.Process(out.At(i)));
    Finish(out, -9, 15);
    return out;
}

// A drop nowhere to go: two low muffled knocks, the second a step lower, a gentle "uh-uh".
SampleBuffer Refuse() {
    SampleBuffer out(kRate, 0.24);
    for (int k = 0; k < 2; ++k) {
        const double base = k == 0 ? 330 : 262;
        auto phase = std::make_shared<Phase>();
        AddVoice(out, 0.085 * k, 0.15, [=](double t) {
            const double p = phase->Advance(base * (1.0 - 0.06 * (1.0 - std::exp(-t / 0.03))));
            return 0.6 * (0.7 * Sine(p) + 0.3 * Triangle(p)) * Percussive(t, 0.003, 0.04);
        });
    }
    LowPass muffle(kRate, 1800);
    for (std::size_t i = 0; i < out.Size(); ++i) out.Set(i, muffle.Process(out.At(i)));
    Finish(out, -9, 25);
    return out;
}

// ---- Background music --------------------------------------------------------

// Eight bars at 96 beats a minute over Cmaj7 Am7 Fmaj7 G6, twice; every tail
// wraps around the end, so the last bar runs straight into the first.
SampleBuffer BackgroundMusic() {
    constexpr double beat = 60.0 / 96.0;
    constexpr double bar = 4 * beat;
    constexpr int bars = 8;
    SampleBuffer out(kRate, bars * bar, true);
    const std::array<std::array<double, 4>, 4> chords{{
        {60, 64, 67, 71},  // Cmaj7
        {57, 60, 64, 67},  // Am7
        {53, 57, 60, 64},  // Fmaj7
        {55, 59, 62, 64},  // G6
    }};
    const std::array<double, 4> roots{48, 45, 41, 43};
    // The tune: for each bar, three notes of its chord an octave up (index into the chord).
    const std::array<std::array<int, 3>, bars> tune{
        {{2, 3, 1}, {1, 2, 0}, {0, 2, 3}, {3, 2, 1}, {2, 1, 3}, {2, 3, 0}, {3, 1, 2}, {1, 3, 2}}};

    for (int b = 0; b < bars; ++b) {
        const auto& chord = chords[static_cast<std::size_t>(b % 4)];
        const double start = b * bar;

        // Pad: two slightly detuned mellow saws per chord note through a slowly opening filter.
        for (const double note : chord) {
            for (const double detune : {-0.08, 0.08}) {
                const double hz = MidiToHz(note + detune);
                auto filter = std::make_shared<LowPass>(kRate, 800, 0.6);
                AddVoice(out, start, bar + 1.2, [=](double t) {
                    filter->SetCutoff(700 + 500 * std::sin(kTwoPi * t / (2 * bar)));
                    return 0.045 * filter->Process(SoftSaw(hz * t, 6)) * Adsr(t, bar, 0.5, 0.6, 0.75, 1.1);
                });
            }
        }

        // Bass on beats one and three.
        const double root = MidiToHz(roots[static_cast<std::size_t>(b % 4)]);
        for (const double at : {0.0, 2.0}) {
            AddVoice(out, start + at * beat, beat * 1.6, [=](double t) {
                return 0.2 * (Sine(root * t) + 0.15 * Triangle(root * t)) * Adsr(t, beat * 1.2, 0.015, 0.1, 0.7, 0.25);
            });
        }

        // A soft kick under the bass, a shaker on the off-beats.
        for (const double at : {0.0, 2.0}) {
            auto phase = std::make_shared<Phase>();
            AddVoice(out, start + at * beat, 0.35, [=](double t) {
                return 0.22 * Sine(phase->Advance(48 + 80 * std::exp(-t / 0.025))) * Percussive(t, 0.003, 0.09);
            });
        }
        for (int e = 0; e < 8; ++e) {
            auto noise = std::make_shared<NoiseSource>(1000 + b * 8 + e);
            auto filter = std::make_shared<LowPass>(kRate, 7000, 0.9);
            const double level = e % 2 == 1 ? 0.05 : 0.02;
            AddVoice(out, start + e * beat / 2, 0.12, [=](double t) {
                filter->Process(noise->Next());
                return level * filter->High() * Percussive(t, 0.002, 0.025);
            });
        }

        // The tune, as soft bells.
        const auto& notes = tune[static_cast<std::size_t>(b)];
        const std::array<double, 3> times{0.0, 1.5, 3.0};
        for (std::size_t n = 0; n < notes.size(); ++n) {
            const double hz = MidiToHz(chord[static_cast<std::size_t>(notes[n])] + 12);
            AddVoice(out, start + times[n] * beat, 1.6, [=](double t) {
                return 0.08 * FmBell(t, hz, 2.0, 0.9 * std::exp(-t / 0.3)) * Percussive(t, 0.006, 0.45);
            });
        }
    }

    // Plucked arpeggio in eighths, with two echoes a dotted eighth apart, wrapped like the rest.
    SampleBuffer plucks(kRate, bars * bar, true);
    const std::array<int, 8> pattern{0, 1, 2, 3, 2, 1, 2, 3};
    for (int b = 0; b < bars; ++b) {
        const auto& chord = chords[static_cast<std::size_t>(b % 4)];
        for (int e = 0; e < 8; ++e) {
            const double hz = MidiToHz(chord[static_cast<std::size_t>(pattern[static_cast<std::size_t>(e)])] + 12);
            const double level = e % 4 == 0 ? 0.1 : 0.075;
            auto filter = std::make_shared<LowPass>(kRate, 2600, 0.7);
            AddVoice(plucks, b * bar + e * beat / 2, 0.6, [=](double t) {
                const double tone = 0.6 * Triangle(hz * t) + 0.4 * Sine(hz * t);
                return level * filter->Process(tone) * Percussive(t, 0.003, 0.18);
            });
        }
    }
    const long echo = out.IndexOf(beat * 0.75);
    for (std::size_t i = 0; i < plucks.Size(); ++i) {
        const double value = plucks.At(i);
        out.Add(static_cast<long>(i), value);
        out.Add(static_cast<long>(i) + echo, 0.3 * value);
        out.Add(static_cast<long>(i) + 2 * echo, 0.1 * value);
    }

    AddRoom(out, 0.22, 0.75, 0.45);
    out.RemoveDc();
    out.Normalise(-6);
    return out;
}

struct Recipe {
    const char* id;
    SampleBuffer (*make)();
    bool looping;
};

const std::array<Recipe, 16>& Recipes() {
    static const std::array<Recipe, 16> recipes{{
        {"insert", Insert, false},
        {"destroy_stickman", DestroyStickman, false},
        {"diving", Diving, false},
        {"level_completed", LevelCompleted, false},
        {"coins-awarded", CoinsAwarded, false},
        {"coin", Coin, false},
        {"click", Click, false},
        {"ingame-bgmusic", BackgroundMusic, true},
        {"pop_2", ChainPopStep<2>, false},
        {"pop_3", ChainPopStep<3>, false},
        {"pop_4", ChainPopStep<4>, false},
        {"pop_5", ChainPopStep<5>, false},
        {"pop_6", ChainPopStep<6>, false},
        {"win_flourish", WinFlourish, false},
        {"pick", Pick, false},
        {"refuse", Refuse, false},
    }};
    return recipes;
}

const Recipe* Find(const std::string& id) {
    for (const Recipe& recipe : Recipes()) {
        if (id == recipe.id) return &recipe;
    }
    return nullptr;
}

}  // namespace

const std::vector<std::string>& SoundBank::Ids() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> all;
        for (const Recipe& recipe : Recipes()) all.emplace_back(recipe.id);
        return all;
    }();
    return ids;
}

bool SoundBank::Has(const std::string& id) { return Find(id) != nullptr; }

bool SoundBank::IsLooping(const std::string& id) {
    const Recipe* recipe = Find(id);
    return recipe && recipe->looping;
}

SampleBuffer SoundBank::Make(const std::string& id) {
    const Recipe* recipe = Find(id);
    return recipe ? recipe->make() : SampleBuffer(kRate, 0);
}

}  // namespace synth
