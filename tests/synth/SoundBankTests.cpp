#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/synth/SoundBank.h"
#include "tools/synth/WavFile.h"

namespace synth {
namespace {

constexpr double kPi = 3.141592653589793;

struct Figures {
    double seconds = 0;
    double peak = 0;
    double rms = 0;
    double mean = 0;
    double firstAudibleMs = 1e9;
};

Figures Measure(const std::vector<float>& samples, int rate) {
    Figures f;
    f.seconds = static_cast<double>(samples.size()) / rate;
    double sum = 0;
    double squares = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double s = samples[i];
        f.peak = std::max(f.peak, std::abs(s));
        sum += s;
        squares += s * s;
        // -40 dBFS: quieter than this a player hears the sound start late.
        if (std::abs(s) > 0.01 && f.firstAudibleMs > 1e8) f.firstAudibleMs = 1000.0 * i / rate;
    }
    if (!samples.empty()) {
        f.mean = sum / samples.size();
        f.rms = std::sqrt(squares / samples.size());
    }
    return f;
}

double Db(double gain) { return 20.0 * std::log10(std::max(gain, 1e-9)); }

// Each sound is made once for the whole suite; the music takes a moment.
const std::vector<float>& Made(const std::string& id) {
    static std::map<std::string, std::vector<float>> cache;
    auto it = cache.find(id);
    if (it == cache.end()) it = cache.emplace(id, SoundBank::Make(id).Samples()).first;
    return it->second;
}

struct Expected {
    const char* id;
    double minSeconds;
    double maxSeconds;
};

const Expected kSounds[] = {
    {"insert", 0.1, 0.4},        {"destroy_stickman", 0.25, 0.8},
    {"diving", 0.5, 1.5},        {"level_completed", 1.2, 2.0},
    {"coins-awarded", 0.8, 2.0}, {"coin", 0.2, 0.8},
    {"click", 0.02, 0.15},       {"ingame-bgmusic", 16.0, 32.0},
    {"pop_2", 0.2, 0.6},         {"pop_3", 0.2, 0.6},
    {"pop_4", 0.2, 0.6},         {"pop_5", 0.2, 0.6},
    {"pop_6", 0.2, 0.6},         {"win_flourish", 0.5, 1.2},
    {"pick", 0.04, 0.15},        {"refuse", 0.12, 0.35},
};

TEST(SoundBankTest, CataloguesEveryIdTheGamePlays) {
    std::vector<std::string> expected;
    for (const Expected& e : kSounds) expected.emplace_back(e.id);
    EXPECT_EQ(SoundBank::Ids(), expected);
    EXPECT_TRUE(SoundBank::IsLooping("ingame-bgmusic"));
    EXPECT_FALSE(SoundBank::IsLooping("coin"));
    EXPECT_FALSE(SoundBank::Has("no-such-sound"));
    EXPECT_EQ(SoundBank::Make("no-such-sound").Size(), 0u);
}

// Loud, clipped, offset or late sounds are what makes a game tiring to listen to.
TEST(SoundBankTest, EverySoundIsGentleCleanAndPrompt) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.id);
        const std::vector<float>& samples = Made(e.id);
        const Figures f = Measure(samples, SoundBank::kSampleRate);
        EXPECT_GE(f.seconds, e.minSeconds);
        EXPECT_LE(f.seconds, e.maxSeconds);
        EXPECT_LT(Db(f.peak), -2.5) << "peak " << Db(f.peak) << " dBFS";
        EXPECT_GT(Db(f.peak), -10.0) << "peak " << Db(f.peak) << " dBFS";
        EXPECT_LT(std::abs(f.mean), 0.002) << "offset " << f.mean;
        EXPECT_GT(Db(f.rms), -40.0) << "rms " << Db(f.rms) << " dBFS";
        EXPECT_LT(Db(f.rms), -9.0) << "rms " << Db(f.rms) << " dBFS";
        EXPECT_LE(f.firstAudibleMs, 5.0);
        std::size_t clipped = 0;
        for (const float s : samples) clipped += std::abs(s) >= 0.999f;
        EXPECT_EQ(clipped, 0u);
        if (!SoundBank::IsLooping(e.id)) {
            EXPECT_LT(std::abs(samples.front()), 0.01) << "starts with a click";
            EXPECT_LT(std::abs(samples.back()), 0.01) << "ends with a click";
        }
    }
}

TEST(SoundBankTest, TheSameSamplesOnEveryBuild) {
    for (const char* id : {"diving", "coins-awarded", "insert"}) {
        EXPECT_EQ(SoundBank::Make(id).Samples(), Made(id)) << id;
    }
}

// The file the build wrote is the one the recipe makes now.
TEST(SoundBankTest, BuildWroteEverySoundAsSixteenBitMono) {
    const std::filesystem::path folder = POPLINE_BUILT_SOUNDS_DIR;
    for (const std::string& id : SoundBank::Ids()) {
        SCOPED_TRACE(id);
        const auto file = WavFile::Read(folder / (id + ".wav"));
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->sampleRate, 44100);
        EXPECT_EQ(file->channels, 1);
        const std::vector<float>& made = Made(id);
        ASSERT_EQ(file->samples.size(), made.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < made.size(); ++i) differing += file->samples[i] != WavFile::ToPcm(made[i]);
        EXPECT_EQ(differing, 0u);
    }
}

