#include <gtest/gtest.h>

#include <vector>

#include "ui/settings/SettingsScene.h"

namespace {

class ToggleSwitchTest : public settings_test::SettingsScene {
protected:
    void SetUp() override {
        SettingsScene::SetUp();
        MakeManagers();
        toggle = &MakeSwitch("Switch", *canvas, {400, 900});
        toggle->SetToggleWithoutNotify(false);
        heard = toggle->valueChanged.AddListener([this](bool on) { changes.push_back(on); });
        Frame();
    }
    float KnobX() const { return toggle->handle->AnchoredPosition().x; }

    Veltrasko::ToggleSwitch* toggle = nullptr;
    std::vector<bool> changes;
    engine::Connection heard;
};

TEST_F(ToggleSwitchTest, ATapSlidesTheKnobAcrossAndChangesTheLook) {
    EXPECT_FLOAT_EQ(KnobX(), -75.0f);
    EXPECT_EQ(toggle->BGImg->sprite, "track_off");
    TapOn(*toggle);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(toggle->BGImg->sprite, "track_on");
    Seconds(0.15);
    EXPECT_GT(KnobX(), -75.0f);
    EXPECT_LT(KnobX(), 75.0f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(KnobX(), 75.0f);
    EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(ToggleSwitchTest, TwoTapsWithinTheLockChangeItOnce) {
    TapOn(*toggle);
    Seconds(0.25);
    TapOn(*toggle);
    EXPECT_EQ(changes, std::vector<bool>{true});
    Seconds(0.1);
    TapOn(*toggle);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ToggleSwitchTest, SettingTheValueItAlreadyHasNotifiesNobodyAndLocksNothing) {
    toggle->SetToggle(false);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(toggle->canToggle);
    toggle->SetToggle(true);  // from code, a change notifies and locks like a tap
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_FALSE(toggle->canToggle);
}

TEST_F(ToggleSwitchTest, ShowingAStoredValueMovesTheKnobAtOnceWithoutATword) {
    toggle->SetToggleWithoutNotify(true);
    EXPECT_FLOAT_EQ(KnobX(), 75.0f);
    EXPECT_EQ(toggle->BGImg->sprite, "track_on");
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(toggle->canToggle);
}

TEST_F(ToggleSwitchTest, ASwitchHiddenDuringItsLockTakesTapsWhenItShowsAgain) {
    TapOn(*toggle);
    toggle->GetSceneObject().SetActive(false);
    Seconds(0.5);
    toggle->GetSceneObject().SetActive(true);
    Frame();
    TapOn(*toggle);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ToggleSwitchTest, ANotInteractableSwitchIgnoresTaps) {
    toggle->interactable = false;
    TapOn(*toggle);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
