#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/IHaptics.h"
#include "engine/ui/Button.h"
#include "flow/game/SystemManager.h"
#include "framework/popups/Popup.h"
#include "ui/settings/SettingButton.h"
#include "ui/settings/SettingsButton.h"
#include "ui/settings/SettingsScene.h"

namespace {

using Veltrasko::SettingButton;
using Veltrasko::SettingsButton;

constexpr float kOut = 900.0f;    // the gear's x: where the column slides to
constexpr float kAway = 1300.0f;  // off the screen's right edge

// The gear with four round buttons below it, parked off screen, and the shade behind.
class GearColumnTest : public settings_test::SettingsScene {
protected:
    void SetUp() override {
        SettingsScene::SetUp();
        MakeManagers(R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":false,"is_vibration_on":true}})");
        system = &managers->AddComponent<Veltrasko::SystemManager>();
        engine::SceneObject* shadeObject = Place("Shade", *canvas, {0, 0}, {1080, 1920});
        shade = &shadeObject->AddComponent<engine::Image>();
        shadeObject->AddComponent<engine::Button>();
        shadeObject->SetActive(false);
        group = Place("Gear group", *canvas, {0, 0}, {1080, 1920});
        gear = &Round("Gear", kOut, 1600);
        const char* roles[] = {"Sound", "Music", "Vibration", "Home"};
        for (int i = 0; i < 4; ++i) {
            engine::Button& button = Round(roles[i], kAway, 1400 - 200.0f * static_cast<float>(i));
            column.push_back(&button);
            auto& setting = button.GetSceneObject().AddComponent<SettingButton>();
            setting.soundFXSetting = i == 0;
            setting.musicFXSetting = i == 1;
            setting.vibrationSetting = i == 2;
            setting.returnToHome = i == 3;
            engine::SceneObject* off = Place("Off", button.GetSceneObject(), {0, 0}, {160, 160});
            setting.offImg = &off->AddComponent<engine::Image>();
            settings.push_back(&setting);
        }
        settingsButton = &group->AddComponent<SettingsButton>();
        settingsButton->settingsBtn = gear;
        settingsButton->blackBG = shade;
        for (engine::Button* button : column) settingsButton->settingButtons.push_back(button->GetUiTransform());
        group->SetActive(false);
        group->SetActive(true);
    }
    engine::Button& Round(const std::string& name, float x, float y) {
        engine::SceneObject* object = Place(name, *group, {x, y}, {160, 160});
        object->AddComponent<engine::Image>();
        return object->AddComponent<engine::Button>();
    }
    float X(int i) const { return column[static_cast<std::size_t>(i)]->GetUiTransform()->AnchoredPosition().x; }

