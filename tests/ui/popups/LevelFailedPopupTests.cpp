#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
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
        popup->keepPlaying = c.continues ? std::function<bool()>([] { return true; }) : std::function<bool()>();
        Open();
        EXPECT_TRUE(tryAgain->GetSceneObject().ActiveInHierarchy());
        EXPECT_EQ(keepPlaying->GetSceneObject().ActiveInHierarchy(), c.shown);
        popup->Hide(true);
        Seconds(0.4);
    }
}

// ---- The keep-playing continue -----------------------------------------------------------------

enum class Act { TapKeepPlaying, TapTryAgain, Earned, ClosedEarly, ShownAgain };

struct ContinueCase {
    const char* name;
    bool levelGoesOn;  // what the continue answers
    std::vector<Act> acts;
    int continues;  // times the continue was asked
    Veltrasko::Popup::State popupState;
    int requests;  // advertisements asked for
};
void PrintTo(const ContinueCase& c, std::ostream* out) { *out << c.name; }

class KeepPlayingTest : public LevelFailedPopupTest, public testing::WithParamInterface<ContinueCase> {};

using State = Veltrasko::Popup::State;

TEST_P(KeepPlayingTest, OneAdvertisementPerRequestPaysOneContinueAtMost) {
    const ContinueCase& c = GetParam();
    flow.rewardedEnabled = true;
    int continues = 0;
    popup->keepPlaying = [&] {
        ++continues;
        return c.levelGoesOn;
    };
    Open();
    for (Act act : c.acts) {
        switch (act) {
            case Act::TapKeepPlaying: TapButton(*keepPlaying); break;
            case Act::TapTryAgain: TapButton(*tryAgain); break;
            case Act::Earned: flow.pendingAd(true); break;
            case Act::ClosedEarly: flow.pendingAd(false); break;
            case Act::ShownAgain:
                popup->Hide(true);
                Seconds(0.4);
                popups->Show("level_failed");
                Seconds(0.4);
                break;
        }
    }
    Seconds(0.5);
    EXPECT_EQ(continues, c.continues);
    EXPECT_EQ(popup->state, c.popupState);
    int requests = 0;
    for (const std::string& call : flow.calls) {
        if (call == "rewarded ad continue") {
            ++requests;
        } else {
            ADD_FAILURE() << "a continue is no retry: " << call;
        }
    }
    EXPECT_EQ(requests, c.requests);
}

constexpr Act K = Act::TapKeepPlaying;
constexpr Act Earned = Act::Earned;
constexpr Act Early = Act::ClosedEarly;

INSTANTIATE_TEST_SUITE_P(
    LevelFailedPopup, KeepPlayingTest,
    testing::Values(
        ContinueCase{"EarnedContinuesAndCloses", true, {K, Earned}, 1, State::Hidden, 1},
        ContinueCase{"ClosedEarlyKeepsThePopupAndItsChoices", true, {K, Early}, 0, State::Shown, 1},
        ContinueCase{"ClosedEarlyThenEarnedOnASecondTry", true, {K, Early, K, Earned}, 1, State::Hidden, 2},
        ContinueCase{"ASecondTapWhileTheAdShowsAsksNothing", true, {K, K, Earned}, 1, State::Hidden, 1},
        ContinueCase{"TryAgainWhileTheAdShowsDoesNothing", true, {K, Act::TapTryAgain}, 0, State::Shown, 1},
        ContinueCase{"ARepeatedAnswerPaysOnce", true, {K, Earned, Earned, Early}, 1, State::Hidden, 1},
        ContinueCase{"AnAnswerToAnEarlierShowingPaysNothing", true, {K, Act::ShownAgain, Earned}, 0, State::Shown, 1},
        ContinueCase{"ALevelThatCannotGoOnKeepsThePopup", false, {K, Earned, K}, 1, State::Shown, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The popup goes while its advertisement is on screen: the answer finds nothing to continue.
TEST_F(LevelFailedPopupTest, APopupDestroyedWhileItsAdvertisementShowsTakesNoAnswer) {
    flow.rewardedEnabled = true;
    int continues = 0;
    popup->keepPlaying = [&] {
        ++continues;
        return true;
    };
    Open();
    TapButton(*keepPlaying);
    ASSERT_TRUE(popup->IsAdvertisementShowing());
    engine::Destroy(&popup->GetSceneObject());
    Frames(2);
    flow.pendingAd(true);
    Frames(2);
    EXPECT_EQ(continues, 0);
}

}  // namespace
