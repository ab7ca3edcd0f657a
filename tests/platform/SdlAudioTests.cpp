#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/IHaptics.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHaptics.h"
#include "support/EngineTest.h"

namespace platform {
namespace {

// A 0.1 s, 16-bit mono 44.1 kHz WAV of a quiet tone, written by hand so the
// test needs neither the synthesiser nor a sound card.
void WriteTone(const std::filesystem::path& path) {
    // 4410 samples at 44100 a second last 0.1 s and take 8820 bytes.
    const int count = 4410;
    std::vector<char> bytes;
    // WAV numbers are little-endian, so the lowest byte goes first: 44100 is 0xAC44 and is written
    // as 44 AC 00 00.
    auto u32 = [&](unsigned v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](unsigned v) {
        bytes.push_back(static_cast<char>(v & 0xff));
        bytes.push_back(static_cast<char>((v >> 8) & 0xff));
    };
    // Copies exactly four characters without the terminator, which is why "fmt " carries a
    // trailing space.
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    // Counts all the bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header and 8820 of samples.
    u32(36 + count * 2);
    tag("WAVE");
    tag("fmt ");
    // The format chunk has 16 bytes: PCM, one channel, the sample rate, 44100 * 2 = 88200 bytes a
    // second, 2 bytes a frame and 16 bits a sample.
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    tag("data");
    u32(count * 2);
    // A sawtooth from -2000 to 1960 that repeats after 100 samples, about 441 Hz. The mask keeps
    // the low 16 bits of negative samples.
    for (int i = 0; i < count; ++i) u16(static_cast<unsigned>(static_cast<short>((i % 100 - 50) * 40)) & 0xffff);
    // The stream is a temporary, so the file is flushed and closed when this statement ends.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// SDL's dummy driver mixes into nowhere, so the mixer runs for real without a device.
class SdlAudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineTest::SetUp();
        sounds = dataDir / "sounds";
        std::filesystem::create_directories(sounds);
        WriteTone(sounds / "coin.wav");
        WriteTone(sounds / "ingame-bgmusic.wav");
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The environment belongs to the whole process; left set, it would choose the driver for
        // later tests too.
        unsetenv("SDL_AUDIODRIVER");
    }
    std::filesystem::path sounds;
};

TEST_F(SdlAudioTest, PlaysWhatItFindsAndWarnsOnceAboutWhatItDoesNot) {
    SdlAudio audio(sounds);
    ASSERT_TRUE(audio.DeviceOpen());
    audio.PlaySound("coin");
    audio.PlaySound("missing");
    audio.PlaySound("missing");
    std::size_t warnings = 0;
    // A matching entry adds one, so two requests for the missing sound must leave a single
    // warning.
    for (const auto& entry : Log().Entries()) {
        warnings += entry.level == engine::LogLevel::Warning && entry.message.find("missing") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1u);
    EXPECT_FALSE(Logged(engine::LogLevel::Warning, "coin"));
}

TEST_F(SdlAudioTest, MusicLoopsUntilStoppedAndMissingMusicStopsTheOld) {
    SdlAudio audio(sounds);
    ASSERT_TRUE(audio.DeviceOpen());
    audio.PlayMusic("ingame-bgmusic", true);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    // Music is started again first, so the silence checked below comes from the failed request and
    // not from the earlier stop.
    audio.PlayMusic("ingame-bgmusic", true);
    audio.PlayMusic("no-such-music", true);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no-such-music"));
}

TEST_F(SdlAudioTest, WithoutADeviceEverythingIsSilentAndSafe) {
    // Replaces the fixture's choice before SdlAudio is constructed, so that opening the device
    // fails.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio(sounds);
    EXPECT_FALSE(audio.DeviceOpen());
    audio.PlaySound("coin");
    audio.PlayMusic("ingame-bgmusic", true);
    audio.SetMusicVolume(0.5f);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "[Audio]"));
}

// Stronger and longer for a win than for a drop, and lighter for a pick than for a button, or
// they feel the same in the hand.
TEST(SdlHapticsTest, SuccessIsStrongerAndLongerThanAnImpact) {
    const RumbleShape light = SdlHaptics::ShapeOf(engine::HapticPreset::LightImpact);
    const RumbleShape impact = SdlHaptics::ShapeOf(engine::HapticPreset::MediumImpact);
    const RumbleShape success = SdlHaptics::ShapeOf(engine::HapticPreset::Success);
    for (const RumbleShape& shape : {light, impact, success}) {
        EXPECT_GT(shape.strength, 0.0f);
        EXPECT_LE(shape.strength, 1.0f);
        EXPECT_GT(shape.milliseconds, 0u);
    }
    EXPECT_GT(success.strength, impact.strength);
    EXPECT_GT(success.milliseconds, impact.milliseconds);
    EXPECT_LT(light.strength, impact.strength);
    EXPECT_LT(light.milliseconds, impact.milliseconds);
}

}  // namespace
}  // namespace platform
