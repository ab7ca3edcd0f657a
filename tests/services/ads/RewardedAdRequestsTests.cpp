#include "services/ads/RewardedAdRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "services/ads/AdsManagerScene.h"

namespace {

using Veltrasko::RewardedAdRequests;
using Veltrasko::VtrAdNetworkHandler;
using Veltrasko::VtrAdsManager;
using Veltrasko::VtrAdsSettings;

class RewardedAdRequestsTest : public ads_test::AdsManagerScene {
protected:
    std::function<void(bool)> Answer(const std::string& request) {
        return
            [this, request](bool rewarded) { answers.push_back(request + (rewarded ? " rewarded" : " not rewarded")); };
    }
    std::vector<std::string> answers;
};

// Each request answers once, with its own grant: one granted advertisement never pays for a later one
// that was closed unwatched.
TEST_F(RewardedAdRequestsTest, OnlyTheGrantedRequestIsRewarded) {
    StartManager();
    RewardedAdRequests ads(manager);
    ads.ShowRewarded("spinner", Answer("first"));
    network->TriggerOnRewardAdGranted();
    network->TriggerOnRewardAdClosed();
    Frame();
    ads.ShowRewarded("spinner", Answer("second"));
    network->TriggerOnRewardAdClosed();
    Advance(1.5, 0.1);
    ads.ShowRewarded("heart", Answer("third"));
    network->TriggerOnRewardAdFailedToLoad();
    Frames(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"first rewarded", "second not rewarded", "third not rewarded"}));
}

TEST_F(RewardedAdRequestsTest, TheAnswerWaitsForBothTheGrantAndTheCloseInEitherOrder) {
    StartManager();
    RewardedAdRequests ads(manager);
    for (bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst ? "close first" : "grant first");
        answers.clear();
        ads.ShowRewarded("continue", Answer("request"));
        if (closeFirst) network->TriggerOnRewardAdClosed();
        network->TriggerOnRewardAdGranted();
        Frame();
        if (!closeFirst) {
            EXPECT_TRUE(answers.empty()) << "granted but still on screen";
            network->TriggerOnRewardAdClosed();
            Frame();
        }
        network->TriggerOnRewardAdClosed();
        network->TriggerOnRewardAdGranted();
        Frame();
        EXPECT_EQ(answers, (std::vector<std::string>{"request rewarded"}));
    }
}

// A second request while one is on screen is refused on its own; the first still gets its answer.
TEST_F(RewardedAdRequestsTest, ARequestWhileOneIsOnScreenFailsAloneWithoutTakingTheGrant) {
    StartManager();
    RewardedAdRequests ads(manager);
    ads.ShowRewarded("spinner", Answer("first"));
    ads.ShowRewarded("heart", Answer("second"));
    network->TriggerOnRewardAdGranted();
    network->TriggerOnRewardAdClosed();
    Frames(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"second not rewarded", "first rewarded"}));
}

TEST_F(RewardedAdRequestsTest, WhetherRewardedAdsAreOfferedFollowsTheManagerAndItsNetwork) {
    struct Case {
        const char* name;
        const char* networkId;
        bool rewardedOn;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"on, with a network", "IronSource", true, true},
        {"switched off", "IronSource", false, false},
        {"no network", "None", true, false},
        {"a network nobody knows", "AdCorp", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshEngine();
        VtrAdsSettings::Instance().androidSettings.adNetworkId = c.networkId;
        engine::SceneObject* holder = engine::SceneObject::Create("Ads");
        holder->SetActive(false);
        auto& ads = holder->AddComponent<VtrAdsManager>();
        ads.ironSourceHandlerFactory = [] { return std::make_unique<ads_test::RecordingAdNetwork>(); };
        ads.RW_Enabled = c.rewardedOn;
        RewardedAdRequests requests(&ads);
        holder->SetActive(true);
        // Read at creation, before the scene starts (the heart plate does), and afterwards.
        EXPECT_EQ(requests.RewardedEnabled(), c.expected) << "before the scene starts";
        Frame();
        EXPECT_EQ(requests.RewardedEnabled(), c.expected) << "after";
        answers.clear();
        requests.ShowRewarded("heart", Answer("request"));
        if (!c.expected) {
            EXPECT_EQ(answers, (std::vector<std::string>{"request not rewarded"})) << "at once";
        }
    }
}

TEST_F(RewardedAdRequestsTest, WithTheManagerGoneARequestFailsAtOnce) {
    StartManager();
    RewardedAdRequests ads(manager);
    ads.ShowRewarded("spinner", Answer("in flight"));
    engine::Destroy(object);
    Frame();
    EXPECT_FALSE(ads.RewardedEnabled());
    ads.ShowRewarded("spinner", Answer("later"));
    EXPECT_EQ(answers, (std::vector<std::string>{"later not rewarded"}));
    EXPECT_FALSE(VtrAdNetworkHandler::RewardInFlight());
}

}  // namespace
