#include "services/ads/standin/StandInAdNetworkHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "StandInAdTestCards.h"
#include "engine/core/Objects.h"
#include "framework/DispatcherHelper.h"
#include "services/ads/standin/StandInAdCard.h"
#include "support/EngineTest.h"

using namespace Veltrasko;

namespace {

using Kind = StandInAdCard::Kind;
using Slot = VtrAdNetworkHandler::Slot;
using standin_test::FramesUntil;

class StandInAdNetworkHandlerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        VtrAdNetworkHandler::ClearAll();
        settings.loadDelaySeconds = 0.01f;
        settings.interstitialCountdownSeconds = 1.0f;
        settings.rewardedCountdownSeconds = 1.0f;
    }
    void TearDown() override {
        handler.reset();
        VtrAdNetworkHandler::ClearAll();
        EngineTest::TearDown();
    }

    // The handler as the ads manager starts it.
    StandInAdNetworkHandler& Start() {
        handler = std::make_unique<StandInAdNetworkHandler>(settings, "stand-in-app", standin_test::MakePlainCard);
        handler->Initialize();
        handler->SetEvents();
        return *handler;
    }
    // A callback that notes what it heard and whether that was on this thread.
    std::function<void()> Note(const std::string& what) {
        return [this, what, main = std::this_thread::get_id()] {
            std::lock_guard lock(mutex);
            heard.push_back(what + (std::this_thread::get_id() == main ? "" : " (worker)"));
        };
    }
    std::vector<std::string> Heard() {
        std::lock_guard lock(mutex);
        return heard;
    }
    bool Until(const std::function<bool()>& done) {
        return FramesUntil([this] { Frame(); }, done);
    }
    bool Loaded(Kind kind) {
        return Until([&] { return !handler->Sdk().IsLoading(kind); }) && handler->Sdk().IsLoaded(kind);
    }
    StandInAdCard* Card() { return handler->Sdk().FullScreenCard(); }

    StandInAdSettings settings;
    std::unique_ptr<StandInAdNetworkHandler> handler;
    std::mutex mutex;
    std::vector<std::string> heard;
};

TEST_F(StandInAdNetworkHandlerTest, StartsTheSdkWithItsAppIdAndLoadsOneOfEachKind) {
    Start();
    EXPECT_EQ(handler->Sdk().AppId(), "stand-in-app");
    EXPECT_EQ(handler->LOG_TAG(), "[StandInAdNetwork] ");
    EXPECT_TRUE(Loaded(Kind::Interstitial));
    EXPECT_TRUE(Loaded(Kind::Rewarded));
    EXPECT_TRUE(Loaded(Kind::Banner));
}

TEST_F(StandInAdNetworkHandlerTest, AnInterstitialAskedForBeforeItLoadedShowsOnceItHasAndReportsItsClose) {
    settings.loadDelaySeconds = 0.1f;
    Start();
    handler->ShowInterstitialAd(Note("show"), Note("close"), Note("fail"));
    EXPECT_EQ(Card(), nullptr) << "still loading";
    ASSERT_TRUE(Until([&] { return Card() != nullptr; }));
    Frames(90);
    ASSERT_TRUE(Card()->CanClose());
    Card()->Close();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"show", "close"}));
    EXPECT_FALSE(VtrAdNetworkHandler::InterstitialInFlight());
    EXPECT_TRUE(handler->Sdk().IsLoading(Kind::Interstitial)) << "the next one is on its way";
}

TEST_F(StandInAdNetworkHandlerTest, ARewardedRequestHearsItsGrantThenItsClose) {
    Start();
    ASSERT_TRUE(Loaded(Kind::Rewarded));
    VtrAdNetworkHandler::Subscribe(Slot::OnRewardAdClicked, Note("click"));
    handler->ShowRewardAd("spinner", Note("close"), Note("grant"), Note("fail"));
    ASSERT_NE(Card(), nullptr);
    Card()->actionButton->onClick.Invoke();
    Frames(2 * 60);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"click", "grant", "close"}));
    EXPECT_FALSE(VtrAdNetworkHandler::RewardInFlight());
}

TEST_F(StandInAdNetworkHandlerTest, ACloseReportedBeforeTheGrantReachesTheCallerAfterIt) {
    settings.closeBeforeGrant = true;
    Start();
    ASSERT_TRUE(Loaded(Kind::Rewarded));
    handler->ShowRewardAd("heart", Note("close"), Note("grant"), Note("fail"));
    Frames(2 * 60);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"grant", "close"}));
}

