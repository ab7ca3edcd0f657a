// What a player sees of the result and settings popups: every control on its card and on the
// screen, none on another, each a finger big, every caption inside its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "flow/wallet/IRewardedAds.h"
#include "framework/EventManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/popups/PopupManager.h"
#include "scenes/PopupLayoutChecks.h"
#include "scenes/ResultPopupTemplates.h"
#include "scenes/SettingsTemplates.h"
#include "scenes/UiTheme.h"
#include "support/TapTargets.h"
#include "support/UiTestScene.h"
#include "ui/popups/FeedbackPopup.h"
#include "ui/popups/LevelCompletedPopup.h"
#include "ui/popups/LevelFailedPopup.h"
#include "ui/popups/LevelQuitPopup.h"
#include "ui/settings/SettingsPopup.h"

using namespace Veltrasko;

namespace {

using scenes_test::Inside;
using scenes_test::Overlap;
using scenes_test::ReferenceRect;

class AdsOn : public IRewardedAds {
public:
    bool RewardedEnabled() const override { return true; }
    void ShowRewarded(const std::string&, std::function<void(bool)> onClosed) override { onClosed(true); }
};

struct PopupCase {
    const char* name;
    // Builds the popup under the canvas with everything it can show switched on.
    std::function<Popup&(engine::Transform&, AdsOn&)> build;
    int controls;  // buttons and switches a player can press
    PopupData data;
};

void PrintTo(const PopupCase& c, std::ostream* out) { *out << c.name; }

const PopupCase kPopups[] = {
    {"LevelCompleted",
     [](engine::Transform& canvas, AdsOn& ads) -> Popup& {
         LevelCompletedPopup& popup = ResultPopupTemplates::MakeLevelCompleted(canvas);
         popup.rewardedAds = &ads;
         return popup;
     },
     2,
     {}},
    {"LevelFailed",
     [](engine::Transform& canvas, AdsOn& ads) -> Popup& {
         LevelFailedPopup& popup = ResultPopupTemplates::MakeLevelFailed(canvas);
         popup.rewardedAds = &ads;
         popup.keepPlaying = [] { return true; };
         return popup;
     },
     2,
     {}},
    {"LevelQuit",
     [](engine::Transform& canvas, AdsOn&) -> Popup& { return ResultPopupTemplates::MakeLevelQuit(canvas); },
     2,
     {}},
    {"Settings",
     [](engine::Transform& canvas, AdsOn&) -> Popup& { return SettingsTemplates::MakeSettingsPopup(canvas); },
     4,
     {}},
};

class PopupTemplateTest : public ui_test::UiTest, public testing::WithParamInterface<PopupCase> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<EventManager>();
        managers->AddComponent<UIAnimationManager>();
        popups = &managers->AddComponent<PopupManager>();
        canvas = &MakeCanvas("Popups", 50).GetTransform();
    }
    Popup& Open(const PopupCase& c) {
        Popup& popup = c.build(*canvas, ads);
        popups->Register(c.name, popup);
        popups->Show(c.name, c.data);
        Frames(30);
        return popup;
    }

    AdsOn ads;
    PopupManager* popups = nullptr;
    engine::Transform* canvas = nullptr;
};

TEST_P(PopupTemplateTest, EveryControlSitsOnTheCardApartAndAFingerBig) {
    const PopupCase& c = GetParam();
    Popup& popup = Open(c);
    ASSERT_EQ(popup.state, Popup::State::Shown);
    const engine::Rect screen{0, 0, 1080, 1920};
    const engine::Rect card = ReferenceRect(*popup.animContainer);
    EXPECT_TRUE(Inside(card, screen));
    const auto controls = scenes_test::ShownControls(popup.GetSceneObject());
    EXPECT_EQ(static_cast<int>(controls.size()), c.controls);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const engine::Rect rect = ReferenceRect(*controls[i]->GetUiTransform());
        SCOPED_TRACE(controls[i]->GetSceneObject().name);
        EXPECT_TRUE(Inside(rect, card));
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(Overlap(rect, ReferenceRect(*controls[j]->GetUiTransform())))
                << "on " << controls[j]->GetSceneObject().name;
        }
    }
    EXPECT_EQ(testing_support::SmallTapTargets(*engine, UiTheme::kMinTapTarget), std::vector<std::string>{});
    EXPECT_EQ(scenes_test::SpillingTexts(popup.GetSceneObject()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Templates, PopupTemplateTest, testing::ValuesIn(kPopups),
                         [](const auto& info) { return std::string(info.param.name); });

class ResultTemplateTest : public PopupTemplateTest {};

// The longest titles and captions the popups take from the level still fit their ribbon.
TEST_F(ResultTemplateTest, TheChallengeTitleAndTheContinueCaptionFit) {
    LevelCompletedPopup& completed = ResultPopupTemplates::MakeLevelCompleted(*canvas);
    LevelFailedPopup& failed = ResultPopupTemplates::MakeLevelFailed(*canvas);
    Frame();
    completed.textTitle->text = LevelCompletedPopup::kChallengeTitle;
    completed.textCoinReward->text = "99999";
    failed.textTryAgain->text = LevelFailedPopup::kContinue;
    completed.GetSceneObject().SetActive(true);
    failed.GetSceneObject().SetActive(true);
    Frame();
    EXPECT_EQ(scenes_test::SpillingTexts(completed.GetSceneObject()), std::vector<std::string>{});
    EXPECT_EQ(scenes_test::SpillingTexts(failed.GetSceneObject()), std::vector<std::string>{});
}

TEST_F(ResultTemplateTest, TheFeedbackBannerLandsInTheMiddleOfTheScreenInsideIt) {
    FeedbackPopup& feedback = ResultPopupTemplates::MakeFeedback(*canvas);
    popups->Register("feedback", feedback);
    popups->Show("feedback", {std::string(FeedbackPopup::kWinMessage)});
    Frames(40);
    const engine::Rect banner = ReferenceRect(*feedback.winFeedback);
    EXPECT_TRUE(Inside(banner, {0, 0, 1080, 1920}));
    EXPECT_NEAR(banner.Center().y, 960.0f, 1.0f);
    EXPECT_EQ(scenes_test::SpillingTexts(feedback.GetSceneObject()), std::vector<std::string>{});
    EXPECT_TRUE(scenes_test::ShownControls(feedback.GetSceneObject()).empty()) << "a banner takes no taps";
}

}  // namespace
