#include "services/ads/standin/StandInAdSdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "StandInAdTestCards.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Button.h"
#include "framework/DispatcherHelper.h"
#include "services/ads/standin/StandInAdCard.h"
#include "support/UiTestScene.h"

using namespace Veltrasko;

namespace {

using Report = StandInAdReport;
using Kind = StandInAdCard::Kind;
using standin_test::FramesUntil;
using standin_test::RecordingListener;

class StandInAdSdkTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        settings.loadDelaySeconds = 0.01f;
        settings.interstitialCountdownSeconds = 3.0f;
        settings.rewardedCountdownSeconds = 3.0f;
    }
    void TearDown() override {
        sdk.reset();
        UiTest::TearDown();
    }

    StandInAdSdk& Sdk() {
        if (!sdk) {
            sdk = std::make_unique<StandInAdSdk>(settings, standin_test::MakePlainCard);
            sdk->SetListener(&listener);
        }
        return *sdk;
    }
    bool Loaded(Kind kind) {
        Sdk().Load(kind);
        return FramesUntil([this] { Frame(); }, [&] { return !Sdk().IsLoading(kind); }) && Sdk().IsLoaded(kind);
    }
    glm::vec2 CentreOf(engine::Button* button) {
        const engine::Rect rect = button->GetSceneObject().GetUiTransform()->WorldRect();
        return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    }
    // Taps the full-screen card's close button where it is drawn.
    void TapClose() { Tap(0, CentreOf(Sdk().FullScreenCard()->closeButton.Get())); }

    StandInAdSettings settings;
    RecordingListener listener;
    std::unique_ptr<StandInAdSdk> sdk;
};

