#include "tools/synth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace synth {

namespace {

// The low byte goes first: 44100, which is 0xAC44, is stored as 44 AC 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The tag must have at least four characters; its terminating null is not written. That is why
// "fmt " carries a trailing space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The caller must have checked that four bytes exist at this position. Each byte is widened before
// the shift, so a top byte of 0x80 or more cannot land in the sign bit of an int.
std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8 |
           static_cast<std::uint32_t>(in[at + 2]) << 16 | static_cast<std::uint32_t>(in[at + 3]) << 24;
}

std::uint16_t GetU16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint16_t>(in[at] | in[at + 1] << 8);
}

bool TagAt(const std::vector<std::uint8_t>& in, std::size_t at, const char* tag) {
    return at + 4 <= in.size() && std::memcmp(in.data() + at, tag, 4) == 0;
}

}  // namespace

std::int16_t WavFile::ToPcm(float sample) {
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // Both signs use the same scale, so -1 gives -32767 and -32768 is not produced. 0.5 gives
    // 16383.5, which rounds away from zero to 16384.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

std::size_t WavFile::SampleCount(double seconds, int sampleRate) {
    // Without this a negative length would turn into a huge unsigned count.
    if (seconds <= 0 || sampleRate <= 0) return 0;
    return static_cast<std::size_t>(std::llround(seconds * sampleRate));
}

std::vector<std::uint8_t> WavFile::Encode(const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * 2);  // byte rate
    PutU16(out, 2);                                           // block align
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const float sample : samples) PutU16(out, static_cast<std::uint16_t>(ToPcm(sample)));
    return out;
}

std::optional<WavData> WavFile::Decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12 || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) return std::nullopt;
    WavData data;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = GetU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Checked before any part of the body is read, so a chunk that claims more bytes than
        // remain ends the decoding.
        if (body + size > bytes.size()) return std::nullopt;
        if (TagAt(bytes, at, "fmt ")) {
            if (size < 16 || GetU16(bytes, body) != 1) return std::nullopt;
            data.channels = GetU16(bytes, body + 2);
            data.sampleRate = static_cast<int>(GetU32(bytes, body + 4));
            data.bitsPerSample = GetU16(bytes, body + 14);
            haveFormat = true;
        } else if (TagAt(bytes, at, "data")) {
            // The format chunk has to come first, because it tells how the data bytes are to be
            // read.
            if (!haveFormat || data.bitsPerSample != 16) return std::nullopt;
            // With an odd size the last byte is ignored.
            data.samples.resize(size / 2);
            for (std::size_t i = 0; i < data.samples.size(); ++i) {
                data.samples[i] = static_cast<std::int16_t>(GetU16(bytes, body + 2 * i));
            }
            return data;
        }
        // Other chunks are stepped over: one of size 5 moves the position by 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    return std::nullopt;
}

bool WavFile::Write(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate) {
    const std::vector<std::uint8_t> bytes = Encode(samples, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::fprintf(stderr, "Cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

std::optional<WavData> WavFile::Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // Stream buffer iterators take the raw bytes; formatted extraction would skip those that look
    // like white space. An empty file gives no bytes, which Decode rejects.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return Decode(bytes);
}

}  // namespace synth
