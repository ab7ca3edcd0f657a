#include "scenes/StandInAdTemplates.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Control.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "puzzle/FixedLevelSource.h"
#include "puzzle/ILevelSource.h"
#include "puzzle/content/LevelCatalog.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"
#include "scenes/UiTheme.h"
#include "services/ads/standin/StandInAdCard.h"
#include "support/TapTargets.h"
#include "support/UiTestScene.h"

using namespace Veltrasko;

namespace {

using Kind = StandInAdCard::Kind;

glm::vec2 CentreOf(const engine::Component& part) {
    const engine::Rect rect = part.GetSceneObject().GetUiTransform()->WorldRect();
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

class StandInAdTemplatesTest : public ui_test::UiTest {
protected:
    // A card of the kind on a layer above everything, started with callbacks that note what they hear.
    StandInAdCard& Make(Kind kind, float countdownSeconds = 3.0f) {
        if (!layer) layer = &MakeCanvas("StandInAdLayer", StandInAdSdk::kLayerSortingOrder).GetTransform();
        StandInAdCard* card = StandInAdTemplates::Cards()(kind, *layer);
        StandInAdCard::Script script;
        script.kind = kind;
        script.countdownSeconds = countdownSeconds;
        script.onClosed = [this] { heard.push_back("closed"); };
        script.onGranted = [this] { heard.push_back("granted"); };
        script.onClicked = [this] { heard.push_back("clicked"); };
        card->Begin(script);
        return *card;
    }
    // The level of the first level file, with its HUD.
    engine::SceneObject* MakeLevel() {
        const LevelCatalog catalog = LevelCatalog::Load(engine->Resources());
        EXPECT_TRUE(catalog.Ok()) << catalog.ErrorReport();
        engine::SceneObject* managers = PuzzleScene::BuildManagers();
        managers->AddComponent<testing_support::FixedLevelSource>().level = catalog.levels.front().info;
        PuzzleScene::BuildInputCanvas();
        return engine::Instantiate(
            LevelScreenTemplate::Make(*catalog.FindLayout(catalog.levels.front().layouts.front())));
    }

    engine::Transform* layer = nullptr;
    std::vector<std::string> heard;
};

struct LayoutCase {
    const char* name;
    Kind kind;
    int width, height;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class StandInAdLayoutTest : public StandInAdTemplatesTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(StandInAdLayoutTest, EveryPartIsOnScreenAndEveryButtonFingerSized) {
    const LayoutCase& c = GetParam();
    engine->SetScreenSize(c.width, c.height);
    // Past an interstitial's countdown, so its close is up; a rewarded card still counting.
    StandInAdCard& card = Make(c.kind, c.kind == Kind::Rewarded ? 30.0f : 3.0f);
    Frames(4 * 60);
    if (c.kind != Kind::Banner) ASSERT_TRUE(card.closeButton->GetSceneObject().ActiveInHierarchy());
    ASSERT_TRUE(card.actionButton);

    const engine::Rect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
    for (const engine::Graphic* graphic : card.GetSceneObject().GetComponentsInChildren<engine::Graphic>()) {
        if (!graphic->GetSceneObject().ActiveInHierarchy()) continue;
        const engine::Rect rect = graphic->GetSceneObject().GetUiTransform()->WorldRect();
        SCOPED_TRACE(graphic->GetSceneObject().name);
        EXPECT_GE(rect.XMin(), screen.XMin() - 0.5f);
        EXPECT_LE(rect.XMax(), screen.XMax() + 0.5f);
        EXPECT_GE(rect.YMin(), screen.YMin() - 0.5f);
        EXPECT_LE(rect.YMax(), screen.YMax() + 0.5f);
    }
    EXPECT_EQ(testing_support::SmallTapTargets(*engine, UiTheme::kMinTapTarget), std::vector<std::string>{});
    // No two buttons of a card overlap, so a tap means one thing.
    if (c.kind != Kind::Banner) {
        EXPECT_FALSE(Overlap(card.closeButton->GetSceneObject().GetUiTransform()->WorldRect(),
                             card.actionButton->GetSceneObject().GetUiTransform()->WorldRect()));
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, StandInAdLayoutTest,
                         testing::Values(LayoutCase{"InterstitialPhone", Kind::Interstitial, 1080, 1920},
                                         LayoutCase{"InterstitialSmall", Kind::Interstitial, 540, 960},
                                         LayoutCase{"InterstitialWide", Kind::Interstitial, 1200, 1600},
                                         LayoutCase{"RewardedPhone", Kind::Rewarded, 1080, 1920},
                                         LayoutCase{"RewardedSmall", Kind::Rewarded, 540, 960},
                                         LayoutCase{"RewardedWide", Kind::Rewarded, 1200, 1600},
                                         LayoutCase{"BannerPhone", Kind::Banner, 1080, 1920},
                                         LayoutCase{"BannerWide", Kind::Banner, 1200, 1600}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandInAdTemplatesTest, TheBannerLiesAlongTheBottomClearOfTheHudAndTheLevelsButtons) {
    engine->SetScreenSize(540, 960);
    engine::SceneObject* level = MakeLevel();
    Frames(30);
    StandInAdCard& banner = Make(Kind::Banner);
    Frame();
    const engine::Rect strip = banner.GetSceneObject().GetUiTransform()->WorldRect();
    EXPECT_NEAR(strip.YMin(), 0.0f, 0.5f);
    EXPECT_NEAR(strip.width, 540.0f, 0.5f);
    engine::Transform* hudBar = level->GetTransform().Find("Hud/TopBar");
    ASSERT_NE(hudBar, nullptr);
    EXPECT_FALSE(Overlap(strip, hudBar->GetSceneObject().GetUiTransform()->WorldRect()));
    for (const engine::Control* control : level->GetComponentsInChildren<engine::Control>()) {
        if (!control->GetSceneObject().ActiveInHierarchy()) continue;
        SCOPED_TRACE(control->GetSceneObject().name);
        EXPECT_FALSE(Overlap(strip, control->GetSceneObject().GetUiTransform()->WorldRect()));
    }
}

TEST_F(StandInAdTemplatesTest, TheCardsButtonsDoWhatTheySayWhenTapped) {
    StandInAdCard& interstitial = Make(Kind::Interstitial);
    Frame();
    EXPECT_EQ(interstitial.countdownText->text, "3");
    Tap(0, CentreOf(*interstitial.actionButton));
    EXPECT_EQ(heard, (std::vector<std::string>{"clicked"}));
    Tap(0, CentreOf(*interstitial.closeButton));
    EXPECT_FALSE(interstitial.Closed()) << "no close during the countdown";
    Frames(3 * 60);
    EXPECT_FALSE(interstitial.countdownBadge->ActiveInHierarchy()) << "the countdown makes way for the close";
    Tap(0, CentreOf(*interstitial.closeButton));
    EXPECT_EQ(heard, (std::vector<std::string>{"clicked", "closed"}));
    Frame();

    heard.clear();
    StandInAdCard& rewarded = Make(Kind::Rewarded);
    Frame();
    EXPECT_EQ(rewarded.countdownText->text, "Reward in 3\xE2\x80\xA6");
    Frames(60);
    EXPECT_EQ(rewarded.countdownText->text, "Reward in 2\xE2\x80\xA6");
    EXPECT_GT(rewarded.progressFill->FillAmount(), 0.3f);
    Tap(0, CentreOf(*rewarded.closeButton));
    EXPECT_EQ(heard, (std::vector<std::string>{"closed"}));
}

TEST_F(StandInAdTemplatesTest, TapsMeantForTheGameStopAtACardButPassABanner) {
    engine::Canvas& game = MakeCanvas("Game", 60);
    MakeButton("Edge", game.GetSceneObject(), {0, 860});  // beside the card's product, under its backdrop
    MakeButton("Bottom", game.GetSceneObject(), {440, 10});
    StandInAdCard& banner = Make(Kind::Banner);
    Frame();
    Tap(0, {20, 960});
    Tap(0, {540, 40});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Edge"})) << "the banner takes the taps on it only";
    StandInAdCard& interstitial = Make(Kind::Interstitial);
    Frame();
    Tap(0, {20, 960});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Edge"}));
    (void)banner;
    (void)interstitial;
}

}  // namespace
