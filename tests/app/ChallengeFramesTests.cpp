// The Challenge screen and the unlock popup drawn by the software renderer, as a player sees them.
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
#include "engine/ui/Text.h"
#include "flow/challenges/ChallengeCatalog.h"
#include "flow/challenges/ChallengeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/HeartManager.h"
#include "framework/EventManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/popups/PopupManager.h"
#include "platform/sdl/SdlRenderer.h"
#include "scenes/ChallengeTemplates.h"
#include "scenes/HomeMenuTemplate.h"
#include "scenes/TopBarTemplate.h"
#include "scenes/UiTheme.h"
#include "support/UiTestScene.h"
#include "ui/challenges/ChallengeController.h"
#include "ui/challenges/ChallengeItem.h"
#include "ui/challenges/ChallengeUnlockPopup.h"
#include "ui/menu/MenuScrollSnap.h"
#include "ui/menu/MenuSystem.h"
#include "ui/menu/MenuSystemUIController.h"

using namespace Veltrasko;

namespace {

using app_test::SoftwareFrame;
constexpr int kWidth = SoftwareFrame::kWidth;
constexpr int kHeight = SoftwareFrame::kHeight;

class ChallengeFramesTest : public ui_test::UiTest {
protected:
    // The menu at level 11 on its Challenge screen: completed, failed and bought challenges and a
    // locked one; the unlock popup registered, not open.
    void Build() {
        engine->SetScreenSize(kWidth, kHeight);
        const ChallengeCatalog catalog = ChallengeCatalog::Load(engine->Resources());
        ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->SetActive(false);
        managers->AddComponent<EventManager>();
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<LevelManager>();
        managers->AddComponent<CoinManager>();
        managers->AddComponent<HeartManager>();
        popups = &managers->AddComponent<PopupManager>();
        challenges = &managers->AddComponent<ChallengeManager>();
        std::vector<ChallengeModel> models = ChallengeManager::ModelsFrom(catalog);
        const ChallengeState states[] = {ChallengeState::Completed, ChallengeState::Failed, ChallengeState::New};
        for (std::size_t i = 0; i < 3 && i < models.size(); ++i) models[i].state = states[i];
        challenges->SetChallenges(models);
        challenges->challenge_unlock_showed = true;
        managers->SetActive(true);
        menu = HomeMenuTemplate::Build(nullptr, HomeMenuTemplate::Pages{ChallengeTemplates::Page(), {}, {}});
        engine::SceneObject* overlay = engine::SceneObject::CreateUI("TopBarCanvas");
        overlay->AddComponent<engine::Canvas>().sortingOrder = 10;
        TopBarTemplate::Build(&overlay->GetTransform());
        engine::SceneObject* popupCanvas = engine::SceneObject::CreateUI("PopupCanvas");
        popupCanvas->AddComponent<engine::Canvas>().sortingOrder = 20;
        unlock = &ChallengeTemplates::MakeUnlockPopup(popupCanvas->GetTransform());
        popups->Register("challenge_unlock", *unlock);
        Frame();
        menu.menuSystem->SetupSystem(10);
        Frames(10);
        menu.scrollSnap->GoToScreen(0);
        Frames(60);
    }
    void Render(SoftwareFrame& frame, const std::string& name) {
        engine::SpriteRegistry sprites;
        HomeMenuTemplate::RegisterSprites(sprites);
        TopBarTemplate::RegisterSprites(sprites);
        ChallengeTemplates::RegisterSprites(sprites);
        frame.Render(*engine, sprites, name);
    }
    const ChallengeItem& Card(std::size_t i) const {
        const auto* controller = dynamic_cast<const ChallengeController*>(menu.ui->challengeController.Get());
        return *controller->challengeItems.at(i).Get();
    }
    // A point on the card's plate, clear of what it shows: just inside its left edge, halfway up.
    static glm::vec2 PlatePoint(const ChallengeItem& card) {
        const engine::Rect rect = card.GetSceneObject().GetUiTransform()->WorldRect();
        return {rect.XMin() + 6, rect.Center().y};
    }

    HomeMenu menu;
    PopupManager* popups = nullptr;
    ChallengeUnlockPopup* unlock = nullptr;
    ChallengeManager* challenges = nullptr;
};

TEST_F(ChallengeFramesTest, BoughtCardsAreBlueALockedOneGreyAndTheUnlockPopupCoversThem) {
    Build();
    SoftwareFrame page, popup;
    ASSERT_NE(page.renderer, nullptr) << SDL_GetError();
    Render(page, "challenge-page.png");
    EXPECT_TRUE(app_test::NearColor(page.At(PlatePoint(Card(0))), UiTheme::Sky())) << "completed";
    EXPECT_TRUE(app_test::NearColor(page.At(PlatePoint(Card(2))), UiTheme::Sky())) << "bought";
    EXPECT_TRUE(app_test::NearColor(page.At(PlatePoint(Card(3))), UiTheme::Muted())) << "locked";
    // The buy-or-play button of a bought card is green.
    const engine::Rect button = Card(2).buttonAction->GetSceneObject().GetUiTransform()->WorldRect();
    EXPECT_TRUE(app_test::NearColor(page.At({button.XMin() + 8, button.Center().y}), UiTheme::Accent()));

    // The third one on sale instead: grey, with its price on the green button.
    challenges->challenges[2].state = ChallengeState::OnSale;
    auto* controller = dynamic_cast<ChallengeController*>(menu.ui->challengeController.Get());
    controller->UpdateChallenges(10);
    Frames(2);
    SoftwareFrame onSale;
    Render(onSale, "challenge-page-on-sale.png");
    EXPECT_TRUE(app_test::NearColor(onSale.At(PlatePoint(Card(2))), UiTheme::Muted()));
    EXPECT_TRUE(app_test::NearColor(onSale.At({button.XMin() + 8, button.Center().y}), UiTheme::Accent()));
    EXPECT_EQ(Card(2).newChallengeText->text, std::to_string(challenges->challenges[2].priceCount));

    popups->Show("challenge_unlock");
    Frames(40);
    Render(popup, "challenge-unlock.png");
    const engine::Rect action = unlock->buttonAction->GetSceneObject().GetUiTransform()->WorldRect();
    EXPECT_TRUE(app_test::NearColor(popup.At({action.XMin() + 8, action.Center().y}), UiTheme::Accent()));
}

}  // namespace
