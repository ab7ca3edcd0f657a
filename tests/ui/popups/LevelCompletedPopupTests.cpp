#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flow/challenges/ChallengeEvents.h"
#include "ui/popups/LevelCompletedPopup.h"
#include "ui/popups/ResultPopupScene.h"

namespace {

using popup_test::LevelType;
using Strings = std::vector<std::string>;
using Veltrasko::LevelCompletedPopup;

class LevelCompletedPopupTest : public popup_test::ResultPopupScene {
protected:
    void SetUp() override {
        ResultPopupScene::SetUp();
        engine::SceneObject& object = PopupObject("LevelCompleted");
        claim = &ButtonAt("Claim", object, {100, 300});
        claimDouble = &ButtonAt("ClaimDouble", object, {600, 300});
        title = &TextAt("Title", object, {200, 1500});
        reward = &TextAt("Reward", object, {200, 1000});
        popup = &object.AddComponent<LevelCompletedPopup>();
        popup->animDuration = 0.3f;
        popup->buttonClaim = claim;
        popup->buttonClaimDouble = claimDouble;
        popup->textTitle = title;
        popup->textCoinReward = reward;
        popup->rewardedAds = &flow;
        popups->Register("level_completed", *popup);
        Frame();
    }

    // The game controller's part: the reward paid and recorded before the popup opens.
    void CompleteNormalLevel() {
        coins->AddCoin(kReward);
        levels->creditedRewardCoin = kReward;
    }
    void Open() {
        popups->Show("level_completed");
        Seconds(0.4);
        flow.calls.clear();
    }

