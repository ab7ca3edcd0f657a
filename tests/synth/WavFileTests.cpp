#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/synth/WavFile.h"

namespace synth {
namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

// Players refuse, or play noise from, a file whose header disagrees with its data.
TEST(WavFileTest, HeaderDescribesSixteenBitMonoAtTheRate) {
    const std::vector<float> samples(1000, 0.25f);
    const std::vector<std::uint8_t> bytes = WavFile::Encode(samples, 44100);
    ASSERT_EQ(bytes.size(), 44u + 2000u);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field themselves: 2044 - 8 = 2036.
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(U32(bytes, 16), 16u);
    EXPECT_EQ(U16(bytes, 20), 1);           // PCM
    EXPECT_EQ(U16(bytes, 22), 1);           // channels
    EXPECT_EQ(U32(bytes, 24), 44100u);      // sample rate
    EXPECT_EQ(U32(bytes, 28), 44100u * 2);  // bytes a second
    EXPECT_EQ(U16(bytes, 32), 2);           // block align
    EXPECT_EQ(U16(bytes, 34), 16);          // bits
    EXPECT_EQ(Tag(bytes, 36), "data");
    EXPECT_EQ(U32(bytes, 40), 2000u);
}

TEST(WavFileTest, SampleCountForADuration) {
    struct Case {
        double seconds;
        int rate;
        std::size_t expected;
    };
    const Case cases[] = {
        {1.0, 44100, 44100}, {0.5, 44100, 22050}, {1.5, 44100, 66150},   {0.0, 44100, 0},
        {-1.0, 44100, 0},    {0.001, 44100, 44},  {20.0, 44100, 882000}, {1.0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WavFile::SampleCount(c.seconds, c.rate), c.expected) << c.seconds << " s at " << c.rate;
    }
}

// Full scale must map to the extremes without wrapping round to the other sign.
TEST(WavFileTest, SamplesConvertToPcmWithClamping) {
    struct Case {
        float sample;
        std::int16_t expected;
    };
    // The scale is 32767 both ways, so -1 gives -32767 and not -32768. 0.5 is 16383.5 before
    // rounding and must come out as 16384.
    const Case cases[] = {{0.0f, 0}, {1.0f, 32767}, {-1.0f, -32767}, {1.5f, 32767}, {-3.0f, -32767}, {0.5f, 16384}};
    for (const Case& c : cases) EXPECT_EQ(WavFile::ToPcm(c.sample), c.expected) << c.sample;
}

TEST(WavFileTest, RoundTripThroughAFileKeepsEverySample) {
    std::vector<float> samples;
    for (int i = 0; i < 257; ++i) samples.push_back(static_cast<float>((i % 37) - 18) / 18.0f);
    const auto path = std::filesystem::temp_directory_path() / "popline_wav_round_trip.wav";
    ASSERT_TRUE(WavFile::Write(path, samples, 22050));
    const auto read = WavFile::Read(path);
    // Removed before the checks, so a failed assertion below leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->sampleRate, 22050);
    EXPECT_EQ(read->channels, 1);
    EXPECT_EQ(read->bitsPerSample, 16);
    ASSERT_EQ(read->samples.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(read->samples[i], WavFile::ToPcm(samples[i])) << i;
}

TEST(WavFileTest, DecodeRefusesWhatIsNotSixteenBitPcm) {
    const std::vector<std::uint8_t> good = WavFile::Encode(std::vector<float>(8, 0.1f), 44100);
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        std::size_t truncateTo;
    };
    // Writing 'R' at 0 changes nothing, so those rows test only the cut. Eight samples encode to
    // 60 bytes: 50 leaves 6 of the 16 data bytes, and 10 ends inside the header.
    const Case cases[] = {
        {"not RIFF", 0, 'X', 0},     {"not WAVE", 8, 'X', 0},        {"compressed", 20, 3, 0},
        {"8-bit samples", 34, 8, 0}, {"data cut short", 0, 'R', 50}, {"only a header", 0, 'R', 10},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        bytes[c.at] = c.value;
        if (c.truncateTo) bytes.resize(c.truncateTo);
        EXPECT_FALSE(WavFile::Decode(bytes).has_value()) << c.what;
    }
    // The unedited bytes must decode, or the refusals above would prove nothing.
    EXPECT_TRUE(WavFile::Decode(good).has_value());
}

}  // namespace
}  // namespace synth