// Where a sound's energy sits: the frequency that halves it, from a fine spectrum of its first
// tenth of a second.
double MedianFrequency(const std::vector<float>& samples, int rate) {
    std::vector<double> window(samples.begin(), samples.begin() + std::min<std::size_t>(samples.size(), rate / 10));
    std::vector<double> energy;
    std::vector<double> frequencies;
    for (double hz = 200; hz < 8000; hz *= 1.02) {
        const double w = 2 * kPi * hz / rate;
        const double coefficient = 2 * std::cos(w);
        double s1 = 0;
        double s2 = 0;
        for (const double sample : window) {
            const double s0 = sample + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        energy.push_back(s1 * s1 + s2 * s2 - coefficient * s1 * s2);
        frequencies.push_back(hz);
    }
    double total = 0;
    for (const double e : energy) total += e;
    double running = 0;
    for (std::size_t i = 0; i < energy.size(); ++i) {
        running += energy[i];
        if (running >= total / 2) return frequencies[i];
    }
    return frequencies.back();
}

// A chain climbs: every step sits clearly above the one before, and the first above the pop itself.
TEST(SoundBankTest, EachChainPopIsAStepHigherThanTheLast) {
    double previous = MedianFrequency(Made("destroy_stickman"), SoundBank::kSampleRate);
    for (const char* id : {"pop_2", "pop_3", "pop_4", "pop_5", "pop_6"}) {
        const double pitch = MedianFrequency(Made(id), SoundBank::kSampleRate);
        // Three semitones are a ratio of 1.19; a little less leaves room for the measure.
        EXPECT_GT(pitch, previous * 1.1) << id << ": " << pitch << " Hz after " << previous << " Hz";
        previous = pitch;
    }
}

// ---- The music's loop point ----------------------------------------------------

// Energy at each of a set of log-spaced frequencies of a Hann-windowed stretch.
std::vector<double> Spectrum(const std::vector<double>& window, int rate) {
    std::vector<double> bands;
    for (double hz = 60; hz < 16000; hz *= 1.25) {
        const double w = 2 * kPi * hz / rate;
        const double coefficient = 2 * std::cos(w);
        double s1 = 0;
        double s2 = 0;
        for (std::size_t i = 0; i < window.size(); ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * kPi * i / (window.size() - 1));
            const double s0 = window[i] * hann + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        bands.push_back(s1 * s1 + s2 * s2 - coefficient * s1 * s2);
    }
    return bands;
}

double LogSimilarity(const std::vector<double>& a, const std::vector<double>& b) {
    double dot = 0;
    double na = 0;
    double nb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double x = std::log10(a[i] + 1e-9) + 9;
        const double y = std::log10(b[i] + 1e-9) + 9;
        dot += x * y;
        na += x * x;
        nb += y * y;
    }
    return dot / std::sqrt(na * nb);
}

// Samples [from, from + count) of the music played on repeat.
std::vector<double> Looped(const std::vector<float>& music, long from, std::size_t count) {
    const long size = static_cast<long>(music.size());
    std::vector<double> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = music[static_cast<std::size_t>(((from + static_cast<long>(i)) % size + size) % size)];
    return out;
}

// A loop that does not wrap its echoes and tails jumps or thins out at the seam.
TEST(SoundBankTest, MusicLoopsWithoutASeam) {
    const std::vector<float>& music = Made("ingame-bgmusic");
    ASSERT_GT(music.size(), 44100u);
    const int rate = SoundBank::kSampleRate;

    std::vector<double> steps;
    for (std::size_t i = 1; i < music.size(); ++i) steps.push_back(std::abs(music[i] - music[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    const double typicalStep = steps[steps.size() / 2];
    EXPECT_LE(std::abs(music.front() - music.back()), 2 * typicalStep) << "the seam jumps";

    // The half second either side of the seam sounds like the stretches just before and after it.
    const std::size_t half = static_cast<std::size_t>(rate / 2);
    const long size = static_cast<long>(music.size());
    const auto seam = Spectrum(Looped(music, size - static_cast<long>(half), 2 * half), rate);
    const auto before = Spectrum(Looped(music, size - 3 * static_cast<long>(half), 2 * half), rate);
    const auto after = Spectrum(Looped(music, static_cast<long>(half), 2 * half), rate);
    EXPECT_GT(LogSimilarity(seam, before), 0.95);
    EXPECT_GT(LogSimilarity(seam, after), 0.95);

    // Bar one follows the last bar only through the loop, bar five follows the same chord directly:
    // an unwrapped room, echo or pad tail leaves bar one drier and thinner than bar five.
    auto rms = [](const std::vector<double>& w) {
        double sq = 0;
        for (const double s : w) sq += s * s;
        return std::sqrt(sq / w.size());
    };
    const double barOne = rms(Looped(music, 0, half));
    const double barFive = rms(Looped(music, size / 2, half));
    EXPECT_LT(std::abs(Db(barOne) - Db(barFive)), 0.15) << Db(barOne) << " vs " << Db(barFive);
    EXPECT_GT(LogSimilarity(Spectrum(Looped(music, 0, half), rate), Spectrum(Looped(music, size / 2, half), rate)),
              0.97);
}

}  // namespace
}  // namespace synth
