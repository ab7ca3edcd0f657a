#include "services/ads/VtrAdNetworkHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "services/ads/RecordingAdNetwork.h"
#include "support/EngineTest.h"

namespace {

using Veltrasko::VtrAdNetworkHandler;
using Slot = VtrAdNetworkHandler::Slot;

using RecordingHandler = ads_test::RecordingAdNetwork;

class AdNetworkHandlerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        VtrAdNetworkHandler::ClearAll();
    }
    void TearDown() override {
        VtrAdNetworkHandler::ClearAll();
        EngineTest::TearDown();
    }

    std::function<void()> Note(const std::string& what) {
        return [this, what] { heard.push_back(what); };
    }

    RecordingHandler handler;
    std::vector<std::string> heard;
};

TEST_F(AdNetworkHandlerTest, AnInterstitialRequestTakesItsSlotsAndAsksTheNetworkInOrder) {
    handler.ShowInterstitialAd(Note("show"), Note("close"), Note("fail"));
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"RemoveEvents", "SetEvents", "ShowInterstitial"}));
    EXPECT_TRUE(VtrAdNetworkHandler::InterstitialInFlight());
    handler.TriggerOnInterstitialAdShowing();
    handler.TriggerOnInterstitialAdClosed();
    EXPECT_EQ(heard, (std::vector<std::string>{"show", "close"}));
    EXPECT_FALSE(VtrAdNetworkHandler::InterstitialInFlight());
    EXPECT_FALSE(VtrAdNetworkHandler::HasSubscriber(Slot::OnInterstitialAdClosed));
}

// A request that gives no close callback must not hear an earlier request's.
TEST_F(AdNetworkHandlerTest, ARequestWithoutACloseCallbackNeverCallsAnEarlierRequestsOne) {
    handler.ShowInterstitialAd(nullptr, Note("first close"), nullptr);
    handler.TriggerOnInterstitialAdFailedToLoad();
    handler.ShowInterstitialAd(nullptr, nullptr, nullptr);
    handler.TriggerOnInterstitialAdClosed();
    handler.ShowRewardAd("spinner", Note("first reward close"), nullptr, nullptr);
    handler.TriggerOnRewardAdFailedToLoad();
    handler.ShowRewardAd("heart", nullptr, Note("grant"), nullptr);
    handler.TriggerOnRewardAdGranted();
    handler.TriggerOnRewardAdClosed();
    EXPECT_EQ(heard, (std::vector<std::string>{"grant"}));
}

TEST_F(AdNetworkHandlerTest, ALateOrRepeatedReportReachesNobody) {
    handler.ShowRewardAd("heart", Note("close"), Note("grant"), Note("fail"));
    handler.TriggerOnRewardAdGranted();
    handler.TriggerOnRewardAdGranted();
    handler.TriggerOnRewardAdClosed();
    handler.TriggerOnRewardAdGranted();
    handler.TriggerOnRewardAdClosed();
    handler.TriggerOnRewardAdFailedToLoad();
    EXPECT_EQ(heard, (std::vector<std::string>{"grant", "close"}));
}

// The grant reaches the caller before the close, in whichever order the network reports them.
TEST_F(AdNetworkHandlerTest, TheGrantComesBeforeTheCloseInEitherOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> reports;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"grant then close", {"grant", "close"}, {"grant", "close"}},
        {"close then grant", {"close", "grant"}, {"grant", "close"}},
        {"close twice, then grant", {"close", "close", "grant"}, {"grant", "close"}},
        {"close, then given up", {"close", "release", "grant"}, {"close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        handler.ShowRewardAd("spinner", Note("close"), Note("grant"), Note("fail"));
        for (const std::string& report : c.reports) {
            if (report == "grant") handler.TriggerOnRewardAdGranted();
            if (report == "close") handler.TriggerOnRewardAdClosed();
            if (report == "release") handler.ReleaseHeldRewardClose();
        }
        EXPECT_EQ(heard, c.expected);
        EXPECT_FALSE(VtrAdNetworkHandler::RewardInFlight());
        EXPECT_FALSE(VtrAdNetworkHandler::HasHeldRewardClose());
    }
}