struct OrderCase {
    const char* name;
    Kind kind;
    bool closeBeforeGrant;
    float closeTapAt;  // seconds into the card; negative: no tap
    std::vector<Report> heard;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class StandInAdSdkOrderTest : public StandInAdSdkTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(StandInAdSdkOrderTest, ReportsACardsHappeningsInTheOrderThePlayerSeesThem) {
    const OrderCase& c = GetParam();
    settings.closeBeforeGrant = c.closeBeforeGrant;
    ASSERT_TRUE(Loaded(c.kind));
    c.kind == Kind::Rewarded ? Sdk().ShowRewarded() : Sdk().ShowInterstitial();
    ASSERT_NE(Sdk().FullScreenCard(), nullptr);
    EXPECT_FALSE(Sdk().IsLoaded(c.kind)) << "a shown advertisement is used up";
    // Taps on the close button's place count only once it is there.
    for (int frame = 1; frame <= 6 * 60; ++frame) {
        if (Sdk().FullScreenCard() && c.closeTapAt >= 0 && frame == static_cast<int>(c.closeTapAt * 60)) TapClose();
        Frame();
    }
    std::vector<Report> heard = listener.Reports();
    heard.erase(heard.begin());  // the load's own report
    EXPECT_EQ(heard, c.heard);
    const bool closed = std::find(heard.begin(), heard.end(), Report::InterstitialClosed) != heard.end() ||
                        std::find(heard.begin(), heard.end(), Report::RewardedClosed) != heard.end();
    EXPECT_EQ(Sdk().FullScreenCard() == nullptr, closed);
    EXPECT_EQ(engine::FindAll<StandInAdCard>().empty(), closed) << "a closed card goes, an open one stays";
}

INSTANTIATE_TEST_SUITE_P(
    Cards, StandInAdSdkOrderTest,
    testing::Values(OrderCase{"InterstitialClosedAfterItsCountdown",
                              Kind::Interstitial,
                              false,
                              3.5f,
                              {Report::InterstitialShowing, Report::InterstitialClosed}},
                    OrderCase{"InterstitialCannotBeClosedDuringItsCountdown",
                              Kind::Interstitial,
                              false,
                              1.0f,
                              {Report::InterstitialShowing}},
                    OrderCase{"RewardedGrantedAfterItsCountdownThenClosed",
                              Kind::Rewarded,
                              false,
                              -1.0f,
                              {Report::RewardedShowing, Report::RewardedGranted, Report::RewardedClosed}},
                    OrderCase{"RewardedClosedEarlyGrantsNothing",
                              Kind::Rewarded,
                              false,
                              1.0f,
                              {Report::RewardedShowing, Report::RewardedClosed}},
                    OrderCase{"RewardedCloseBeforeGrant",
                              Kind::Rewarded,
                              true,
                              -1.0f,
                              {Report::RewardedShowing, Report::RewardedClosed, Report::RewardedGranted}},
                    OrderCase{"RewardedCloseBeforeGrantClosedEarly",
                              Kind::Rewarded,
                              true,
                              2.0f,
                              {Report::RewardedShowing, Report::RewardedClosed}}),
    [](const auto& info) { return std::string(info.param.name); });

// The interstitial that could not be closed is still up after its countdown, waiting for its close.
TEST_F(StandInAdSdkTest, AnInterstitialWaitsForItsCloseOnceItsCountdownEnds) {
    ASSERT_TRUE(Loaded(Kind::Interstitial));
    Sdk().ShowInterstitial();
    Frames(4 * 60);
    StandInAdCard* card = Sdk().FullScreenCard();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->CanClose());
    EXPECT_TRUE(card->closeButton->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(card->countdownText->text, "0");
    // Two fingers on the close at once close it once.
    const glm::vec2 close = CentreOf(card->closeButton.Get());
    for (int finger : {0, 1}) {
        Pointers().QueuePress(finger, close);
        Pointers().QueueRelease(finger, close);
    }
    Frame();
    EXPECT_EQ(listener.Reports(), (std::vector<Report>{Report::InterstitialLoaded, Report::InterstitialShowing,
                                                       Report::InterstitialClosed}));
}

TEST_F(StandInAdSdkTest, LoadsOnAWorkerThreadAndFailsEveryLoadWhenToldTo) {
    ASSERT_TRUE(Loaded(Kind::Interstitial));
    settings.failToLoad = true;
    sdk.reset();
    RecordingListener failing;
    Sdk().SetListener(&failing);
    EXPECT_FALSE(Loaded(Kind::Rewarded));
    EXPECT_FALSE(Loaded(Kind::Banner));
    Sdk().ShowRewarded();
    Sdk().ShowBanner();
    ASSERT_EQ(listener.All().size(), 1u);
    EXPECT_EQ(listener.All()[0].report, Report::InterstitialLoaded);
    EXPECT_FALSE(listener.All()[0].onMainThread);
    const std::vector<RecordingListener::Heard> heard = failing.All();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].report, Report::RewardedFailedToLoad);
    EXPECT_FALSE(heard[0].onMainThread) << "a load reports from its worker";
    EXPECT_EQ(heard[1].report, Report::BannerFailedToLoad);
    EXPECT_FALSE(heard[1].onMainThread);
    EXPECT_EQ(heard[2].report, Report::RewardedFailedToShow);
    EXPECT_TRUE(heard[2].onMainThread);
    EXPECT_EQ(heard[3].report, Report::BannerFailedToShow);
    EXPECT_EQ(Sdk().FullScreenCard(), nullptr);
}

TEST_F(StandInAdSdkTest, OneFullScreenCardAtATimeAndTheSecondKeepsItsAdvertisement) {
    ASSERT_TRUE(Loaded(Kind::Rewarded));
    ASSERT_TRUE(Loaded(Kind::Interstitial));
    Sdk().ShowRewarded();
    Sdk().ShowInterstitial();
    EXPECT_TRUE(listener.Has(Report::InterstitialFailedToShow));
    EXPECT_TRUE(Sdk().IsLoaded(Kind::Interstitial));
    EXPECT_EQ(Sdk().FullScreenCard()->GetKind(), Kind::Rewarded);
    EXPECT_EQ(engine::FindAll<StandInAdCard>().size(), 1u);
}

TEST_F(StandInAdSdkTest, TheBackActionClosesAFullScreenCardAsItsCloseButtonWould) {
    ASSERT_TRUE(Loaded(Kind::Interstitial));
    ASSERT_TRUE(Loaded(Kind::Banner));
    Sdk().ShowBanner();
    EXPECT_FALSE(StandInAdCard::TakeBackActionOnScreen()) << "a banner leaves the back action to the game";
    Sdk().ShowInterstitial();
    Frame();
    EXPECT_TRUE(StandInAdCard::TakeBackActionOnScreen()) << "used up during the countdown";
    EXPECT_NE(Sdk().FullScreenCard(), nullptr) << "but the card stays until it may be closed";
    Frames(4 * 60);
    EXPECT_TRUE(StandInAdCard::TakeBackActionOnScreen());
    EXPECT_EQ(Sdk().FullScreenCard(), nullptr);
    EXPECT_TRUE(listener.Has(Report::InterstitialClosed));
    Frame();
    EXPECT_FALSE(StandInAdCard::TakeBackActionOnScreen());

    ASSERT_TRUE(Loaded(Kind::Rewarded));
    Sdk().ShowRewarded();
    Frames(60);
    EXPECT_TRUE(StandInAdCard::TakeBackActionOnScreen());
    Frames(4 * 60);
    EXPECT_TRUE(listener.Has(Report::RewardedClosed));
    EXPECT_FALSE(listener.Has(Report::RewardedGranted));
}

