#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSize.h"
#include "engine/ui/PagedView.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "support/UiTestScene.h"
#include "ui/menu/BottombarButton.h"
#include "ui/menu/ContentScreen.h"
#include "ui/menu/MenuEvents.h"
#include "ui/menu/MenuScrollSnap.h"
#include "ui/menu/MenuSystemUIController.h"

namespace {

using Veltrasko::BottombarButton;
using Veltrasko::MenuScrollSnap;
using Veltrasko::ScreenID;

// A home menu of full-screen pages over a bottom bar of 360-wide buttons, one per page.
class BottombarTest : public ui_test::UiTest {
protected:
    static engine::Template ButtonTemplate() {
        return engine::Template(
            "BarButton",
            [](engine::SceneObject& root) {
                root.AddComponent<engine::LayoutSize>().flexibleWidth = 1;
                auto& plate = root.AddComponent<engine::Image>();
                plate.SetColor(engine::Color::FromHex(0x334455FF));
                root.AddComponent<engine::Button>();
                auto& button = root.AddComponent<BottombarButton>();
                button.bgColor = &plate;
                button.icon = &Place("Icon", root, {100, 40}, {120, 120})->AddComponent<engine::Image>();
                button.icon->GetSceneObject().GetUiTransform()->SetAnchoredPosition({0, 0});
                engine::SceneObject* name = Place("Name", root, {0, 0}, {300, 50});
                button.nameTxt = &name->AddComponent<engine::Text>();
                engine::SceneObject* badge = Place("Badge", root, {250, 120}, {60, 60});
                badge->SetActive(false);
                button.notificationContainer = badge;
                button.textNotificationCount = &badge->AddComponent<engine::Text>();
            },
            true);
    }

    // Pages for the screens, in order; the bar starts on `start`.
    MenuScrollSnap& MakeMenu(const std::vector<ScreenID>& screens, int start = 0) {
        engine::SceneObject& canvas = MakeCanvas("Menu").GetSceneObject();
        engine::SceneObject* pages = Place("Pages", canvas, {0, 200}, {1080, 1720});
        pages->AddComponent<engine::Image>();
        engine::SceneObject* content = Place("Content", *pages, {0, 0}, {1080, 1720});
        for (ScreenID screen : screens) {
            engine::SceneObject* page =
                Place(std::string(Veltrasko::ScreenIDName(screen)), *content, {0, 0}, {1080, 1720});
            auto& info = page->AddComponent<Veltrasko::ContentScreen>();
            info.screenID = screen;
            info.screenIcon = "icon_" + std::string(Veltrasko::ScreenIDName(screen));
        }
        auto& view = pages->AddComponent<engine::PagedView>();
        view.content = content->GetUiTransform();
        view.startingScreen = start;
        engine::SceneObject* bar = Place("Bar", canvas, {0, 0}, {1080, 200});
        bar->AddComponent<engine::RowLayout>();
        auto& snap = pages->AddComponent<MenuScrollSnap>();
        snap.paginationContainer = &bar->GetTransform();
        snap.buttonTemplate = ButtonTemplate();
        snap.minWidth = 480;
        snap.selectedColor = engine::Color::FromHex(0xFFAA00FF);
        listening.Add(Veltrasko::OnLeaderboardAnimation(nullptr, [this] { ++leaderboardAnimations; }));
        Frames(2);
        return snap;
    }

    static std::vector<int> ActiveButtons(const MenuScrollSnap& snap) {
        std::vector<int> active;
        for (size_t i = 0; i < snap.BottombarButtons.size(); ++i) {
            if (snap.BottombarButtons[i]->active) active.push_back(static_cast<int>(i));
        }
        return active;
    }

    void TapButton(const MenuScrollSnap& snap, int index) {
        Tap(0, snap.BottombarButtons[index]->GetSceneObject().GetUiTransform()->WorldRect().Center());
    }

