#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flow/challenges/ChallengeEvents.h"
#include "ui/popups/LevelFailedPopup.h"
#include "ui/popups/ResultPopupScene.h"

namespace {

using popup_test::LevelType;
using Strings = std::vector<std::string>;
using Veltrasko::LevelFailedPopup;

class LevelFailedPopupTest : public popup_test::ResultPopupScene {
protected:
    void SetUp() override {
        ResultPopupScene::SetUp();
        engine::SceneObject& object = PopupObject("LevelFailed");
        tryAgain = &ButtonAt("TryAgain", object, {100, 300});
        keepPlaying = &ButtonAt("KeepPlaying", object, {600, 300});
        caption = &TextAt("Caption", tryAgain->GetSceneObject(), {0, 0});
        popup = &object.AddComponent<LevelFailedPopup>();
        popup->animDuration = 0.3f;
        popup->buttonTryAgain = tryAgain;
        popup->buttonKeepPlaying = keepPlaying;
        popup->textTryAgain = caption;
        popup->rewardedAds = &flow;
        popups->Register("level_failed", *popup);
        Frame();
    }
    void Open() {
        popups->Show("level_failed");
        Seconds(0.4);
        flow.calls.clear();
    }

    LevelFailedPopup* popup = nullptr;
    engine::Button* tryAgain = nullptr;
    engine::Button* keepPlaying = nullptr;
    engine::Text* caption = nullptr;
};

struct FailCase {
    const char* name;
    LevelType type;
    std::string caption;
    Strings calls;
};

void PrintTo(const FailCase& c, std::ostream* out) { *out << c.name; }

class LevelFailedFlowTest : public LevelFailedPopupTest, public testing::WithParamInterface<FailCase> {};

TEST_P(LevelFailedFlowTest, TheMainButtonRestartsALevelAndLeadsAChallengeHome) {
    const FailCase& c = GetParam();
    levels->currLevelType = c.type;
    std::vector<int32_t> failedChallenges;
    engine::Connection heard =
        Veltrasko::OnChallengeFailed(nullptr, [&](int32_t index) { failedChallenges.push_back(index); });
    Open();
    EXPECT_EQ(caption->text, c.caption);
    EXPECT_EQ(failedChallenges, c.type == LevelType::Challenge ? std::vector<int32_t>{kLevel} : std::vector<int32_t>{});
    TapButton(*tryAgain);
    TapButton(*tryAgain);
    Seconds(0.15);
    EXPECT_TRUE(flow.calls.empty());
    Seconds(0.5);
    EXPECT_EQ(flow.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(LevelFailedPopup, LevelFailedFlowTest,
                         testing::Values(FailCase{"Normal",
                                                  LevelType::Normal,
                                                  "TRY AGAIN",
                                                  {"report failed 5", "clear level check", "cut scene set",
                                                   "game 4 normal"}},
                                         FailCase{"Challenge",
                                                  LevelType::Challenge,
                                                  "CONTINUE",
                                                  {"report challenge 5 failed NULL", "home failed challenge"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFailedPopupTest, TheBackActionLeavesItOpenSinceItIsTheOnlyWayOn) {
    Open();
    EXPECT_TRUE(popups->HandleBack());
    Seconds(0.5);
    EXPECT_EQ(popup->state, Veltrasko::Popup::State::Shown);
}

TEST_F(LevelFailedPopupTest, KeepPlayingShowsOnlyWhenAnAdvertisementCanBuyAContinue) {
    struct Case {
        const char* name;
        bool enabled;
        bool continues;
        bool shown;
    };
    for (const Case& c : {Case{"no continue to offer", true, false, false},
                          Case{"advertisements off", false, true, false}, Case{"both", true, true, true}}) {
        SCOPED_TRACE(c.name);
        flow.rewardedEnabled = c.enabled;
        popup->keepPlaying = c.continues ? std::function<void()>([] {}) : std::function<void()>();
        Open();
        EXPECT_TRUE(tryAgain->GetSceneObject().ActiveInHierarchy());
        EXPECT_EQ(keepPlaying->GetSceneObject().ActiveInHierarchy(), c.shown);
        popup->Hide(true);
        Seconds(0.4);
    }
}

TEST_F(LevelFailedPopupTest, AnEarnedContinueClosesThePopupAndContinuesTheLevel) {
    flow.rewardedEnabled = true;
    int continued = 0;
    popup->keepPlaying = [&] { ++continued; };
    Open();
    TapButton(*keepPlaying);
    ASSERT_EQ(flow.calls, Strings{"rewarded ad"});
    flow.pendingAd(false);  // closed early
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(popup->state, Veltrasko::Popup::State::Shown);
    TapButton(*keepPlaying);
    flow.pendingAd(true);
    EXPECT_EQ(continued, 1);
    Seconds(0.5);
    EXPECT_EQ(popup->state, Veltrasko::Popup::State::Hidden);
    EXPECT_EQ(flow.calls, (Strings{"rewarded ad", "rewarded ad"})) << "no restart after a continue";
}

}  // namespace
