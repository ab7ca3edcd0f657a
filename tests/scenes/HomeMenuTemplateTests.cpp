// What the player sees of the home menu and the top bar: controls a finger can hit, on the screen,
// apart from each other, and the level strip showing where the player stands.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "flow/levels/LevelManager.h"
#include "flow/wallet/HeartContainer.h"
#include "flow/wallet/IRewardedAds.h"
#include "framework/EventManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/popups/Popup.h"
#include "framework/popups/PopupManager.h"
#include "scenes/HomeMenuTemplate.h"
#include "scenes/TopBarTemplate.h"
#include "scenes/UiTheme.h"
#include "support/TapTargets.h"
#include "support/UiTestScene.h"
#include "ui/menu/BottombarButton.h"
#include "ui/menu/MenuScrollSnap.h"
#include "ui/menu/MenuSystem.h"
#include "ui/progress/BtnPlay.h"
#include "ui/progress/LevelProgressController.h"
#include "ui/progress/LevelProgressItem.h"

using namespace Veltrasko;

namespace {

struct ScreenCase {
    const char* name;
    int width, height;
    int levelIndex;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class HomeMenuTest : public ui_test::UiTest, public testing::WithParamInterface<ScreenCase> {
protected:
    void Build(int width, int height, int levelIndex) {
        engine->SetScreenSize(width, height);
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<EventManager>();
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<LevelManager>();
        popups = &managers->AddComponent<PopupManager>();
        menu = HomeMenuTemplate::Build();
        engine::Canvas& overlay = MakeCanvas("TopBarCanvas", 10);
        topBar = TopBarTemplate::Build(&overlay.GetSceneObject().GetTransform());
        engine::SceneObject* settings =
            engine::SceneObject::CreateUI("SettingsPopup", &overlay.GetSceneObject().GetTransform());
        settings->AddComponent<engine::CanvasGroup>();
        popups->Register("settings", settings->AddComponent<Popup>());
        Frame();
        menu.menuSystem->SetupSystem(levelIndex);
        Frames(60);
    }

    engine::Rect Screen() const {
        return {0, 0, static_cast<float>(engine->ScreenWidth()), static_cast<float>(engine->ScreenHeight())};
    }
    static engine::Rect RectOf(const engine::SceneObject& object) { return object.GetUiTransform()->WorldRect(); }
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.XMin() >= outer.XMin() - 0.5f && inner.XMax() <= outer.XMax() + 0.5f &&
               inner.YMin() >= outer.YMin() - 0.5f && inner.YMax() <= outer.YMax() + 0.5f;
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.XMin() < b.XMax() - 0.5f && b.XMin() < a.XMax() - 0.5f && a.YMin() < b.YMax() - 0.5f &&
               b.YMin() < a.YMax() - 0.5f;
    }

    // What the player can press or read on the Home screen, by name.
    std::vector<std::pair<std::string, engine::Rect>> HomeControls() const {
        std::vector<std::pair<std::string, engine::Rect>> controls{
            {"play", RectOf(menu.btnPlay->GetSceneObject())},
            {"settings", RectOf(menu.settingsButton->GetSceneObject())},
            {"strip", RectOf(*menu.levelProgress->GetSceneObject().ParentObject())},
            {"coins", RectOf(topBar.coinCounter->GetSceneObject())},
            {"hearts", RectOf(*topBar.textHeart->GetSceneObject().ParentObject())},
        };
        for (const auto& button : menu.scrollSnap->BottombarButtons) {
            controls.emplace_back("tab " + button->contentName, RectOf(button->GetSceneObject()));
        }
        return controls;
    }

    PopupManager* popups = nullptr;
    HomeMenu menu;
    TopBar topBar;
};

TEST_P(HomeMenuTest, EveryControlIsAFingerBigAndOnTheScreen) {
    const ScreenCase& c = GetParam();
    Build(c.width, c.height, c.levelIndex);
    EXPECT_EQ(testing_support::SmallTapTargets(*engine, UiTheme::kMinTapTarget), std::vector<std::string>{});
    ASSERT_EQ(menu.scrollSnap->BottombarButtons.size(), 3u);
    for (const auto& [name, rect] : HomeControls()) {
        EXPECT_TRUE(Inside(rect, Screen())) << name << " leaves the screen";
    }
}

TEST_P(HomeMenuTest, NothingOnTheHomeScreenCoversAnythingElse) {
    const ScreenCase& c = GetParam();
    Build(c.width, c.height, c.levelIndex);
    const auto controls = HomeControls();
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(Overlap(controls[i].second, controls[j].second))
                << controls[i].first << " overlaps " << controls[j].first;
        }
    }
}

TEST_P(HomeMenuTest, TheCurrentMarkerShowsInTheStripWithThePlayButtonsNumber) {
    const ScreenCase& c = GetParam();
    Build(c.width, c.height, c.levelIndex);
    LevelProgressController& strip = *menu.levelProgress;
    const LevelProgressItem& current = *strip.progressItems.at(strip.currLevelIndex);
    EXPECT_EQ(current.levelNum, c.levelIndex + 1);
    const engine::Rect view = strip.scrollRect->viewport->WorldRect();
    EXPECT_TRUE(Inside(RectOf(current.GetSceneObject()), view)) << "the current marker is scrolled into view";
    EXPECT_TRUE(Inside(view, Screen()));
    EXPECT_EQ(menu.btnPlay->textInfo->text, "Level " + std::to_string(c.levelIndex + 1));
    // The number reads on its marker: the text box lies on the disc.
    EXPECT_TRUE(Inside(RectOf(current.textLevelNum->GetSceneObject()), RectOf(current.GetSceneObject())));
    EXPECT_GE(current.textLevelNum->fontSize, UiTheme::kBodySize);
}

