// The gear column and the restart button on a real level screen, as a player sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/ui/Button.h"
#include "flow/game/SystemManager.h"
#include "puzzle/FixedLevelSource.h"
#include "puzzle/ILevelSource.h"
#include "puzzle/content/LevelCatalog.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PopupLayoutChecks.h"
#include "scenes/PuzzleScene.h"
#include "scenes/UiTheme.h"
#include "support/TapTargets.h"
#include "support/UiTestScene.h"
#include "ui/popups/EndGameCanvas.h"
#include "ui/settings/RestartButton.h"
#include "ui/settings/SettingsButton.h"

using namespace Veltrasko;

namespace {

using scenes_test::Inside;
using scenes_test::Overlap;
using scenes_test::ReferenceRect;

class LevelSettingsTemplateTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine->SetScreenSize(540, 960);  // half the reference: what is checked is in reference units
        const LevelCatalog catalog = LevelCatalog::Load(engine->Resources());
        ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
        const LevelDefinition& level = catalog.levels.front();
        engine::SceneObject* managers = PuzzleScene::BuildManagers();
        managers->AddComponent<testing_support::FixedLevelSource>().level = level.info;
        managers->AddComponent<SystemManager>().MenuSystemActive = true;  // the home button shows too
        PuzzleScene::BuildInputCanvas();
        screen = engine::Instantiate(LevelScreenTemplate::Make(*catalog.FindLayout(level.layouts.front())));
        Frames(30);
        gear = screen->GetComponentInChildren<SettingsButton>();
        ASSERT_NE(gear, nullptr);
    }
    engine::Rect Rect(const std::string& path) const {
        engine::Transform* found = screen->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? ReferenceRect(*found->GetSceneObject().GetUiTransform()) : engine::Rect{};
    }
    // The gear, its column and the restart button, as they stand.
    std::vector<const engine::UiTransform*> RoundButtons() const {
        std::vector<const engine::UiTransform*> buttons{gear->settingsBtn->GetUiTransform()};
        for (const auto& button : gear->settingButtons) {
            if (button->GetSceneObject().ActiveInHierarchy()) buttons.push_back(button.Get());
        }
        buttons.push_back(screen->GetComponentInChildren<RestartButton>()->GetUiTransform());
        return buttons;
    }

    engine::SceneObject* screen = nullptr;
    SettingsButton* gear = nullptr;
};

TEST_F(LevelSettingsTemplateTest, TheOpenColumnStaysOnScreenClearOfTheHudAndOfEachOther) {
    const engine::Rect topBar = Rect("Hud/TopBar");
    const engine::Rect gearRect = ReferenceRect(*gear->settingsBtn->GetUiTransform());
    Tap(0, gear->settingsBtn->GetUiTransform()->WorldRect().Center());
    Frames(60);
    ASSERT_TRUE(gear->isOn);
    const auto buttons = RoundButtons();
    ASSERT_EQ(buttons.size(), 6u) << "gear, sound, music, vibration, home, restart";
    const engine::Rect screenRect{0, 0, 1080, 1920};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect rect = ReferenceRect(*buttons[i]);
        SCOPED_TRACE(buttons[i]->GetSceneObject().name);
        EXPECT_TRUE(Inside(rect, screenRect));
        EXPECT_FALSE(Overlap(rect, topBar)) << "the moves and the target counters stay in view";
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(Overlap(rect, ReferenceRect(*buttons[j]))) << "on " << buttons[j]->GetSceneObject().name;
        }
        if (i >= 1 && i <= 4) {
            EXPECT_NEAR(rect.Center().x, gearRect.Center().x, 0.5f) << "the column hangs under the gear";
        }
        EXPECT_EQ(scenes_test::SpillingTexts(buttons[i]->GetSceneObject()), std::vector<std::string>{});
    }
    EXPECT_EQ(testing_support::SmallTapTargets(*engine, UiTheme::kMinTapTarget), std::vector<std::string>{});
}

TEST_F(LevelSettingsTemplateTest, TheClosedColumnWaitsOffScreen) {
    for (const auto& button : gear->settingButtons) {
        SCOPED_TRACE(button->GetSceneObject().name);
        EXPECT_GE(ReferenceRect(*button).XMin(), 1080.0f);
    }
    const engine::Rect gearRect = ReferenceRect(*gear->settingsBtn->GetUiTransform());
    EXPECT_TRUE(Inside(gearRect, {0, 0, 1080, 1920}));
}

TEST_F(LevelSettingsTemplateTest, TheEndOfLevelPanelWaitsHiddenOverTheLevel) {
    const EndGameCanvas* endGame = screen->GetComponentInChildren<EndGameCanvas>();
    ASSERT_NE(endGame, nullptr);
    ASSERT_TRUE(endGame->panel);
    EXPECT_FALSE(endGame->panel->ActiveSelf());
}

}  // namespace