    Veltrasko::SystemManager* system = nullptr;
    engine::SceneObject* group = nullptr;
    engine::Image* shade = nullptr;
    engine::Button* gear = nullptr;
    std::vector<engine::Button*> column;
    std::vector<SettingButton*> settings;
    SettingsButton* settingsButton = nullptr;
};

TEST_F(GearColumnTest, TheColumnSlidesOutOneButtonAfterAnotherAndTheGearRearmsAfterHalfASecond) {
    Frame();
    TapOn(*gear);
    EXPECT_TRUE(shade->GetSceneObject().ActiveSelf());
    // Each slide starts 0.05 s after the one above it: a frame after the first has moved, the
    // second has not; three frames later it has.
    Frame();
    EXPECT_LT(X(0), kAway);
    EXPECT_FLOAT_EQ(X(1), kAway);
    Frames(3);
    EXPECT_LT(X(1), kAway);
    EXPECT_FLOAT_EQ(X(3), kAway);
    Frames(10);
    EXPECT_LT(X(3), kAway);
    // 0.45 s after the tap the gear still refuses; at 0.5 s it takes the tap and closes.
    Frames(13);
    TapOn(*gear);
    EXPECT_TRUE(settingsButton->isOn);
    Frames(3);
    TapOn(*gear);
    EXPECT_FALSE(settingsButton->isOn);
    Seconds(1.0);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(X(i), kAway) << i;
    EXPECT_FALSE(shade->GetSceneObject().ActiveSelf());
}

TEST_F(GearColumnTest, TappingTheShadeClosesTheColumn) {
    Frame();
    TapOn(*gear);
    Seconds(0.6);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(X(i), kOut) << i;
    Tap(0, {100, 100});  // the shade, away from every button
    EXPECT_FALSE(settingsButton->isOn);
    Seconds(0.6);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(X(i), kAway) << i;
    EXPECT_FALSE(shade->GetSceneObject().ActiveSelf());
}

TEST_F(GearColumnTest, ALevelTornDownMidSlideLeavesAClosedColumnAndAGearThatTakesTaps) {
    for (const bool whileClosing : {false, true}) {
        SCOPED_TRACE(whileClosing ? "closing" : "opening");
        Frame();
        TapOn(*gear);
        if (whileClosing) {
            Seconds(0.6);
            TapOn(*gear);
        }
        Frames(4);
        group->SetActive(false);
        group->SetActive(true);
        EXPECT_FALSE(settingsButton->isOn);
        EXPECT_TRUE(settingsButton->canClick);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(X(i), kAway) << i;
        EXPECT_FALSE(shade->GetSceneObject().ActiveSelf());
        Seconds(0.6);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(X(i), kAway) << "no slide goes on afterwards " << i;
        TapOn(*gear);
        EXPECT_TRUE(settingsButton->isOn);
        Seconds(0.6);
        TapOn(*gear);
        Seconds(0.6);
    }
}

TEST_F(GearColumnTest, TheReturnHomeButtonIsHiddenWithoutAHomeMenu) {
    Frame();
    EXPECT_FALSE(column[3]->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(column[0]->GetSceneObject().ActiveSelf());
}

TEST_F(GearColumnTest, WithAHomeMenuTheReturnHomeButtonOpensTheQuitPopupAndKeepsItsImage) {
    system->MenuSystemActive = true;
    engine::SceneObject* quitObject = Place("Quit", *canvas, {0, 0}, {1080, 1920});
    auto& quit = quitObject->AddComponent<Veltrasko::Popup>();
    popups->Register("level_quit", quit);
    Frame();
    ASSERT_TRUE(column[3]->GetSceneObject().ActiveSelf());
    engine::SceneObject& offImage = settings[3]->offImg->GetSceneObject();
    EXPECT_FALSE(offImage.ActiveSelf());
    settings[3]->ButtonClicked();
    EXPECT_EQ(quit.state, Veltrasko::Popup::State::Showing);
    EXPECT_FALSE(offImage.ActiveSelf());
    quit.Hide(true);
    Seconds(0.5);
    settings[3]->ButtonClicked();
    EXPECT_FALSE(offImage.ActiveSelf());
}

TEST_F(GearColumnTest, TheSwitchButtonsShowAndFlipTheStoredValues) {
    Frame();
    EXPECT_TRUE(settings[0]->offImg->GetSceneObject().ActiveSelf()) << "effects are stored off";
    EXPECT_FALSE(settings[1]->offImg->GetSceneObject().ActiveSelf());
    for (int i = 0; i < 3; ++i) settings[static_cast<std::size_t>(i)]->ButtonClicked();
    Frame();
    EXPECT_TRUE(sound->IsSoundEffectsOn());
    EXPECT_FALSE(sound->IsMusicOn());
    EXPECT_FALSE(sound->IsVibrationOn());
    EXPECT_FALSE(engine->Haptics().IsEnabled());
    EXPECT_FALSE(settings[0]->offImg->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(settings[1]->offImg->GetSceneObject().ActiveSelf());
    EXPECT_LT(column[0]->GetTransform().LocalScale().x, 1.0f) << "a pressed button pulses";
}

}  // namespace
