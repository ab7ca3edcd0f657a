// The result popups, the settings popup and the open gear column drawn over a level by the
// software renderer: every letter lands on a plate of its own popup. With POPLINE_SHOTS set,
// each frame is also written there as a PNG, for a person to look at.
#include <gtest/gtest.h>

#include "SoftwareFrame.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/levels/LevelManager.h"
#include "flow/wallet/IRewardedAds.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/popups/PopupManager.h"
#include "platform/sdl/SdlRenderer.h"
#include "puzzle/FixedLevelSource.h"
#include "puzzle/ILevelSource.h"
#include "puzzle/content/LevelCatalog.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"
#include "scenes/ResultPopupTemplates.h"
#include "scenes/SettingsTemplates.h"
#include "support/UiTestScene.h"
#include "ui/popups/FeedbackPopup.h"
#include "ui/popups/LevelCompletedPopup.h"
#include "ui/popups/LevelFailedPopup.h"
#include "ui/popups/LevelQuitPopup.h"
#include "ui/settings/SettingsButton.h"
#include "ui/settings/SettingsPopup.h"
#include "view/HudSprites.h"

using namespace Veltrasko;

namespace {

using app_test::SoftwareFrame;

// The phone shapes the popups are shot on: the reference 9:16 and a tall 9:19.5.
struct ScreenShape {
    const char* name;
    int width, height;
};
const ScreenShape kScreens[] = {{"phone", 540, 960}, {"tall", 540, 1170}};

class AdsOn : public IRewardedAds {
public:
    bool RewardedEnabled() const override { return true; }
    void ShowRewarded(const std::string&, std::function<void(bool)> onClosed) override { onClosed(true); }
};

struct ShotCase {
    const char* name;
    // Puts what is shot on screen and returns the object whose texts and plates are checked.
    std::function<engine::SceneObject*(engine::Transform& canvas, PopupManager& popups, engine::SceneObject& level)>
        show;
};

void PrintTo(const ShotCase& c, std::ostream* out) { *out << c.name; }

AdsOn ads;

engine::SceneObject* Open(PopupManager& popups, Popup& popup, const std::string& id, PopupData data = {}) {
    popups.Register(id, popup);
    popups.Show(id, data);
    return &popup.GetSceneObject();
}

const ShotCase kShots[] = {
    {"level_completed",
     [](engine::Transform& canvas, PopupManager& popups, engine::SceneObject&) {
         LevelCompletedPopup& popup = ResultPopupTemplates::MakeLevelCompleted(canvas);
         popup.rewardedAds = &ads;
         return Open(popups, popup, "level_completed");
     }},
    {"level_failed",
     [](engine::Transform& canvas, PopupManager& popups, engine::SceneObject&) {
         LevelFailedPopup& popup = ResultPopupTemplates::MakeLevelFailed(canvas);
         popup.rewardedAds = &ads;
         popup.keepPlaying = [] { return true; };
         return Open(popups, popup, "level_failed");
     }},
    {"level_quit",
     [](engine::Transform& canvas, PopupManager& popups, engine::SceneObject&) {
         return Open(popups, ResultPopupTemplates::MakeLevelQuit(canvas), "level_quit");
     }},
    {"feedback",
     [](engine::Transform& canvas, PopupManager& popups, engine::SceneObject&) {
         return Open(popups, ResultPopupTemplates::MakeFeedback(canvas), "feedback",
                     {std::string(FeedbackPopup::kWinMessage)});
     }},
    {"settings",
     [](engine::Transform& canvas, PopupManager& popups, engine::SceneObject&) {
         return Open(popups, SettingsTemplates::MakeSettingsPopup(canvas), "settings");
     }},
    {"gear_column",
     [](engine::Transform&, PopupManager&, engine::SceneObject& level) {
         auto* gear = level.GetComponentInChildren<SettingsButton>();
         gear->SettingsBtnClicked();
         return &gear->GetSceneObject();
     }},
};

class PopupShotsTest : public ui_test::UiTest, public testing::WithParamInterface<std::tuple<ShotCase, ScreenShape>> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        screenWidth = std::get<1>(GetParam()).width;
        screenHeight = std::get<1>(GetParam()).height;
        engine->SetScreenSize(screenWidth, screenHeight);
        const LevelCatalog catalog = LevelCatalog::Load(engine->Resources());
        ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
        managers = PuzzleScene::BuildManagers();
        managers->AddComponent<testing_support::FixedLevelSource>().level = catalog.levels.front().info;
        managers->AddComponent<UIAnimationManager>();
        popups = &managers->AddComponent<PopupManager>();
        // The first level selected, so the completed popup shows its reward.
        managers->AddComponent<LevelManager>().GetLevelScreen();
        PuzzleScene::BuildInputCanvas();
        level =
            engine::Instantiate(LevelScreenTemplate::Make(*catalog.FindLayout(catalog.levels.front().layouts.front())));
        engine::SceneObject* canvasObject = engine::SceneObject::CreateUI("Popups");
        canvasObject->AddComponent<engine::Canvas>().sortingOrder = 50;
        canvas = &canvasObject->GetTransform();
        Frames(30);
    }
    void Render(platform::SdlRenderer& drawer, const engine::DrawList& list) const {
        drawer.BeginFrame({0, 0, screenWidth, screenHeight}, engine::Color::White());
        drawer.Execute(list);
        drawer.Present();
    }

    int screenWidth = SoftwareFrame::kWidth;
    int screenHeight = SoftwareFrame::kHeight;
    engine::SceneObject* managers = nullptr;
    PopupManager* popups = nullptr;
    engine::SceneObject* level = nullptr;
    engine::Transform* canvas = nullptr;
};

