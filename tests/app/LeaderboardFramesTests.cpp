// The Leaderboard screen drawn by the software renderer, before and after the player's row rises.
#include <gtest/gtest.h>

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

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct OffscreenFrame {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;

    ~OffscreenFrame() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The pixel at x, y counted from the bottom-left, as the canvas counts.
    engine::Color At(glm::vec2 point) const {
        const int x = static_cast<int>(point.x), y = kHeight - 1 - static_cast<int>(point.y);
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
        return engine::Color::FromBytes((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
};

bool Near(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
}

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
    void Render(OffscreenFrame& frame, const std::string& name) {
        engine::SpriteRegistry sprites;
        HomeMenuTemplate::RegisterSprites(sprites);
        TopBarTemplate::RegisterSprites(sprites);
        LeaderboardTemplate::RegisterSprites(sprites);
        platform::SdlRenderer drawer(frame.renderer);
        drawer.WaitForFonts();
        engine::DrawList list;
        engine::SceneDrawer::Build(*engine, list, sprites);
        drawer.BeginFrame({0, 0, kWidth, kHeight}, engine::Color::White());
        drawer.Execute(list);
        if (const char* folder = std::getenv("POPLINE_SHOTS")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(drawer.SaveScreenshot((std::filesystem::path(folder) / name).string()));
        }
        drawer.Present();
    }
    // The player's row is drawn in the accent colour, beside its rank.
    void ExpectPlayerRowHighlighted(const OffscreenFrame& frame) {
        const engine::Rect row = board->userInfo->GetSceneObject().GetUiTransform()->WorldRect();
        EXPECT_TRUE(Near(frame.At({row.x + row.width * 0.45f, row.y + 4}), UiTheme::Accent()));
    }

    HomeMenu menu;
    LeaderboardController* board = nullptr;
};

TEST_F(LeaderboardFramesTest, ThePlayersRowBeforeAndAfterItRises) {
    ASSERT_NE(board, nullptr);
    menu.scrollSnap->GoToScreen(2);
    Frames(60);
    OffscreenFrame before, rising, after;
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