TEST_F(AdNetworkHandlerTest, ARequestOfAKindInFlightFailsAtOnceAndLeavesTheFirstAlone) {
    handler.ShowRewardAd("spinner", Note("close 1"), Note("grant 1"), Note("fail 1"));
    handler.calls.clear();
    handler.ShowRewardAd("heart", Note("close 2"), Note("grant 2"), Note("fail 2"));
    EXPECT_TRUE(handler.calls.empty());
    handler.TriggerOnRewardAdGranted();
    handler.TriggerOnRewardAdClosed();
    EXPECT_EQ(heard, (std::vector<std::string>{"fail 2", "grant 1", "close 1"}));
}

// A failure of one kind neither ends the other kind's request nor detaches the listeners it needs.
TEST_F(AdNetworkHandlerTest, AFailureEndsOnlyItsOwnKind) {
    handler.ShowRewardAd("spinner", Note("reward close"), Note("grant"), Note("reward fail"));
    handler.ShowInterstitialAd(nullptr, Note("interstitial close"), Note("interstitial fail"));
    handler.calls.clear();
    handler.TriggerOnInterstitialAdFailedToLoad();
    EXPECT_TRUE(handler.calls.empty()) << "the rewarded request still needs the SDK's listeners";
    handler.TriggerOnRewardAdGranted();
    handler.TriggerOnRewardAdClosed();
    EXPECT_EQ(heard, (std::vector<std::string>{"interstitial fail", "grant", "reward close"}));
    handler.ShowInterstitialAd(nullptr, nullptr, Note("fail again"));
    handler.calls.clear();
    handler.TriggerOnInterstitialAdFailedToLoad();
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"RemoveEvents"}));
}

TEST_F(AdNetworkHandlerTest, ACallbackMayStartTheNextRequest) {
    handler.ShowInterstitialAd(
        nullptr,
        [this] {
            heard.push_back("close");
            handler.ShowInterstitialAd(nullptr, Note("second close"), nullptr);
        },
        nullptr);
    handler.TriggerOnInterstitialAdClosed();
    EXPECT_TRUE(VtrAdNetworkHandler::InterstitialInFlight());
    handler.TriggerOnInterstitialAdClosed();
    EXPECT_EQ(heard, (std::vector<std::string>{"close", "second close"}));
}

TEST_F(AdNetworkHandlerTest, DestroyingAHandlerEmptiesEverySlot) {
    {
        RecordingHandler other;
        other.ShowRewardAd("heart", Note("close"), Note("grant"), nullptr);
    }
    EXPECT_FALSE(VtrAdNetworkHandler::RewardInFlight());
    handler.TriggerOnRewardAdGranted();
    handler.TriggerOnRewardAdClosed();
    EXPECT_TRUE(heard.empty());
}

// Grants and closes reported from two threads at once pay exactly once.
TEST_F(AdNetworkHandlerTest, ReportsFromTwoThreadsAtOnceDeliverEachCallbackOnce) {
    for (int round = 0; round < 200; ++round) {
        std::atomic<int> grants = 0;
        std::atomic<int> closes = 0;
        handler.ShowRewardAd(
            "spinner", [&] { ++closes; }, [&] { ++grants; }, nullptr);
        std::thread a([this] {
            handler.TriggerOnRewardAdClosed();
            handler.TriggerOnRewardAdGranted();
        });
        std::thread b([this] {
            handler.TriggerOnRewardAdGranted();
            handler.TriggerOnRewardAdClosed();
        });
        a.join();
        b.join();
        ASSERT_EQ(grants.load(), 1) << "round " << round;
        ASSERT_EQ(closes.load(), 1) << "round " << round;
    }
}

}  // namespace
