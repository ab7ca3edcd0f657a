#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/DeferredAudio.h"
#include "engine/services/DeferredHaptics.h"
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

// ---- Devices that open after the first frame ----------------------------------------

// A clock the test moves by hand.
struct HandClock {
    double seconds = 100.0;
    std::function<double()> Reader() {
        return [this] { return seconds; };
    }
};

TEST(DeferredAudioTest, EffectsAskedBeforeTheDeviceOpensPlayWhenItDoesUnlessTooOld) {
    struct Asked {
        const char* id;
        double at;  // seconds after the clock's start
    };
    struct Case {
        const char* name;
        std::vector<Asked> asked;
        double startAt;
        std::vector<std::string> played;
    };
    const double fresh = DeferredAudio::kFreshSeconds;
    const Case cases[] = {
        {"a click in the first frames", {{"click", 0.016}}, 0.1, {"click"}},
        {"several in order, repeats kept",
         {{"click", 0.0}, {"insert", 0.02}, {"click", 0.03}},
         0.2,
         {"click", "insert", "click"}},
        {"just fresh enough", {{"click", 0.0}}, fresh, {"click"}},
        {"too old, the newer kept", {{"coin", 0.0}, {"click", fresh}}, fresh + 0.5, {"click"}},
        {"nothing asked", {}, 0.5, {}},
    };
    for (const Case& c : cases) {
        HandClock clock;
        DeferredAudio audio(clock.Reader());
        for (const Asked& asked : c.asked) {
            clock.seconds = 100.0 + asked.at;
            audio.PlaySound(asked.id);
        }
        EXPECT_EQ(audio.WaitingSounds(), c.asked.size()) << c.name;
        clock.seconds = 100.0 + c.startAt;
        auto device = std::make_unique<RecordingAudio>();
        RecordingAudio& heard = *device;
        audio.Start(std::move(device));
        EXPECT_EQ(heard.PlayedSounds(), c.played) << c.name;
        EXPECT_EQ(audio.WaitingSounds(), 0u) << c.name;
        // From then on straight through, at once.
        audio.PlaySound("after");
        ASSERT_FALSE(heard.PlayedSounds().empty()) << c.name;
        EXPECT_EQ(heard.PlayedSounds().back(), "after") << c.name;
    }
}

TEST(DeferredAudioTest, TheMusicAndVolumesAskedMeanwhileReachTheDevice) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;  // "play:<id>:loop", "play:<id>:once", "stop", "sound:<v>", "music:<v>"
        bool playing;
        std::string musicId;
        bool loops;
        float soundVolume;
        float musicVolume;
    };
    const Case cases[] = {
        {"the level's music", {"play:ingame-bgmusic:loop"}, true, "ingame-bgmusic", true, 1.0f, 1.0f},
        {"the last music asked wins",
         {"play:menu:once", "play:ingame-bgmusic:loop"},
         true,
         "ingame-bgmusic",
         true,
         1.0f,
         1.0f},
        {"stopped before the device opened", {"play:menu:loop", "stop"}, false, "", false, 1.0f, 1.0f},
        {"volumes, clamped", {"sound:0.25", "music:3", "play:menu:once"}, true, "menu", false, 0.25f, 1.0f},
        {"a muted player", {"sound:0", "music:0"}, false, "", false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        DeferredAudio audio;
        for (const std::string& step : c.steps) {
            if (step.rfind("play:", 0) == 0) {
                const size_t colon = step.rfind(':');
                audio.PlayMusic(step.substr(5, colon - 5), step.substr(colon + 1) == "loop");
            } else if (step == "stop") {
                audio.StopMusic();
            } else if (step.rfind("sound:", 0) == 0) {
                audio.SetSoundVolume(std::stof(step.substr(6)));
            } else {
                audio.SetMusicVolume(std::stof(step.substr(6)));
            }
        }
        // The game reads the music as it will be.
        EXPECT_EQ(audio.IsMusicPlaying(), c.playing) << c.name;
        auto device = std::make_unique<RecordingAudio>();
        RecordingAudio& heard = *device;
        audio.Start(std::move(device));
        EXPECT_EQ(heard.IsMusicPlaying(), c.playing) << c.name;
        EXPECT_EQ(heard.MusicId(), c.musicId) << c.name;
        EXPECT_EQ(heard.MusicLoops(), c.loops) << c.name;
        EXPECT_FLOAT_EQ(heard.SoundVolume(), c.soundVolume) << c.name;
        EXPECT_FLOAT_EQ(heard.MusicVolume(), c.musicVolume) << c.name;
        audio.StopMusic();
        EXPECT_FALSE(heard.IsMusicPlaying()) << c.name;
    }
}