TEST_P(HomeMenuTest, TheTopBarsCountersStayApart) {
    const ScreenCase& c = GetParam();
    Build(c.width, c.height, c.levelIndex);
    const engine::Rect coins = RectOf(topBar.coinCounter->GetSceneObject());
    const engine::Rect hearts = RectOf(*topBar.textHeart->GetSceneObject().ParentObject());
    EXPECT_FALSE(Overlap(coins, hearts));
    EXPECT_TRUE(Inside(RectOf(topBar.coinCountTxt->GetSceneObject()), coins));
    EXPECT_TRUE(Inside(RectOf(topBar.textHeart->GetSceneObject()), hearts));
    EXPECT_FALSE(Overlap(RectOf(topBar.coinImg->GetSceneObject()), RectOf(topBar.coinCountTxt->GetSceneObject())));
    EXPECT_TRUE(Inside(coins, Screen()));
    EXPECT_TRUE(Inside(hearts, Screen()));
}

INSTANTIATE_TEST_SUITE_P(HomeMenu, HomeMenuTest,
                         testing::Values(ScreenCase{"ReferenceAtTheFirstLevel", 1080, 1920, 0},
                                         ScreenCase{"TallPhoneAtLevel8", 1080, 2400, 7},
                                         ScreenCase{"SmallWidePhoneAtLevel41", 720, 1280, 40},
                                         ScreenCase{"TabletAtLevel3", 1536, 2048, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Behaviour a player meets --------------------------------------------------------------

class HomeMenuUseTest : public HomeMenuTest {};

TEST_F(HomeMenuUseTest, TheMenuOpensOnHomeAndTheOtherTabsShowTheirScreensLocked) {
    Build(1080, 1920, 3);
    MenuScrollSnap& snap = *menu.scrollSnap;
    EXPECT_EQ(snap.CurrentScreen(), 1);
    ASSERT_EQ(snap.BottombarButtons[1]->contentName, "Home");
    EXPECT_TRUE(snap.BottombarButtons[1]->active);
    for (int tab : {0, 2}) {
        BottombarButton& button = *snap.BottombarButtons[tab];
        EXPECT_TRUE(button.IsLocked()) << button.contentName;
        EXPECT_TRUE(button.lockBadge->ActiveInHierarchy()) << button.contentName << " shows its lock";
        Tap(0, RectOf(button.GetSceneObject()).Center());
        Frames(40);
        EXPECT_EQ(snap.CurrentScreen(), tab) << "the tab leads to its screen";
        EXPECT_TRUE(button.active);
        // The screen says plainly that it is not there yet.
        engine::Transform& page = *snap.pagedView->content->GetSceneObject().GetTransform().GetChild(tab);
        const engine::Transform* soon = page.Find("Card/ComingSoon/Caption");
        ASSERT_NE(soon, nullptr);
        EXPECT_EQ(soon->GetSceneObject().GetComponent<engine::Text>()->text, "COMING SOON");
        EXPECT_TRUE(Inside(RectOf(soon->GetSceneObject()), Screen()));
    }
}

TEST_F(HomeMenuUseTest, TheGearOpensTheSettings) {
    Build(1080, 1920, 0);
    Tap(0, RectOf(menu.settingsButton->GetSceneObject()).Center());
    ASSERT_EQ(popups->activePopups.size(), 1u);
    EXPECT_EQ(popups->activePopups.front()->GetSceneObject().name, "SettingsPopup");
}

TEST_F(HomeMenuUseTest, AHiddenMenuTakesNoTapsAndComesBackAsItWas) {
    Build(1080, 1920, 5);
    menu.menuSystem->SetShown(false);
    EXPECT_FALSE(menu.root->ActiveInHierarchy());
    Tap(0, RectOf(menu.settingsButton->GetSceneObject()).Center());
    EXPECT_TRUE(popups->activePopups.empty());
    menu.menuSystem->SetShown(true);
    Frames(2);
    EXPECT_EQ(menu.scrollSnap->CurrentScreen(), 1);
    EXPECT_TRUE(menu.scrollSnap->BottombarButtons[1]->active);
}

}  // namespace

namespace {

class FixedAds : public IRewardedAds {
public:
    explicit FixedAds(bool enabled) : enabled(enabled) {}
    bool RewardedEnabled() const override { return enabled; }
    void ShowRewarded(const std::string&, std::function<void(bool)> onClosed) override { onClosed(false); }

private:
    bool enabled;
};

class TopBarHeartsTest : public ui_test::UiTest, public testing::WithParamInterface<bool> {};

TEST_P(TopBarHeartsTest, TheHeartsOfferMoreOnlyWhenRewardedAdsCanGrantThem) {
    const bool adsOn = GetParam();
    engine::SceneObject::Create("Managers")->AddComponent<EventManager>();
    const TopBar bar = TopBarTemplate::Build(nullptr, adsOn ? std::make_shared<FixedAds>(true) : nullptr);
    Frame();
    EXPECT_EQ(bar.heartButton->GetSceneObject().ActiveInHierarchy(), adsOn);
    EXPECT_EQ(bar.heartContainer->iconPlus->GetSceneObject().ActiveInHierarchy(), adsOn);
    EXPECT_TRUE(bar.textHeart->GetSceneObject().ActiveInHierarchy()) << "the count shows either way";
}

INSTANTIATE_TEST_SUITE_P(TopBar, TopBarHeartsTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "AdsOn" : "AdsOff"; });

}  // namespace
