// The prize wheel drawn by the software renderer: the wheel in the middle of a turn, the prize it
// landed on, and its button on the Home page. With POPLINE_SHOTS set, each picture is kept there.
#include <gtest/gtest.h>

#include "SoftwareFrame.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Canvas.h"
#include "flow/levels/LevelManager.h"
#include "flow/spinner/SpinnerManager.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/ElapsedTimeManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/HeartManager.h"
#include "flow/wallet/ManualWallClock.h"
#include "flow/wallet/SavedDateTime.h"
#include "framework/EventManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/popups/PopupManager.h"
#include "framework/save/SaveManager.h"
#include "platform/sdl/SdlRenderer.h"
#include "scenes/HomeMenuTemplate.h"
#include "scenes/SpinnerTemplates.h"
#include "scenes/TopBarTemplate.h"
#include "scenes/UiTheme.h"
#include "support/UiTestScene.h"
#include "ui/menu/MenuSystem.h"
#include "ui/spinner/SpinnerButton.h"
#include "ui/spinner/SpinnerNotEnough.h"
#include "ui/spinner/SpinnerPopup.h"
#include "ui/spinner/SpinnerPrizePopup.h"
#include "ui/spinner/SpinnerWheel.h"

using namespace Veltrasko;

namespace {

using app_test::SoftwareFrame;
constexpr int kWidth = SoftwareFrame::kWidth;
constexpr int kHeight = SoftwareFrame::kHeight;

glm::vec2 Along(glm::vec2 centre, float radius, float degrees) {
    const float radians = degrees * 3.14159265f / 180.0f;
    return centre + radius * glm::vec2(std::cos(radians), std::sin(radians));
}

class SpinnerFramesTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine->SetScreenSize(kWidth, kHeight);
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->SetActive(false);
        managers->AddComponent<EventManager>();
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<SaveManager>();
        managers->AddComponent<LevelManager>();
        coins = &managers->AddComponent<CoinManager>();
        managers->AddComponent<HeartManager>();
        managers->AddComponent<GameManager>();
        timers = &managers->AddComponent<ElapsedTimeManager>();
        timers->wallClock = std::make_shared<ManualWallClock>(*SavedDateTime::Parse("2027-01-01T12:00:00Z"));
        spinner = &managers->AddComponent<SpinnerManager>();
        spinner->loadPrizeTable = false;
        for (int i = 0; i < 8; ++i) {
            const bool diamond = i % 3 == 1;
            spinner->prizeModels.push_back(
                {diamond ? SpinnerPrizeModel::PrizeType::diamond : SpinnerPrizeModel::PrizeType::money,
                 diamond ? "spinner_diamond" : "spinner_coin", diamond ? i : 10 * (i + 1), i * 45,
                 i == 2 ? 1.0f : 0.0f});
        }
        popups = &managers->AddComponent<PopupManager>();
        managers->SetActive(true);
    }

    void BuildPopups() {
        engine::SceneObject* canvas = engine::SceneObject::CreateUI("PopupCanvas");
        canvas->AddComponent<engine::Canvas>().sortingOrder = 50;
        wheel = &SpinnerTemplates::MakeSpinner(canvas->GetTransform());
        prize = &SpinnerTemplates::MakeSpinnerPrize(canvas->GetTransform());
        popups->Register("spinner", *wheel);
        popups->Register("spinnerPrize", *prize);
        popups->Register("spinnerNotEnough", SpinnerTemplates::MakeSpinnerNotEnough(canvas->GetTransform()));
        Frame();
    }

    // Draws the frame; with POPLINE_SHOTS set the picture is kept there as `name`.
    void Render(SoftwareFrame& frame, const std::string& name) {
        engine::SpriteRegistry sprites;
        HomeMenuTemplate::RegisterSprites(sprites);
        TopBarTemplate::RegisterSprites(sprites);
        SpinnerTemplates::RegisterSprites(sprites);
        frame.Render(*engine, sprites, name);
    }

    CoinManager* coins = nullptr;
    ElapsedTimeManager* timers = nullptr;
    SpinnerManager* spinner = nullptr;
    PopupManager* popups = nullptr;
    SpinnerPopup* wheel = nullptr;
    SpinnerPrizePopup* prize = nullptr;
};