    void Swipe(float dx) {
        const glm::vec2 from{540, 1000};
        Pointers().QueuePress(0, from);
        Frame();
        for (int i = 1; i <= 6; ++i) {
            Pointers().QueueMove(0, from + glm::vec2(dx * static_cast<float>(i) / 6.0f, 0));
            Frame();
        }
        Pointers().QueueRelease(0, from + glm::vec2(dx, 0));
        Frame();
    }

    void SetUp() override {
        UiTest::SetUp();
        engine::SceneObject::Create("Events")->AddComponent<Veltrasko::EventManager>();
    }

    int leaderboardAnimations = 0;
};

const std::vector<ScreenID> kThreeScreens{ScreenID::Challenge, ScreenID::Home, ScreenID::Leaderboard};

TEST_F(BottombarTest, OneButtonPerPageNamedAfterItsScreenWithTheStartingOneSelected) {
    MenuScrollSnap& snap = MakeMenu(kThreeScreens, 1);
    ASSERT_EQ(snap.BottombarButtons.size(), 3u);
    EXPECT_EQ(snap.BottombarButtons[2]->contentName, "Leaderboard");
    EXPECT_EQ(snap.BottombarButtons[2]->nameTxt->text, "Leaderboard");
    EXPECT_EQ(snap.BottombarButtons[0]->icon->sprite, "icon_Challenge");
    EXPECT_EQ(ActiveButtons(snap), std::vector<int>{1});
    BottombarButton& home = *snap.BottombarButtons[1];
    EXPECT_TRUE(home.nameTxt->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(snap.BottombarButtons[0]->nameTxt->GetSceneObject().ActiveSelf());
    EXPECT_EQ(home.bgColor->GetColor(), snap.selectedColor);
    EXPECT_FLOAT_EQ(home.layoutElement->minWidth, 480.0f);
    EXPECT_FLOAT_EQ(home.iconRect->AnchoredPosition().y, home.slideYOffset);
}

TEST_F(BottombarTest, ExactlyOneButtonIsSelectedAfterEveryMove) {
    MenuScrollSnap& snap = MakeMenu(kThreeScreens, 1);
    const engine::Color unselected = snap.BottombarButtons[0]->defaultColor;
    TapButton(snap, 0);
    EXPECT_EQ(ActiveButtons(snap), std::vector<int>{0});
    Frames(30);
    Swipe(-500);  // to the next page
    Frames(30);
    EXPECT_EQ(snap.CurrentScreen(), 1);
    EXPECT_EQ(ActiveButtons(snap), std::vector<int>{1});
    snap.pagedView->GoToPage(2);  // from code
    EXPECT_EQ(ActiveButtons(snap), std::vector<int>{2});
    BottombarButton& left = *snap.BottombarButtons[1];
    EXPECT_EQ(left.bgColor->GetColor(), unselected);
    EXPECT_FLOAT_EQ(left.layoutElement->minWidth, 0.0f);
    EXPECT_FLOAT_EQ(left.iconRect->AnchoredPosition().y, 0.0f);
    EXPECT_FALSE(left.nameTxt->GetSceneObject().ActiveSelf());
}

TEST_F(BottombarTest, TheSelectedIconRisesOnceAndPopsToItsResting) {
    MenuScrollSnap& snap = MakeMenu(kThreeScreens, 1);
    BottombarButton& home = *snap.BottombarButtons[1];
    TapButton(snap, 1);  // already selected
    home.SetButtonActive(480, snap.selectedColor);
    EXPECT_FLOAT_EQ(home.iconRect->AnchoredPosition().y, home.slideYOffset) << "raised once";
    TapButton(snap, 0);
    Frames(2);
    EXPECT_GT(snap.BottombarButtons[0]->iconRect->GetSceneObject().GetTransform().LocalScale().x, 1.2f);
    Frames(30);
    EXPECT_NEAR(snap.BottombarButtons[0]->iconRect->GetSceneObject().GetTransform().LocalScale().x, 1.1f, 1e-3f);
    EXPECT_NEAR(home.iconRect->GetSceneObject().GetTransform().LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(BottombarTest, TheLeaderboardEventComesOncePerSelection) {
    MenuScrollSnap& snap = MakeMenu(kThreeScreens, 1);
    EXPECT_EQ(leaderboardAnimations, 0);
    TapButton(snap, 2);
    EXPECT_EQ(leaderboardAnimations, 1);
    TapButton(snap, 2);  // the selected button again
    Frames(30);
    EXPECT_EQ(leaderboardAnimations, 1);
    Swipe(500);  // back to Home
    Frames(30);
    ASSERT_EQ(snap.CurrentScreen(), 1);
    EXPECT_EQ(leaderboardAnimations, 1);
    Swipe(-500);  // and to the leaderboard by swiping
    Frames(30);
    ASSERT_EQ(snap.CurrentScreen(), 2);
    EXPECT_EQ(leaderboardAnimations, 2);
}

struct BadgeCase {
    const char* name;
    const char* screen;
    int count;
    bool shown;            // the Challenge button's badge afterwards (it shows 3 before)
    const char* expected;  // its text
};

void PrintTo(const BadgeCase& c, std::ostream* out) { *out << c.name; }

class BottombarBadgeTest : public BottombarTest, public testing::WithParamInterface<BadgeCase> {};

TEST_P(BottombarBadgeTest, TheBadgeFollowsItsOwnScreensCount) {
    const BadgeCase& c = GetParam();
    MenuScrollSnap& snap = MakeMenu(kThreeScreens, 1);
    Veltrasko::PublishBottombarNotificationCount("Challenge", 3);
    Veltrasko::PublishBottombarNotificationCount(c.screen, c.count);
    BottombarButton& challenge = *snap.BottombarButtons[0];
    EXPECT_EQ(challenge.notificationContainer->ActiveSelf(), c.shown);
    EXPECT_EQ(challenge.textNotificationCount->text, c.expected);
    EXPECT_FALSE(snap.BottombarButtons[2]->notificationContainer->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Bottombar, BottombarBadgeTest,
                         testing::Values(BadgeCase{"ANewCount", "Challenge", 5, true, "5"},
                                         BadgeCase{"ZeroHides", "Challenge", 0, false, "3"},
                                         BadgeCase{"AnotherScreenLeavesIt", "Home", 0, true, "3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BottombarTest, ADisabledButtonHearsNoBadge) {
    MenuScrollSnap& snap = MakeMenu(kThreeScreens, 1);
    BottombarButton& challenge = *snap.BottombarButtons[0];
    challenge.SetEnabled(false);
    Veltrasko::PublishBottombarNotificationCount("Challenge", 4);
    EXPECT_FALSE(challenge.notificationContainer->ActiveSelf());
}

// ---- The challenge unlock ----------------------------------------------------------------------

struct UnlockCase {
    const char* name;
    std::vector<ScreenID> screens;
    int expectedPage;
};

void PrintTo(const UnlockCase& c, std::ostream* out) { *out << c.name; }

class ChallengeUnlockTest : public BottombarTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(ChallengeUnlockTest, TheUnlockShowsTheChallengeScreenWhenThereIsOne) {
    MenuScrollSnap& snap = MakeMenu(GetParam().screens, 0);
    auto& controller = snap.GetSceneObject().AddComponent<Veltrasko::MenuSystemUIController>();
    controller.scrollSnap = &snap;
    Frame();
    Veltrasko::PublishChallengeUnlockClicked();
    EXPECT_EQ(snap.CurrentScreen(), GetParam().expectedPage);
    EXPECT_EQ(ActiveButtons(snap), std::vector<int>{GetParam().expectedPage});
}

INSTANTIATE_TEST_SUITE_P(
    Bottombar, ChallengeUnlockTest,
    testing::Values(UnlockCase{"ToTheChallengeScreen", {ScreenID::Home, ScreenID::Leaderboard, ScreenID::Challenge}, 2},
                    UnlockCase{"NothingWithoutOne", {ScreenID::Home, ScreenID::Leaderboard}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
