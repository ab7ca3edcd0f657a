#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/services/IHaptics.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/HeartManager.h"
#include "ui/settings/SettingsController.h"
#include "ui/settings/SettingsPopup.h"
#include "ui/settings/SettingsScene.h"

namespace {

using Veltrasko::ToggleSwitch;

constexpr const char* kEffectsOnlySave =
    R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":true,"is_vibration_on":false}})";

// The four switches on one panel, as both the popup and the settings screen have them.
class SettingsSwitchesTest : public settings_test::SettingsScene {
protected:
    void MakePanel() {
        panel = Place("Settings", *canvas, {0, 0}, {1080, 1920});
        pushAlarm = &MakeSwitch("PushAlarm", *panel, {700, 1400});
        effects = &MakeSwitch("Effects", *panel, {700, 1200});
        music = &MakeSwitch("Music", *panel, {700, 1000});
        vibration = &MakeSwitch("Vibration", *panel, {700, 800});
        // What the scene gave them: all on.
        for (ToggleSwitch* toggle : {pushAlarm, effects, music, vibration}) toggle->SetToggleWithoutNotify(true);
    }
    template <class Settings>
    void Wire(Settings& settings) {
        settings.pushAlarmSetting = pushAlarm;
        settings.soundFxSetting = effects;
        settings.musicFxSetting = music;
        settings.vibrationSetting = vibration;
    }

    engine::SceneObject* panel = nullptr;
    ToggleSwitch* pushAlarm = nullptr;
    ToggleSwitch* effects = nullptr;
    ToggleSwitch* music = nullptr;
    ToggleSwitch* vibration = nullptr;
};

class SettingsPopupTest : public SettingsSwitchesTest {
protected:
    void SetUp() override {
        SettingsSwitchesTest::SetUp();
        MakeManagers(kEffectsOnlySave);
        MakePanel();
        popup = &panel->AddComponent<Veltrasko::SettingsPopup>();
        Wire(*popup);
        popups->Register("settings", *popup);
        Frame();
    }
    void Open() {
        popups->Show("settings");
        Seconds(0.4);
    }
    void Close() {
        popup->Hide(true);
        Seconds(0.4);
    }

    Veltrasko::SettingsPopup* popup = nullptr;
};

TEST_F(SettingsPopupTest, OpeningShowsTheStoredValuesAndAChangeShowsNextTime) {
    Open();
    EXPECT_TRUE(effects->IsOn());
    EXPECT_FALSE(music->IsOn());
    EXPECT_FALSE(vibration->IsOn());
    EXPECT_FLOAT_EQ(music->handle->AnchoredPosition().x, -75.0f) << "the knob is where the value says";
    TapOn(*music);
    EXPECT_TRUE(sound->IsMusicOn());
    Close();
    sound->SetSoundTypeOnOff(Veltrasko::SoundManager::SoundType::SoundEffect, false);  // changed elsewhere
    Open();
    EXPECT_TRUE(music->IsOn());
    EXPECT_FALSE(effects->IsOn());
}

TEST_F(SettingsPopupTest, EverySwitchIsStoredAndVibrationTurnsTheHapticsWithIt) {
    Open();
    TapOn(*effects);
    TapOn(*music);
    TapOn(*vibration);
    EXPECT_FALSE(sound->IsSoundEffectsOn());
    EXPECT_TRUE(sound->IsMusicOn());
    EXPECT_TRUE(sound->IsVibrationOn());
    EXPECT_TRUE(engine->Haptics().IsEnabled());
    const nlohmann::json saved = SavedSwitches();
    EXPECT_EQ(saved["is_sound_effects_on"], false);
    EXPECT_EQ(saved["is_music_on"], true);
    EXPECT_EQ(saved["is_vibration_on"], true);
}

TEST_F(SettingsPopupTest, ThePushAlarmSwitchIsHiddenSinceNothingStandsBehindIt) {
    Open();
    EXPECT_FALSE(pushAlarm->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(vibration->GetSceneObject().ActiveInHierarchy());
}

TEST_F(SettingsPopupTest, ASecondShowingStoresATapOnce) {
    Open();
    Close();
    Open();
    int stores = 0;
    engine::Connection counted = effects->valueChanged.AddListener([&](bool) { ++stores; });
    TapOn(*effects);
    EXPECT_EQ(stores, 1);
    EXPECT_FALSE(sound->IsSoundEffectsOn());
    Close();
    Open();
    EXPECT_FALSE(effects->IsOn());
}

// The vibration switch of the settings screen is stored like the popup's and read back by the
// next run's sound manager.
class SettingsControllerTest : public SettingsSwitchesTest {
protected:
    void SetUp() override {
        SettingsSwitchesTest::SetUp();
        MakeManagers(kEffectsOnlySave);
        managers->AddComponent<Veltrasko::CoinManager>();
        managers->AddComponent<Veltrasko::HeartManager>();
        game = &managers->AddComponent<Veltrasko::GameManager>();
        MakePanel();
        controller = &panel->AddComponent<Veltrasko::SettingsController>();
        Wire(*controller);
        panel->SetActive(false);
        panel->SetActive(true);
        Frame();
    }

    Veltrasko::GameManager* game = nullptr;
    Veltrasko::SettingsController* controller = nullptr;
};

TEST_F(SettingsControllerTest, TheScreenShowsTheStoredValuesAndStoresVibration) {
    EXPECT_TRUE(effects->IsOn());
    EXPECT_FALSE(music->IsOn());
    EXPECT_FALSE(vibration->IsOn());
    EXPECT_FALSE(pushAlarm->GetSceneObject().ActiveInHierarchy());
    TapOn(*vibration);
    EXPECT_TRUE(game->VibrationOn);
    EXPECT_TRUE(sound->IsVibrationOn());
    EXPECT_TRUE(engine->Haptics().IsEnabled());
    TapOn(*effects);
    EXPECT_FALSE(game->SoundOn);
    EXPECT_FALSE(sound->IsSoundEffectsOn());
    const std::string saved = SavedSwitches().dump();

    // The next run reads it back.
    engine::Destroy(managers);
    Frame();
    MakeManagers(R"({"sound_manager":)" + saved + "}");
    EXPECT_TRUE(sound->IsVibrationOn());
    EXPECT_FALSE(sound->IsSoundEffectsOn());
    EXPECT_FALSE(sound->IsMusicOn());
}

}  // namespace
