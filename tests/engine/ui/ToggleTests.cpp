#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class ToggleTest : public ui_test::UiTest {
protected:
    // A 200 x 200 toggle at (100, 100) with a check mark image inside it.
    Toggle& MakeToggle() {
        Canvas& canvas = MakeCanvas("canvas");
        SceneObject* object = Place("toggle", canvas.GetSceneObject(), {100, 100}, {200, 200});
        object->AddComponent<Image>();
        auto& toggle = object->AddComponent<Toggle>();
        check = &Place("check", *object, {50, 50}, {100, 100})->AddComponent<Image>();
        check->hitTarget = false;
        toggle.graphic = check;
        listening.Add(toggle.onValueChanged.AddListener([this](bool on) { heard.push_back(on); }));
        return toggle;
    }

    Image* check = nullptr;
    std::vector<bool> heard;
};

TEST_F(ToggleTest, NotifiesOnlyWhenTheStateChanges) {
    Toggle& toggle = MakeToggle();
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    // The silent switch to false changes the state, so the next false is no change and the last
    // true is heard again.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(ToggleTest, TapFlipsAndTheCheckMarkFollows) {
    Toggle& toggle = MakeToggle();
    Frame();
    EXPECT_FALSE(check->IsEnabled());

    Tap(0, {200, 200});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check->IsEnabled());
    Tap(0, {200, 200});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check->IsEnabled());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->IsEnabled());
    Tap(0, {50, 50});  // beside the toggle
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(ToggleTest, NotInteractableIgnoresTaps) {
    Toggle& toggle = MakeToggle();
    Frame();
    toggle.interactable = false;
    Tap(0, {200, 200});
    // The toggle's own flag goes back on, so the second tap is blocked by the group alone.
    toggle.interactable = true;
    toggle.GetSceneObject().AddComponent<CanvasGroup>().interactable = false;
    Tap(0, {200, 200});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_TRUE(heard.empty());
}

}  // namespace
