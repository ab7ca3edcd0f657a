// The home menu under the top bar drawn by the software renderer, as a player first sees it.
#include <gtest/gtest.h>

#include "SoftwareFrame.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Canvas.h"
#include "flow/levels/LevelManager.h"
#include "framework/EventManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "platform/sdl/SdlRenderer.h"
#include "scenes/HomeMenuTemplate.h"
#include "scenes/TopBarTemplate.h"
#include "scenes/UiTheme.h"
#include "support/UiTestScene.h"
#include "ui/menu/MenuScrollSnap.h"
#include "ui/menu/MenuSystem.h"
#include "ui/progress/BtnPlay.h"
#include "ui/progress/LevelProgressController.h"
#include "ui/progress/LevelProgressItem.h"

using namespace Veltrasko;

namespace {

using app_test::SoftwareFrame;
constexpr int kWidth = SoftwareFrame::kWidth;
constexpr int kHeight = SoftwareFrame::kHeight;

class HomeMenuFramesTest : public ui_test::UiTest {
protected:
    void Build(int levelIndex) {
        engine->SetScreenSize(kWidth, kHeight);
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<EventManager>();
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<LevelManager>();
        menu = HomeMenuTemplate::Build();
        engine::SceneObject* overlay = engine::SceneObject::CreateUI("TopBarCanvas");
        overlay->AddComponent<engine::Canvas>().sortingOrder = 10;
        topBar = TopBarTemplate::Build(&overlay->GetTransform());
        Frame();
        menu.menuSystem->SetupSystem(levelIndex);
        Frames(90);
    }
    // Draws the frame; with POPLINE_SHOTS set the picture is kept there as `name`.
    void Render(SoftwareFrame& frame, const std::string& name) {
        engine::SpriteRegistry sprites;
        HomeMenuTemplate::RegisterSprites(sprites);
        TopBarTemplate::RegisterSprites(sprites);
        frame.Render(*engine, sprites, name);
    }

    HomeMenu menu;
    TopBar topBar;
};

TEST_F(HomeMenuFramesTest, TheCurrentMarkerAndThePlayButtonShowInTheirColours) {
    Build(7);
    SoftwareFrame frame;
    ASSERT_NE(frame.renderer, nullptr) << SDL_GetError();
    Render(frame, "home-level8.png");
    LevelProgressController& strip = *menu.levelProgress;
    const LevelProgressItem& current = *strip.progressItems.at(strip.currLevelIndex);
    // The gold face of the current marker, beside its number; the play button's green face.
    const engine::Rect marker = current.GetSceneObject().GetUiTransform()->WorldRect();
    const glm::vec2 face{marker.Center().x - marker.height * 0.36f, marker.Center().y};
    EXPECT_TRUE(app_test::NearColor(frame.At(face), UiTheme::Gold()));
    const engine::Rect play = menu.btnPlay->GetSceneObject().GetUiTransform()->WorldRect();
    EXPECT_TRUE(app_test::NearColor(frame.At({play.XMax() - 20, play.Center().y + 10}), UiTheme::Accent()));
    // A finished marker is green, a coming one grey.
    const engine::Rect done =
        strip.progressItems.at(strip.currLevelIndex - 1)->GetSceneObject().GetUiTransform()->WorldRect();
    EXPECT_TRUE(
        app_test::NearColor(frame.At({done.Center().x - done.height * 0.3f, done.Center().y}), UiTheme::Accent()));
    const engine::Rect next =
        strip.progressItems.at(strip.currLevelIndex + 1)->GetSceneObject().GetUiTransform()->WorldRect();
    EXPECT_TRUE(
        app_test::NearColor(frame.At({next.Center().x - next.height * 0.3f, next.Center().y}), UiTheme::Locked()));
}

TEST_F(HomeMenuFramesTest, TheFirstLevelAndALockedScreen) {
    Build(0);
    SoftwareFrame home, locked;
    ASSERT_NE(home.renderer, nullptr) << SDL_GetError();
    Render(home, "home-level1.png");
    menu.scrollSnap->GoToScreen(2);
    Frames(40);
    Render(locked, "leaderboard-locked.png");
    const engine::Rect play = menu.btnPlay->GetSceneObject().GetUiTransform()->WorldRect();
    EXPECT_TRUE(app_test::NearColor(home.At({play.XMax() - 20, play.Center().y + 10}), UiTheme::Accent()));
    EXPECT_TRUE(app_test::NearColor(locked.At({kWidth * 0.5f, kHeight * 0.5f}), UiTheme::Paper()))
        << "the locked screen's card";
}

}  // namespace