    LevelCompletedPopup* popup = nullptr;
    engine::Button* claim = nullptr;
    engine::Button* claimDouble = nullptr;
    engine::Text* title = nullptr;
    engine::Text* reward = nullptr;
};

struct ClaimCase {
    const char* name;
    LevelType type;
    bool menu;
    bool everyTimeHome;
    bool doubleClaim;
    Strings calls;  // after the popup has faded
    int balance;
};

void PrintTo(const ClaimCase& c, std::ostream* out) { *out << c.name; }

class LevelCompletedClaimTest : public LevelCompletedPopupTest, public testing::WithParamInterface<ClaimCase> {};

TEST_P(LevelCompletedClaimTest, AClaimPaysWhatWasNotPaidYetAndMovesOn) {
    const ClaimCase& c = GetParam();
    system->MenuSystemActive = c.menu;
    system->EveryTimeReturnToHome = c.everyTimeHome;
    flow.rewardedEnabled = true;
    levels->currLevelType = c.type;
    if (c.type == LevelType::Challenge) {
        levels->currLevelIndex = 2;
        levels->creditedRewardCoin = 0;
        popup->challengeRewardCoin = [](int32_t index) { return index == 2 ? 7 : 0; };
    } else {
        CompleteNormalLevel();
    }
    Open();
    TapButton(c.doubleClaim ? *claimDouble : *claim);
    EXPECT_EQ(coins->GetCoinCount(), c.balance) << "paid at the tap";
    Seconds(0.15);
    EXPECT_TRUE(flow.calls.empty()) << "nothing moves on before the fade is nearly over";
    Seconds(0.1);
    EXPECT_EQ(flow.calls, c.calls);
    Seconds(2.5);
    EXPECT_EQ(coins->fakeCoinCounter, coins->GetCoinCount()) << "the shown counter caught up";
    EXPECT_EQ(levels->creditedRewardCoin, 0);
}

INSTANTIATE_TEST_SUITE_P(
    LevelCompletedPopup, LevelCompletedClaimTest,
    testing::Values(
        ClaimCase{"NoMenuNextLevel",
                  LevelType::Normal,
                  false,
                  false,
                  false,
                  {"report end 5", "system update", "cut scene set", "game 5 normal"},
                  25},
        ClaimCase{"MenuNextLevelDirectly",
                  LevelType::Normal,
                  true,
                  false,
                  false,
                  {"report end 5", "system update", "cut scene set", "game 5 normal"},
                  25},
        ClaimCase{
            "MenuEveryTimeHome", LevelType::Normal, true, true, false, {"report end 5", "home completed normal"}, 25},
        ClaimCase{"DoubleClaimPaysTwiceTheReward",
                  LevelType::Normal,
                  false,
                  false,
                  true,
                  {"report end 5", "system update", "cut scene set", "game 5 normal"},
                  50},
        ClaimCase{"ChallengeGoesHomeEvenWithoutEveryTimeHome",
                  LevelType::Challenge,
                  true,
                  false,
                  false,
                  {"report challenge 3 completed NULL", "home completed challenge"},
                  7},
        ClaimCase{"ChallengeDoubled",
                  LevelType::Challenge,
                  true,
                  false,
                  true,
                  {"report challenge 3 completed NULL", "home completed challenge"},
                  14},
        ClaimCase{"ChallengeWithoutAMenuReportsTheLevelEnd",
                  LevelType::Challenge,
                  false,
                  false,
                  false,
                  {"report end 3", "system update", "cut scene set", "game 5 normal"},
                  7}),
    [](const auto& info) { return std::string(info.param.name); });

struct TitleCase {
    const char* name;
    LevelType type;
    bool challengeSeam;
    std::string title;
    std::string reward;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class LevelCompletedTitleTest : public LevelCompletedPopupTest, public testing::WithParamInterface<TitleCase> {};

TEST_P(LevelCompletedTitleTest, TheTitleAndTheRewardNameTheLevelJustWon) {
    const TitleCase& c = GetParam();
    levels->currLevelType = c.type;
    levels->currLevelIndex = 3;
    if (c.challengeSeam) popup->challengeRewardCoin = [](int32_t index) { return 100 + index; };
    std::vector<int32_t> completedChallenges;
    engine::Connection heard =
        Veltrasko::OnChallengeCompleted(nullptr, [&](int32_t index) { completedChallenges.push_back(index); });
    Open();
    EXPECT_EQ(title->text, c.title);
    EXPECT_EQ(reward->text, c.reward);
    EXPECT_EQ(completedChallenges, c.type == LevelType::Challenge ? std::vector<int32_t>{3} : std::vector<int32_t>{});
}

INSTANTIATE_TEST_SUITE_P(
    LevelCompletedPopup, LevelCompletedTitleTest,
    testing::Values(TitleCase{"Normal", LevelType::Normal, true, "LEVEL COMPLETE!", "25"},
                    TitleCase{"Challenge", LevelType::Challenge, true, "CHALLENGE COMPLETE!", "103"},
                    TitleCase{"ChallengeWithoutRewards", LevelType::Challenge, false, "CHALLENGE COMPLETE!", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCompletedPopupTest, TheDoubleClaimShowsOnlyWhileARewardedAdvertisementCanBeShown) {
    struct Case {
        const char* name;
        bool withAds;
        bool enabled;
        bool shown;
    };
    for (const Case& c : {Case{"no advertisements", false, true, false}, Case{"switched off", true, false, false},
                          Case{"switched on", true, true, true}, Case{"off again", true, false, false}}) {
        SCOPED_TRACE(c.name);
        popup->rewardedAds = c.withAds ? &flow : nullptr;
        flow.rewardedEnabled = c.enabled;
        Open();
        EXPECT_TRUE(claim->GetSceneObject().ActiveInHierarchy());
        EXPECT_EQ(claimDouble->GetSceneObject().ActiveInHierarchy(), c.shown);
        popup->Hide(true);
        Seconds(0.4);
    }
}

TEST_F(LevelCompletedPopupTest, EveryShowingPaysOnceHoweverOftenItIsTapped) {
    flow.rewardedEnabled = true;
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        CompleteNormalLevel();
        Open();
        // Both buttons in one frame, then the claim again before the fade takes the taps away.
        Pointers().QueuePress(0, claim->GetUiTransform()->WorldRect().Center());
        Pointers().QueueRelease(0, claim->GetUiTransform()->WorldRect().Center());
        Pointers().QueuePress(1, claimDouble->GetUiTransform()->WorldRect().Center());
        Pointers().QueueRelease(1, claimDouble->GetUiTransform()->WorldRect().Center());
        Frame();
        TapButton(*claim);
        popup->ReturnToHome(2);  // a claim reaching it another way, as from a key
        Seconds(0.5);
        EXPECT_EQ(coins->GetCoinCount(), showing * kReward);
        EXPECT_EQ(std::count(flow.calls.begin(), flow.calls.end(), "report end 5"), 1);
    }
}

TEST_F(LevelCompletedPopupTest, TheBackActionLeavesItOpenSinceItIsTheOnlyWayOn) {
    CompleteNormalLevel();
    Open();
    EXPECT_TRUE(popups->HandleBack()) << "the back action is used up";
    Seconds(0.5);
    EXPECT_EQ(popup->state, Veltrasko::Popup::State::Shown);
    TapButton(*claim);
    Seconds(0.5);
    EXPECT_EQ(flow.calls.back(), "game 5 normal");
}

TEST_F(LevelCompletedPopupTest, WithoutALevelManagerItLogsAndPaysNothing) {
    engine::Destroy(&levels->GetSceneObject());
    Frame();
    auto& object = PopupObject("Orphan");
    auto& orphan = object.AddComponent<LevelCompletedPopup>();
    popups->Register("orphan", orphan);
    popups->Show("orphan");
    Seconds(0.4);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "[LevelCompletedPopup] There is no LevelManager"));
    orphan.ReturnToHome(1);
    Seconds(0.5);
    EXPECT_EQ(coins->GetCoinCount(), 0);
}

}  // namespace