TEST_F(StandInAdSdkTest, TheBannerShowsAlongTheBottomAndHidesWhenAsked) {
    ASSERT_TRUE(Loaded(Kind::Banner));
    Sdk().ShowBanner();
    ASSERT_TRUE(Sdk().BannerShown());
    Sdk().HideBanner();
    EXPECT_FALSE(Sdk().BannerShown());
    Sdk().ShowBanner();
    EXPECT_TRUE(Sdk().BannerShown()) << "a hidden banner shows again without a new load";
    Tap(0, CentreOf(Sdk().BannerCard()->actionButton.Get()));
    EXPECT_EQ(listener.Reports(), (std::vector<Report>{Report::BannerLoaded, Report::BannerShown, Report::BannerShown,
                                                       Report::BannerClicked}));
    // The layer is above everything and stays across scene loads.
    engine::SceneObject* layer = Sdk().Layer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetComponent<engine::Canvas>()->sortingOrder, StandInAdSdk::kLayerSortingOrder);
}

TEST_F(StandInAdSdkTest, ACardTakesTheTapsMeantForTheGameUnderIt) {
    engine::Canvas& game = MakeCanvas("Game", 60);
    engine::Button& under = MakeButton("Under", game.GetSceneObject(), {400, 800});
    ASSERT_TRUE(Loaded(Kind::Interstitial));
    Tap(0, {500, 900});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Under"}));
    Sdk().ShowInterstitial();
    Frame();
    Tap(0, {500, 900});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Under"}));
    (void)under;
}

TEST_F(StandInAdSdkTest, ACardStaysOnScreenAcrossASceneLoad) {
    engine->Scenes().Register("Next", [] {});
    ASSERT_TRUE(Loaded(Kind::Rewarded));
    ASSERT_TRUE(Loaded(Kind::Banner));
    Sdk().ShowRewarded();
    Sdk().ShowBanner();
    engine->Scenes().LoadScene("Next");
    Frame();
    ASSERT_EQ(engine->Scenes().GetActiveScene().Name(), "Next");
    EXPECT_NE(Sdk().FullScreenCard(), nullptr);
    EXPECT_TRUE(Sdk().BannerShown());
    Frames(5 * 60);
    EXPECT_EQ(listener.Reports().back(), Report::RewardedClosed) << "and runs to its end there";
}

// ---- Teardown ------------------------------------------------------------------------------

TEST_F(StandInAdSdkTest, GoingWhileACardShowsTakesTheCardAwayUnreported) {
    ASSERT_TRUE(Loaded(Kind::Rewarded));
    ASSERT_TRUE(Loaded(Kind::Banner));
    Sdk().ShowRewarded();
    Sdk().ShowBanner();
    Frames(30);
    const std::size_t before = listener.All().size();
    sdk.reset();
    Frames(6 * 60);
    EXPECT_EQ(listener.All().size(), before);
    EXPECT_TRUE(engine::FindAll<StandInAdCard>().empty());
}

TEST_F(StandInAdSdkTest, GoingWhileALoadIsInFlightStopsItsReport) {
    settings.loadDelaySeconds = 0.2f;
    Sdk().Load(Kind::Interstitial);
    Sdk().Load(Kind::Rewarded);
    EXPECT_TRUE(Sdk().IsLoading(Kind::Interstitial));
    sdk.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Frames(5);
    EXPECT_TRUE(listener.All().empty());
}

TEST_F(StandInAdSdkTest, TheEngineEndingFirstLeavesTheSdkSafeToGo) {
    ASSERT_TRUE(Loaded(Kind::Interstitial));
    Sdk().ShowInterstitial();
    Sdk().Load(Kind::Rewarded);
    Frames(10);
    engine.reset();
    sdk.reset();
}

}  // namespace