TEST_P(PopupShotsTest, EveryLetterLandsOnAPlateOfItsPopup) {
    const ShotCase& c = std::get<0>(GetParam());
    SoftwareFrame withText(screenWidth, screenHeight), withoutText(screenWidth, screenHeight);
    ASSERT_NE(withText.renderer, nullptr) << SDL_GetError();
    platform::SdlRenderer textDrawer(withText.renderer);
    platform::SdlRenderer plainDrawer(withoutText.renderer);
    if (!textDrawer.WaitForFonts() || !plainDrawer.WaitForFonts()) GTEST_SKIP() << "no fonts on this machine";

    engine::SceneObject* shown = c.show(*canvas, *popups, *level);
    ASSERT_NE(shown, nullptr);
    Frames(45);  // scaled in, slid out, landed

    std::set<std::string> texts;
    for (const engine::Text* text : shown->GetComponentsInChildren<engine::Text>()) {
        if (!text->text.empty()) texts.insert(text->text);
    }
    ASSERT_FALSE(texts.empty());
    // The plates a letter may sit on: every image of the popup but its full-screen shade.
    std::vector<engine::Rect> plates;
    for (const engine::Image* image : shown->GetComponentsInChildren<engine::Image>()) {
        const engine::Rect rect = image->GetUiTransform()->WorldRect();
        if (rect.width < screenWidth - 1 || rect.height < screenHeight - 1) plates.push_back(rect);
    }
    engine::SpriteRegistry sprites;
    RegisterHudSprites(sprites);
    engine::DrawList list, plain;
    engine::SceneDrawer::Build(*engine, list, sprites);
    for (const engine::DrawCommand& command : list.Commands()) {
        if (command.kind != engine::DrawCommand::Kind::Text || !texts.contains(command.text)) plain.Add(command);
    }
    Render(textDrawer, list);
    Render(plainDrawer, plain);
    if (const char* folder = std::getenv("POPLINE_SHOTS"); folder && *folder) {
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(textDrawer.SaveScreenshot(
            (std::filesystem::path(folder) / (std::string(c.name) + "-" + std::get<1>(GetParam()).name + ".png"))
                .string()));
    }

    int onPlates = 0, offPlates = 0;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (withText.Pixel(x, y) == withoutText.Pixel(x, y)) continue;
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(screenHeight - y) - 0.5f;
            bool on = false;
            for (const engine::Rect& plate : plates) {
                on = on || (px >= plate.XMin() - 1.0f && px <= plate.XMax() + 1.0f && py >= plate.YMin() - 1.0f &&
                            py <= plate.YMax() + 1.0f);
            }
            ++(on ? onPlates : offPlates);
        }
    }
    EXPECT_EQ(offPlates, 0);
    EXPECT_GT(onPlates, 200) << "the captions are drawn";
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupShotsTest,
                         testing::Combine(testing::ValuesIn(kShots), testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
