#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/services/Version.h"
#include "engine/ui/Text.h"
#include "ui/popups/ResultPopupScene.h"
#include "ui/settings/ResetButton.h"
#include "ui/settings/RestartButton.h"
#include "ui/settings/VersionButton.h"

namespace {

using Strings = std::vector<std::string>;

class SettingsPiecesTest : public popup_test::ResultPopupScene {};

TEST_F(SettingsPiecesTest, RestartIsReportedAsAFailedAttemptAndHappensOncePerLevel) {
    engine::Button& button = ButtonAt("Restart", *canvas, {400, 400});
    Place("Icon", button.GetSceneObject(), {0, 0}, {160, 160});
    button.GetSceneObject().AddComponent<Veltrasko::RestartButton>();
    Frame();
    flow.calls.clear();
    TapButton(button);
    TapButton(button);
    EXPECT_LT(button.GetTransform().GetChild(0)->LocalScale().x, 1.0f) << "the icon pulses";
    Seconds(0.15);
    EXPECT_TRUE(flow.calls.empty());
    Seconds(0.1);
    EXPECT_EQ(flow.calls, (Strings{"report failed 5", "clear level check", "cut scene set", "game 4 normal"}));
    Veltrasko::PublishCutSceneSet(false);  // the new level's camera is up
    flow.calls.clear();
    TapButton(button);
    Seconds(0.25);
    EXPECT_EQ(flow.calls.size(), 4u) << "a button that outlives the level restarts the next one too";
}

TEST_F(SettingsPiecesTest, TheVersionLabelReadsTheApplicationVersionAndTakesNoTaps) {
    engine::Button& button = ButtonAt("Version", *canvas, {400, 100});
    engine::Text& text = TextAt("Text", button.GetSceneObject(), {0, 0});
    button.GetSceneObject().AddComponent<Veltrasko::VersionButton>();
    Frame();
    EXPECT_EQ(text.text, "v" + std::string(engine::ApplicationVersion()));
    EXPECT_FALSE(button.IsInteractable());
}

TEST_F(SettingsPiecesTest, AHighlightedResetButtonPulsesUntilDisabled) {
    engine::SceneObject* object = Place("Reset", *canvas, {400, 700}, {300, 160});
    object->AddComponent<engine::Image>();
    auto& reset = object->AddComponent<Veltrasko::ResetButton>();
    object->GetTransform().SetLocalScale(glm::vec3(0.5f));
    Frame();
    reset.Highlight();
    Seconds(1.0);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 0.6f, 0.01f);
    Seconds(1.0);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 0.5f, 0.01f);
    Seconds(0.5);
    EXPECT_GT(object->GetTransform().LocalScale().x, 0.52f) << "it loops";
    reset.SetEnabled(false);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 0.5f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 0.5f);
}

}  // namespace