TEST_F(SpinnerFramesTest, TheWheelMidTurnAndThePrizeItLandsOn) {
    BuildPopups();
    coins->AddCoin(100);
    popups->Show("spinner");
    Frames(30);
    wheel->CurrencyClicked();
    Frames(90);
    SpinnerWheel& shown = *wheel->spinner;
    ASSERT_TRUE(wheel->Spinning());
    EXPECT_GT(shown.Angle(), 360.0f) << "well under way";

    SoftwareFrame turning;
    ASSERT_NE(turning.renderer, nullptr) << SDL_GetError();
    Render(turning, "wheel-mid-turn.png");
    const engine::Rect disc = shown.GetUiTransform()->WorldRect();
    const float radius = disc.width * 0.5f;
    // The pointer's pin above the top, and every slice in its own colour where the turn puts it.
    EXPECT_TRUE(app_test::NearColor(turning.At(disc.Center() + glm::vec2(0, radius * 1.02f + radius * 0.075f)),
                                    UiTheme::Heart()));
    const auto colours = SpinnerTemplates::SlotColors();
    for (int slot = 0; slot < 8; ++slot) {
        const glm::vec2 inSlice = Along(disc.Center(), radius * 0.9f, shown.ScreenDirection(slot * 45.0f + 18.0f));
        EXPECT_TRUE(app_test::NearColor(turning.At(inSlice), colours[slot % colours.size()])) << "slot " << slot;
    }

    Frames(4 * 60);
    ASSERT_EQ(prize->state, Popup::State::Shown);
    EXPECT_EQ(shown.SlotUnderPointer(), 2);
    SoftwareFrame won;
    Render(won, "wheel-prize.png");
    const engine::Rect ok = prize->buttonOK->GetUiTransform()->WorldRect();
    EXPECT_TRUE(app_test::NearColor(won.At({ok.XMax() - 12, ok.Center().y}), UiTheme::Accent()));
    const engine::Rect burst = prize->prizeBG->GetUiTransform()->WorldRect();
    const engine::Color ray = won.At({burst.Center().x, burst.YMax() - 6});
    EXPECT_TRUE(app_test::NearColor(ray, UiTheme::Paper()) ||
                app_test::NearColor(ray, engine::Color::FromHex(0xFFE7A8FF)));
    const engine::Rect coin = prize->imageIcon->GetUiTransform()->WorldRect();
    EXPECT_TRUE(app_test::NearColor(won.At(coin.Center() + glm::vec2(coin.width * 0.5f * 0.74f, 0)), UiTheme::Gold()))
        << "the coin in the middle";
}

TEST_F(SpinnerFramesTest, TheHomePageWithTheWheelsButtonReady) {
    timers->GetModel("spinner")->timeCompleted = true;
    HomeMenuTemplate::Pages pages;
    SpinnerButton* button = nullptr;
    pages.homeExtras = [&](engine::SceneObject& page, HomeMenu&) {
        button = &SpinnerTemplates::MakeHomeButton(page);
        spinner->mainMenuButton = button;
    };
    HomeMenu menu = HomeMenuTemplate::Build(nullptr, pages);
    engine::SceneObject* overlay = engine::SceneObject::CreateUI("TopBarCanvas");
    overlay->AddComponent<engine::Canvas>().sortingOrder = 10;
    TopBarTemplate::Build(&overlay->GetTransform());
    Frame();
    menu.menuSystem->SetupSystem(0);
    Frames(90);
    ASSERT_TRUE(button && button->ready);
    SoftwareFrame home;
    ASSERT_NE(home.renderer, nullptr) << SDL_GetError();
    Render(home, "home-wheel-button.png");
    const engine::Rect badge = button->notificationImage->GetUiTransform()->WorldRect();
    EXPECT_TRUE(app_test::NearColor(home.At({badge.Center().x, badge.YMin() + 4}), UiTheme::Heart()));
    const engine::Rect round = button->GetUiTransform()->WorldRect();
    EXPECT_TRUE(app_test::NearColor(home.At({round.Center().x, round.YMin() + 3}), UiTheme::Paper()));
}

}  // namespace
