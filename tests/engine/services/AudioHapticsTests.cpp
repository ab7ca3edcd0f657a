#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/SoundsFolder.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// ---- Audio ---------------------------------------------------------------------

TEST(RecordingAudioTest, KeepsEffectsInOrderIncludingRepeats) {
    RecordingAudio audio;
    // The repeated id stands next to its twin, so a recorder that merged duplicates or kept a set
    // would fail.
    for (const char* id : {"insert", "insert", "destroy_stickman", "coin"}) audio.PlaySound(id);
    EXPECT_EQ(audio.PlayedSounds(), (std::vector<std::string>{"insert", "insert", "destroy_stickman", "coin"}));
    audio.Clear();
    EXPECT_TRUE(audio.PlayedSounds().empty());
}

TEST(RecordingAudioTest, MusicStartsReplacesAndStops) {
    struct Step {
        const char* action;  // "play", "stop"
        const char* id;
        bool loop;
        bool playing;
        const char* musicId;
        bool loops;
    };
    // The steps run in order on one recorder, so each row depends on the rows before it. Playing
    // menu replaces the running track without a stop in between. Stopping ends playback but keeps
    // the last id and loop flag, and a second stop changes nothing.
    const Step steps[] = {
        {"play", "ingame-bgmusic", true, true, "ingame-bgmusic", true},
        {"play", "menu", false, true, "menu", false},
        {"stop", "", false, false, "menu", false},
        {"stop", "", false, false, "menu", false},
        {"play", "ingame-bgmusic", true, true, "ingame-bgmusic", true},
        {"play", "", true, false, "", true},
    };
    RecordingAudio audio;
    EXPECT_FALSE(audio.IsMusicPlaying());
    for (const Step& step : steps) {
        if (std::string(step.action) == "play") {
            audio.PlayMusic(step.id, step.loop);
        } else {
            audio.StopMusic();
        }
        SCOPED_TRACE(std::string(step.action) + " " + step.id);
        EXPECT_EQ(audio.IsMusicPlaying(), step.playing);
        EXPECT_EQ(audio.MusicId(), step.musicId);
        EXPECT_EQ(audio.MusicLoops(), step.loops);
    }
}

TEST(RecordingAudioTest, VolumesAreClampedToTheUnitRange) {
    struct Case {
        float asked;
        float kept;
    };
    // Values inside 0 to 1, both ends included, are kept as they are. Those outside move to the
    // nearer end: -0.2 becomes 0 and 3 becomes 1.
    const Case cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.2f, 0.0f}, {3.0f, 1.0f}};
    for (const Case& c : cases) {
        // A new recorder for each case, so a volume kept from an earlier case cannot make a later
        // one pass.
        RecordingAudio audio;
        audio.SetSoundVolume(c.asked);
        audio.SetMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(audio.SoundVolume(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(audio.MusicVolume(), c.kept) << c.asked;
    }
}

// ---- Haptics -------------------------------------------------------------------

TEST(RecordingHapticsTest, TheSwitchStopsEveryPresetAndComesBack) {
    RecordingHaptics haptics;
    EXPECT_TRUE(haptics.IsEnabled());
    haptics.Play(HapticPreset::MediumImpact);
    haptics.SetEnabled(false);
    EXPECT_FALSE(haptics.IsEnabled());
    // Presets played while the switch is off are dropped, not held back until it is on again. If
    // they were queued, the final list would have four entries instead of two.
    haptics.Play(HapticPreset::Success);
    haptics.Play(HapticPreset::MediumImpact);
    haptics.SetEnabled(true);
    haptics.Play(HapticPreset::Success);
    EXPECT_EQ(haptics.Performed(), (std::vector<HapticPreset>{HapticPreset::MediumImpact, HapticPreset::Success}));
}

// ---- The engine's services -------------------------------------------------------

class EngineAudioTest : public testing_support::EngineTest {};

TEST_F(EngineAudioTest, HeadlessEngineRecordsAndAcceptsReplacements) {
    // The cast gives null if the engine's default is of another type, so the assertions below
    // prove that a headless engine starts with recorders.
    auto* defaultAudio = dynamic_cast<RecordingAudio*>(&engine->Audio());
    auto* defaultHaptics = dynamic_cast<RecordingHaptics*>(&engine->Haptics());
    ASSERT_NE(defaultAudio, nullptr);
    ASSERT_NE(defaultHaptics, nullptr);

    auto audio = std::make_unique<RecordingAudio>();
    // The raw pointer is taken before ownership moves to the engine, because the unique_ptr is
    // empty afterwards. It stays valid only as long as the engine keeps this recorder, which the
    // ignored null call below does not change.
    RecordingAudio* audioSeen = audio.get();
    engine->SetAudio(std::move(audio));
    engine->SetAudio(nullptr);  // ignored: the engine always has audio
    engine->Audio().PlaySound("click");
    EXPECT_EQ(audioSeen->PlayedSounds(), std::vector<std::string>{"click"});

    auto haptics = std::make_unique<RecordingHaptics>();
    RecordingHaptics* hapticsSeen = haptics.get();
    engine->SetHaptics(std::move(haptics));
    // A null replacement is ignored here as well, so the preset played next still reaches the
    // recorder installed just before.
    engine->SetHaptics(nullptr);
    engine->Haptics().Play(HapticPreset::Success);
    EXPECT_EQ(hapticsSeen->Performed(), std::vector<HapticPreset>{HapticPreset::Success});
}

// ---- Where the sounds are --------------------------------------------------------

TEST(SoundsFolderTest, FlagBeatsEnvironmentBeatsBuiltIn) {
    struct Case {
        const char* flag;
        const char* environment;
        const char* builtIn;
        const char* expected;
    };
    // With all three given, the flag wins. The environment entry may also be a null pointer, which
    // stands for an unset variable and must not be turned into a path.
    const Case cases[] = {
        {"/flag", "/env", "/built", "/flag"}, {"", "/env", "/built", "/env"}, {"", "", "/built", "/built"},
        {"", nullptr, "/built", "/built"},    {"/flag", nullptr, "", "/flag"}, {"", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundsFolder::Resolve(c.flag, c.environment, c.builtIn), std::filesystem::path(c.expected))
            << c.flag << " | " << (c.environment ? c.environment : "(unset)") << " | " << c.builtIn;
    }
}

}  // namespace
}  // namespace engine
