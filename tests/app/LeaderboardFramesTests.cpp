// The Leaderboard screen drawn by the software renderer, before and after the player's row rises.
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
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/HeartManager.h"
#include "framework/EventManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/save/SaveManager.h"
#include "platform/sdl/SdlRenderer.h"
#include "scenes/HomeMenuTemplate.h"
#include "scenes/LeaderboardTemplate.h"
#include "scenes/TopBarTemplate.h"
#include "scenes/UiTheme.h"
#include "support/UiTestScene.h"
#include "ui/leaderboard/LeaderboardController.h"
#include "ui/leaderboard/LeaderboardUser.h"
#include "ui/menu/MenuScrollSnap.h"
#include "ui/menu/MenuSystem.h"
#include "ui/menu/MenuSystemUIController.h"

using namespace Veltrasko;

namespace {

using app_test::SoftwareFrame;
constexpr int kWidth = SoftwareFrame::kWidth;
constexpr int kHeight = SoftwareFrame::kHeight;

class LeaderboardFramesTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine->SetScreenSize(kWidth, kHeight);
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<EventManager>();
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<SaveManager>();
        managers->AddComponent<CoinManager>();
        managers->AddComponent<HeartManager>();
        managers->AddComponent<GameManager>();
        managers->AddComponent<LevelManager>();
        menu = HomeMenuTemplate::Build(nullptr, HomeMenuTemplate::Pages{{}, LeaderboardTemplate::Page(), {}});
        engine::SceneObject* overlay = engine::SceneObject::CreateUI("TopBarCanvas");
        overlay->AddComponent<engine::Canvas>().sortingOrder = 10;
        TopBarTemplate::Build(&overlay->GetTransform());
        board = dynamic_cast<LeaderboardController*>(menu.ui->leaderboardController.Get());
        Frame();
        menu.menuSystem->SetupSystem(6);
        Frames(10);
    }
    // Draws the frame; with POPLINE_SHOTS set the picture is kept there as `name`.
    void Render(SoftwareFrame& frame, const std::string& name) {
        engine::SpriteRegistry sprites;
        HomeMenuTemplate::RegisterSprites(sprites);
        TopBarTemplate::RegisterSprites(sprites);
        LeaderboardTemplate::RegisterSprites(sprites);
        frame.Render(*engine, sprites, name);
    }
    // The player's row is drawn in the accent colour, beside its rank.
    void ExpectPlayerRowHighlighted(const SoftwareFrame& frame) {
        const engine::Rect row = board->userInfo->GetSceneObject().GetUiTransform()->WorldRect();
        EXPECT_TRUE(app_test::NearColor(frame.At({row.x + row.width * 0.45f, row.y + 4}), UiTheme::Accent()));
    }

    HomeMenu menu;
    LeaderboardController* board = nullptr;
};

TEST_F(LeaderboardFramesTest, ThePlayersRowBeforeAndAfterItRises) {
    ASSERT_NE(board, nullptr);
    menu.scrollSnap->GoToScreen(2);
    Frames(60);
    SoftwareFrame before, rising, after;
    ASSERT_NE(before.renderer, nullptr) << SDL_GetError();
    Render(before, "leaderboard-created.png");
    ExpectPlayerRowHighlighted(before);

    menu.scrollSnap->GoToScreen(1);
    Frames(60);
    menu.menuSystem->SetCurrentLevel(7, LevelType::Normal, true);
    menu.scrollSnap->GoToScreen(2);
    Frames(20);
    Render(rising, "leaderboard-before-rise.png");
    Frames(70);
    Render(rising, "leaderboard-rising.png");
    Frames(200);
    Render(after, "leaderboard-after-rise.png");
    ExpectPlayerRowHighlighted(after);
}

}  // namespace