TEST_F(StandInAdNetworkHandlerTest, ARewardedCardClosedEarlyGrantsNothing) {
    Start();
    ASSERT_TRUE(Loaded(Kind::Rewarded));
    handler->ShowRewardAd("continue", Note("close"), Note("grant"), Note("fail"));
    Frames(20);
    Card()->Close();
    EXPECT_TRUE(VtrAdNetworkHandler::HasHeldRewardClose()) << "the close waits for a grant that never comes";
    handler->ReleaseHeldRewardClose();
    Frames(2 * 60);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"close"}));
}

TEST_F(StandInAdNetworkHandlerTest, ALoadThatFailsFailsTheRequestFromTheWorkerThatLoaded) {
    settings.failToLoad = true;
    Start();
    ASSERT_FALSE(Loaded(Kind::Rewarded));
    handler->ShowRewardAd("spinner", Note("close"), Note("grant"), Note("fail"));
    ASSERT_TRUE(Until([&] { return !Heard().empty(); }));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"fail (worker)"}));
    EXPECT_FALSE(VtrAdNetworkHandler::RewardInFlight());
    EXPECT_EQ(Card(), nullptr);
    handler->ShowInterstitialAd(Note("show"), Note("close"), Note("fail"));
    ASSERT_TRUE(Until([&] { return Heard().size() == 2; }));
    EXPECT_EQ(Heard().back(), "fail (worker)");
}

TEST_F(StandInAdNetworkHandlerTest, ASecondKindWhileACardShowsFailsAtOnceAndTheFirstGoesOn) {
    Start();
    ASSERT_TRUE(Loaded(Kind::Rewarded));
    ASSERT_TRUE(Loaded(Kind::Interstitial));
    handler->ShowRewardAd("spinner", Note("reward close"), Note("grant"), Note("reward fail"));
    handler->ShowInterstitialAd(Note("show"), Note("close"), Note("fail"));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"fail"}));
    Frames(2 * 60);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"fail", "grant", "reward close"}));
}

TEST_F(StandInAdNetworkHandlerTest, TheBannerShowsOnceLoadedAndHidesWhenAdvertisementsAreRemoved) {
    settings.loadDelaySeconds = 0.05f;
    Start();
    VtrAdNetworkHandler::Subscribe(Slot::OnBannerAdShown, Note("banner"));
    handler->ShowBannerAd();
    ASSERT_TRUE(Until([&] { return handler->Sdk().BannerShown(); }));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"banner"}));
    handler->AdsRemoved();
    EXPECT_FALSE(handler->Sdk().BannerShown());
}

TEST_F(StandInAdNetworkHandlerTest, RemovedEventsKeepTheSdksReportsFromTheCallbacks) {
    Start();
    ASSERT_TRUE(Loaded(Kind::Banner));
    VtrAdNetworkHandler::Subscribe(Slot::OnBannerAdShown, Note("banner"));
    handler->RemoveEvents();
    handler->ShowBannerAd();
    EXPECT_TRUE(handler->Sdk().BannerShown());
    EXPECT_TRUE(Heard().empty());
}

// ---- Teardown ------------------------------------------------------------------------------

TEST_F(StandInAdNetworkHandlerTest, GoingWhileACardShowsOrAShowWaitsForItsLoad) {
    Start();
    ASSERT_TRUE(Loaded(Kind::Rewarded));
    handler->ShowRewardAd("spinner", Note("close"), Note("grant"), Note("fail"));
    ASSERT_NE(Card(), nullptr);
    // An interstitial waits for a load that reports after the handler has gone.
    settings.loadDelaySeconds = 0.05f;
    handler->Sdk().Load(Kind::Interstitial);
    handler.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Frames(3 * 60);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(engine->FindAll<StandInAdCard>().empty());
    EXPECT_FALSE(VtrAdNetworkHandler::RewardInFlight());
}

TEST_F(StandInAdNetworkHandlerTest, AShowSentToTheMainThreadIsDroppedWhenTheHandlerGoesFirst) {
    settings.loadDelaySeconds = 0.05f;
    Start();
    handler->ShowInterstitialAd(Note("show"), Note("close"), Note("fail"));
    // The load ends and sends its show to the main thread, which has not drained yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_TRUE(handler->Sdk().IsLoaded(Kind::Interstitial));
    handler.reset();
    Frames(3);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(engine->FindAll<StandInAdCard>().empty());
}

}  // namespace