class DeferredAudioLogTest : public testing_support::EngineTest {};

TEST_F(DeferredAudioLogTest, TooManyOrTooOldEffectsAreDroppedAndCounted) {
    HandClock clock;
    DeferredAudio audio(clock.Reader());
    audio.PlaySound("stale");
    clock.seconds += DeferredAudio::kFreshSeconds + 1.0;
    for (size_t i = 0; i < DeferredAudio::kMostWaiting + 3; ++i) audio.PlaySound("pop" + std::to_string(i));
    EXPECT_EQ(audio.WaitingSounds(), DeferredAudio::kMostWaiting);
    auto device = std::make_unique<RecordingAudio>();
    RecordingAudio& heard = *device;
    // The stale one and the three pushed out.
    EXPECT_EQ(audio.Start(std::move(device)), 4u);
    ASSERT_EQ(heard.PlayedSounds().size(), DeferredAudio::kMostWaiting);
    EXPECT_EQ(heard.PlayedSounds().front(), "pop3");
    EXPECT_EQ(heard.PlayedSounds().back(), "pop" + std::to_string(DeferredAudio::kMostWaiting + 2));

    // A second device changes nothing: the first keeps playing.
    EXPECT_EQ(audio.Start(std::make_unique<RecordingAudio>()), 0u);
    audio.PlaySound("click");
    EXPECT_EQ(audio.BackEnd(), &heard);
    EXPECT_EQ(heard.PlayedSounds().back(), "click");
}

TEST(DeferredHapticsTest, FreshRumblesPlayWhenTheDeviceOpensAndTheSwitchStaysThePlayers) {
    HandClock clock;
    DeferredHaptics haptics(clock.Reader());
    haptics.Play(HapticPreset::Success);
    clock.seconds += DeferredHaptics::kFreshSeconds + 0.1;
    haptics.Play(HapticPreset::MediumImpact);
    haptics.SetEnabled(false);
    haptics.Play(HapticPreset::Success);  // switched off: never kept
    clock.seconds += 0.05;
    auto device = std::make_unique<RecordingHaptics>();
    RecordingHaptics& felt = *device;
    device->SetEnabled(false);  // whatever the back end came with, the player's switch decides
    haptics.Start(std::move(device));
    EXPECT_EQ(felt.Performed(), std::vector<HapticPreset>{HapticPreset::MediumImpact});

    haptics.Play(HapticPreset::Success);
    EXPECT_EQ(felt.Performed().size(), 1u) << "switched off";
    haptics.SetEnabled(true);
    haptics.Play(HapticPreset::Success);
    EXPECT_EQ(felt.Performed(), (std::vector<HapticPreset>{HapticPreset::MediumImpact, HapticPreset::Success}));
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
    const Case cases[] = {
        {"/flag", "/env", "/built", "/flag"}, {"", "/env", "/built", "/env"},  {"", "", "/built", "/built"},
        {"", nullptr, "/built", "/built"},    {"/flag", nullptr, "", "/flag"}, {"", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundsFolder::Resolve(c.flag, c.environment, c.builtIn), std::filesystem::path(c.expected))
            << c.flag << " | " << (c.environment ? c.environment : "(unset)") << " | " << c.builtIn;
    }
}

}  // namespace
}  // namespace engine
