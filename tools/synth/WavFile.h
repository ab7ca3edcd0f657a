#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace synth {

// What a decoded WAV file holds.
struct WavData {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;
};

// 16-bit PCM mono WAV files, the only kind the game ships.
class WavFile {
public:
    // ---- Encoding ----------------------------------------------------------
    // The whole file for mono samples in [-1, 1]; values outside are clamped.
    static std::vector<std::uint8_t> Encode(const std::vector<float>& samples, int sampleRate);
    // Reads a 16-bit PCM file back; nullopt when the bytes are not one.
    static std::optional<WavData> Decode(const std::vector<std::uint8_t>& bytes);

    // ---- Files -------------------------------------------------------------
    // Writes the file; false (and a message on standard error) when it cannot.
    static bool Write(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);
    static std::optional<WavData> Read(const std::filesystem::path& path);

    // ---- Helpers -----------------------------------------------------------
    // Samples in `seconds` at the rate, rounded to the nearest whole sample.
    static std::size_t SampleCount(double seconds, int sampleRate);
    static std::int16_t ToPcm(float sample);
};

}  // namespace synth
