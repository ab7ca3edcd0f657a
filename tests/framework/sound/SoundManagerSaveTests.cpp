#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "SoundTestSupport.h"
#include "engine/services/IHaptics.h"
#include "engine/services/ILog.h"
#include "framework/save/SaveManager.h"
#include "framework/sound/SoundManager.h"
#include "support/TempFolder.h"

namespace sound_testing {
namespace {

using engine::HapticPreset;
using engine::LogLevel;

std::filesystem::path FixturePath() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fixtures" / "save.json";
}

// What a saved member gives the three switches.
struct LoadCase {
    const char* name;
    const char* save;  // the whole file; null: no file
    bool music;
    bool effects;
    bool vibration;
    const char* warning;  // a fragment of the warning logged, or null for none
    friend void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }
};

class SoundManagerLoadTest : public SoundTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(SoundManagerLoadTest, ReadsTheSwitchesAndGivesTheVibrationOneToTheHaptics) {
    const LoadCase& c = GetParam();
    if (c.save) WriteSave(c.save);
    SoundManager& sounds = MakeManagers();
    EXPECT_EQ(sounds.IsMusicOn(), c.music);
    EXPECT_EQ(sounds.IsSoundEffectsOn(), c.effects);
    EXPECT_EQ(sounds.IsVibrationOn(), c.vibration);
    EXPECT_EQ(engine->Haptics().IsEnabled(), c.vibration);
    if (c.warning) {
        EXPECT_TRUE(Logged(LogLevel::Warning, c.warning)) << c.warning;
    } else {
        EXPECT_EQ(Log().Count(LogLevel::Warning), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SoundManagerLoadTest,
    testing::Values(
        LoadCase{"first_run", nullptr, true, true, true, nullptr},
        LoadCase{"all_off",
                 R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":false,"is_vibration_on":false}})",
                 false, false, false, nullptr},
        // An older save without one of the keys: that switch is off.
        LoadCase{"vibration_missing", R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":true}})", true,
                 true, false, nullptr},
        LoadCase{"empty_member", R"({"sound_manager":{}})", false, false, false, nullptr},
        LoadCase{"other_modules_only", R"({"tutorial_manager":{"firstStickmanPlaceCompleted":true}})", true, true, true,
                 nullptr},
        // Damaged values read as missing, with a line saying which.
        LoadCase{"number_for_a_switch",
                 R"({"sound_manager":{"is_music_on":1,"is_sound_effects_on":true,"is_vibration_on":true}})", false,
                 true, true, "[SoundManager] The saved \"is_music_on\" is 1, not true or false; the switch is off."},
        LoadCase{"text_for_a_switch",
                 R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":"yes","is_vibration_on":true}})", true,
                 false, true, "\"is_sound_effects_on\" is \"yes\", not true or false"},
        LoadCase{"member_of_the_wrong_kind", R"({"sound_manager":[true,false,false]})", true, true, true,
                 "[SoundManager] The saved \"sound_manager\" is [true,false,false], not an object; every switch starts "
                 "on."}));

// The hand-written save of every module: its sound member has music and vibration off.
TEST_F(SoundTest, TheFixtureSaveSilencesMusicAndVibration) {
    WriteSave(testing_support::TempFolder::ReadFile(FixturePath()));
    SoundManager& sounds = MakeManagers();
    EXPECT_FALSE(sounds.IsMusicOn());
    EXPECT_TRUE(sounds.IsSoundEffectsOn());
    EXPECT_FALSE(sounds.IsVibrationOn());

    // What a player notices after the restart: no music, no vibration, effects as ever.
    Frame();
    EXPECT_FALSE(audio->IsMusicPlaying());
    engine->Haptics().Play(HapticPreset::MediumImpact);
    EXPECT_TRUE(haptics->Performed().empty());
    sounds.Play("insert");
    EXPECT_EQ(audio->PlayedSounds(), std::vector<std::string>{"insert"});
}

// The member is written compactly, its keys in their order; a new run reads back what was saved.
TEST_F(SoundTest, TheSwitchesAreSavedAsCompactTextAndLoadedAgain) {
    SoundManager& sounds = MakeManagers();
    ASSERT_TRUE(Veltrasko::SaveManager::Instance()->Save());
    EXPECT_EQ(SaveText(),
              R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":true,"is_vibration_on":true}})");

    sounds.SetSoundTypeOnOff(SoundType::Music, false);
    sounds.SetVibrationOnOff(false);
    engine->SetApplicationPaused(true);
    EXPECT_EQ(SaveText(),
              R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":true,"is_vibration_on":false}})");

    // The next run of the game, over the same data folder.
    engine.reset();
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.quietLog = true;
    engine = std::make_unique<engine::Engine>(options);
    SoundManager& again = MakeManagers();
    EXPECT_FALSE(again.IsMusicOn());
    EXPECT_TRUE(again.IsSoundEffectsOn());
    EXPECT_FALSE(again.IsVibrationOn());
    EXPECT_FALSE(engine->Haptics().IsEnabled());
}

// The vibration switch is the haptics switch: no preset is felt while it is off.
TEST_F(SoundTest, TheVibrationSwitchSilencesTheHapticsAtOnce) {
    SoundManager& sounds = MakeManagers();
    engine->Haptics().Play(HapticPreset::MediumImpact);
    sounds.SetVibrationOnOff(false);
    engine->Haptics().Play(HapticPreset::Success);
    sounds.SetVibrationOnOff(true);
    engine->Haptics().Play(HapticPreset::Success);
    EXPECT_EQ(haptics->Performed(), (std::vector<HapticPreset>{HapticPreset::MediumImpact, HapticPreset::Success}));
}

// A window opens its device after the level is built: the new haptics service gets the saved
// switch, and the music that plays starts again on the new audio service.
TEST_F(SoundTest, ServicesReplacedAfterTheStartGetTheSwitchAndTheMusic) {
    WriteSave(R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":true,"is_vibration_on":false}})");
    MakeManagers();
    Frame();
    ASSERT_TRUE(audio->IsMusicPlaying());

    auto laterHaptics = std::make_unique<engine::RecordingHaptics>();
    engine::RecordingHaptics* device = laterHaptics.get();
    engine->SetHaptics(std::move(laterHaptics));
    auto laterAudio = std::make_unique<engine::RecordingAudio>();
    engine::RecordingAudio* speakers = laterAudio.get();
    engine->SetAudio(std::move(laterAudio));
    audio = nullptr;
    Frame();
    engine->Haptics().Play(HapticPreset::Success);
    EXPECT_TRUE(device->Performed().empty());
    EXPECT_TRUE(speakers->IsMusicPlaying());
    EXPECT_EQ(speakers->MusicId(), "ingame-bgmusic");
    EXPECT_TRUE(speakers->MusicLoops());
}

// A second manager would save switches nobody changes over the ones the player set.
TEST_F(SoundTest, ASecondManagerHandsItsSoundsToTheFirstAndSavesNothing) {
    SoundManager& sounds = MakeManagers();
    engine::SceneObject* other = engine::SceneObject::Create("Other managers");
    other->SetActive(false);
    auto& second = other->AddComponent<SoundManager>();
    second.soundInfos = SmallTable();
    other->SetActive(true);
    EXPECT_TRUE(Logged(LogLevel::Warning, "[SoundManager] Another SoundManager is in charge"));
    EXPECT_EQ(SoundManager::Instance(), &sounds);

    sounds.SetSoundTypeOnOff(SoundType::SoundEffect, false);
    ASSERT_TRUE(Veltrasko::SaveManager::Instance()->Save());
    EXPECT_EQ(SaveText(),
              R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":false,"is_vibration_on":true}})");

    sounds.SetSoundTypeOnOff(SoundType::SoundEffect, true);
    second.Play("coin");
    EXPECT_EQ(SoundObjects(sounds), std::vector<std::string>{"sound_coin"});
    EXPECT_TRUE(SoundObjects(second).empty());
}

}  // namespace
}  // namespace sound_testing
