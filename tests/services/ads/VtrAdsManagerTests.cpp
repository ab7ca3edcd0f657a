#include "services/ads/VtrAdsManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/time/Time.h"
#include "flow/levels/LevelManager.h"
#include "services/ads/AdsManagerScene.h"

namespace {

using Veltrasko::VtrAdNetworkHandler;
using Veltrasko::VtrAdsManager;
using Veltrasko::VtrAdsSettings;

class AdsManagerTest : public ads_test::AdsManagerScene {
protected:
    // The value under the key in the preferences file on disk, or "<none>".
    std::string StoredOnDisk(const std::string& key) {
        std::ifstream file(dataDir / "preferences.json");
        if (!file) return "<no file>";
        const nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
        if (!document.is_object() || !document.contains(key)) return "<none>";
        return document.at(key).get<std::string>();
    }
};

// ---- The singleton -------------------------------------------------------------------------

TEST_F(AdsManagerTest, TheManagerIsFoundInTheSceneOrWarnedAboutWhenThereIsNone) {
    EXPECT_EQ(VtrAdsManager::Instance(), nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning,
                       "[SingletonComponent] Returning null instance for component of type VtrAdsManager."));
    engine::SceneObject* holder = engine::SceneObject::Create("Ads");
    holder->SetActive(false);
    auto& ads = holder->AddComponent<VtrAdsManager>();
    holder->SetActive(true);
    EXPECT_EQ(VtrAdsManager::Instance(), &ads);
}

// ---- The interstitial countdown ------------------------------------------------------------

TEST_F(AdsManagerTest, TheFirstInterstitialComesAfterTheOffsetOrTheInterval) {
    struct Case {
        const char* name;
        std::optional<std::string> storedFirstExperience;
        int offset;
        int interval;
        double expectedAt;
    };
    const std::vector<Case> cases = {
        {"a player who never had one", std::nullopt, 90, 60, 90},
        {"a player who had one", "true", 90, 60, 60},
        {"an offset of 0", std::nullopt, 0, 60, 60},
        {"a negative offset", std::nullopt, -5, 45, 45},
        {"an interval of 0 reads as 60", "true", 90, 0, 60},
        {"a negative interval and no offset", std::nullopt, 0, -3, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshEngine();
        if (c.storedFirstExperience) Store(VtrAdsManager::FirstInterstitialKey, *c.storedFirstExperience);
        StartManager([&c](VtrAdsManager& ads) {
            ads.IS_first_ad_offset = c.offset;
            ads.IS_time_between_ads = c.interval;
        });
        ASSERT_NE(network, nullptr);
        Advance(c.expectedAt - 0.5);
        EXPECT_EQ(network->Count("ShowInterstitial"), 0);
        Advance(0.75);
        EXPECT_EQ(network->Count("ShowInterstitial"), 1);
        if (c.interval <= 0) {
            EXPECT_TRUE(Logged(engine::LogLevel::Warning, "IS_time_between_ads is"));
        }
    }
}

// The request goes out in the frame the countdown runs out, and the countdown starts again in full
// before the network has said anything.
TEST_F(AdsManagerTest, TheRequestIsMadeInTheFrameTheCountdownEndsAndItRestartsAtOnce) {
    Store(VtrAdsManager::FirstInterstitialKey, "true");
    VtrAdsManager& ads = StartManager();
    Advance(59.75);
    EXPECT_EQ(network->Count("ShowInterstitial"), 0);
    EXPECT_GT(ads.IS_time_remaining, 0.0);
    EXPECT_TRUE(ads.ad_coming_event_sent);
    Frame(0.25);
    EXPECT_EQ(network->Count("ShowInterstitial"), 1);
    EXPECT_DOUBLE_EQ(ads.IS_time_remaining, 60.0);
    EXPECT_FALSE(ads.ad_coming_event_sent);
    EXPECT_TRUE(VtrAdNetworkHandler::InterstitialInFlight());
}

TEST_F(AdsManagerTest, TheMarkerIsSetInTheLastSixSecondsOnly) {
    Store(VtrAdsManager::FirstInterstitialKey, "true");
    VtrAdsManager& ads = StartManager();
    Advance(53.5);
    EXPECT_FALSE(ads.ad_coming_event_sent);
    Advance(1.0);
    EXPECT_TRUE(ads.ad_coming_event_sent);
}

// While an advertisement is up the countdown stands still; it starts again in full at the close.
TEST_F(AdsManagerTest, TheCountdownStandsStillWhileAnAdvertisementIsOnScreen) {
    Store(VtrAdsManager::FirstInterstitialKey, "true");
    VtrAdsManager& ads = StartManager();
    Advance(60.25);
    ASSERT_EQ(network->Count("ShowInterstitial"), 1);
    Advance(150.0);
    EXPECT_EQ(network->Count("ShowInterstitial"), 1) << "no second request while the first is on screen";
    EXPECT_DOUBLE_EQ(ads.IS_time_remaining, 60.0);
    network->TriggerOnInterstitialAdClosed();
    Frame(0.25);
    Advance(59.0);
    EXPECT_EQ(network->Count("ShowInterstitial"), 1);
    Advance(1.5);
    EXPECT_EQ(network->Count("ShowInterstitial"), 2);

    // A rewarded advertisement on screen stops it too.
    network->TriggerOnInterstitialAdClosed();
    Frame(0.25);
    ads.ShowRewardAd("spinner", nullptr, nullptr, nullptr);
    Advance(200.0);
    EXPECT_EQ(network->Count("ShowInterstitial"), 2);
    EXPECT_DOUBLE_EQ(ads.IS_time_remaining, 60.0);
}

// Never in the middle of play: a countdown that runs out waits for a result popup or the home menu.
TEST_F(AdsManagerTest, AnInterstitialDueDuringPlayWaitsForTheMomentToOpen) {
    struct Case {
        const char* name;
        bool hasSeam;
    };
    for (const Case& c : {Case{"the scene says when", true}, Case{"no seam: always open", false}}) {
        SCOPED_TRACE(c.name);
        FreshEngine();
        bool open = false;
        Store(VtrAdsManager::FirstInterstitialKey, "true");
        VtrAdsManager& ads = StartManager([&](VtrAdsManager& manager) {
            if (c.hasSeam) manager.interstitialMomentOpen = [&open] { return open; };
        });
        Advance(60.25);
        if (!c.hasSeam) {
            EXPECT_EQ(network->Count("ShowInterstitial"), 1);
            continue;
        }
        Advance(30.0);
        EXPECT_EQ(network->Count("ShowInterstitial"), 0) << "asked for while a level is played";
        EXPECT_LE(ads.IS_time_remaining, 0.0);
        open = true;
        Frame(0.25);
        EXPECT_EQ(network->Count("ShowInterstitial"), 1) << "the first frame the moment is open";
        EXPECT_DOUBLE_EQ(ads.IS_time_remaining, 60.0);
    }
}

TEST_F(AdsManagerTest, ScaledTimeAndThePauseSwitchHoldTheCountdown) {
    Store(VtrAdsManager::FirstInterstitialKey, "true");
    VtrAdsManager& ads = StartManager();
    ads.SetPaused(true);
    Advance(120.0);
    EXPECT_EQ(network->Count("ShowInterstitial"), 0);
    ads.SetPaused(false);
    engine::Time::SetTimeScale(0.0f);
    Advance(120.0);
    EXPECT_EQ(network->Count("ShowInterstitial"), 0);
    engine::Time::SetTimeScale(1.0f);
    Advance(60.0);
    EXPECT_EQ(network->Count("ShowInterstitial"), 1);
}

// Going to the background restarts the countdown in full and stores both flags at once.
TEST_F(AdsManagerTest, GoingToTheBackgroundRestartsTheCountdownAndStoresBothFlags) {
    Store(VtrAdsManager::FirstInterstitialKey, "true");
    VtrAdsManager& ads = StartManager();
    Advance(60.25);
    network->TriggerOnInterstitialAdClosed();
    Frame();
    Advance(40.0);
    ASSERT_LT(ads.IS_time_remaining, 30.0);
    Store(VtrAdsManager::FirstInterstitialKey, "overwritten");
    engine->SetApplicationPaused(true);
    EXPECT_DOUBLE_EQ(ads.IS_time_remaining, 60.0);
    EXPECT_EQ(Stored(VtrAdsManager::FirstInterstitialKey), "true");
    EXPECT_EQ(Stored(VtrAdsManager::AdsRemovedKey), "false");
    EXPECT_EQ(StoredOnDisk(VtrAdsManager::FirstInterstitialKey), "true");
    EXPECT_EQ(StoredOnDisk(VtrAdsManager::AdsRemovedKey), "false");
    engine->SetApplicationPaused(false);
    EXPECT_DOUBLE_EQ(ads.IS_time_remaining, 60.0);
}

TEST_F(AdsManagerTest, AnInterstitialRequestMarksTheFirstExperienceEvenIfItFails) {
    VtrAdsManager& ads = StartManager();
    Advance(90.25);
    ASSERT_EQ(network->Count("ShowInterstitial"), 1);
    network->TriggerOnInterstitialAdFailedToLoad();
    Frame();
    EXPECT_TRUE(ads.first_is_experience);
    engine::Destroy(object);
    Frame();
    EXPECT_EQ(Stored(VtrAdsManager::FirstInterstitialKey), "true") << "stored at destruction";
}

// ---- Rewarded advertisements ----------------------------------------------------------------

TEST_F(AdsManagerTest, ARewardedAdvertisementPostponesTheNextInterstitialByAFullInterval) {
    Store(VtrAdsManager::FirstInterstitialKey, "true");
    VtrAdsManager& ads = StartManager();
    Advance(50.0);
    ads.ShowRewardAd("spinner", Note("close"), Note("grant"), Note("fail"));
    EXPECT_DOUBLE_EQ(ads.IS_time_remaining, 60.0);
    EXPECT_EQ(network->Count("ShowReward"), 1);
    network->TriggerOnRewardAdGranted();
    Advance(20.0);
    network->TriggerOnRewardAdClosed();
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"grant", "close"}));
    EXPECT_NEAR(ads.IS_time_remaining, 60.0, 0.3) << "counted again from the close";
    Advance(59.0);
    EXPECT_EQ(network->Count("ShowInterstitial"), 0);
    Advance(1.5);
    EXPECT_EQ(network->Count("ShowInterstitial"), 1);
}

TEST_F(AdsManagerTest, ARewardedRequestSendsItsPlacementWithTheLevelNumber) {
    engine::SceneObject* progress = engine::SceneObject::Create("Progress");
    auto& levels = progress->AddComponent<Veltrasko::LevelManager>();
    levels.totalLevelIndex = 6;
    std::vector<std::pair<std::string, int32_t>> events;
    VtrAdsManager& ads = StartManager([&events](VtrAdsManager& manager) {
        manager.sendAnalyticsEvent = [&events](const std::string& name, int32_t level) {
            events.emplace_back(name, level);
        };
    });
    ads.ShowRewardAd("spinner", nullptr, nullptr, nullptr);
    EXPECT_EQ(events, (std::vector<std::pair<std::string, int32_t>>{{"ad_rw_spinner", 7}}));
}

TEST_F(AdsManagerTest, WithRewardedAdsOffARequestOnlyFailsAndSendsNoEvent) {
    int events = 0;
    VtrAdsManager& ads = StartManager([&events](VtrAdsManager& manager) {
        manager.RW_Enabled = false;
        manager.sendAnalyticsEvent = [&events](const std::string&, int32_t) { ++events; };
    });
    ads.ShowRewardAd("spinner", Note("close"), Note("grant"), Note("fail"));
    EXPECT_EQ(heard, (std::vector<std::string>{"fail"})) << "at once, not a frame later";
    EXPECT_EQ(events, 0);
    EXPECT_EQ(network->Count("ShowReward"), 0);
    ads.ShowRewardAd("spinner", nullptr, nullptr, nullptr);
}

// The grant reaches the caller before the close whatever order the network reports them in; a
// close whose grant never comes is given up on after a second of real time, without a reward.
TEST_F(AdsManagerTest, TheGrantComesFirstAndAMissingGrantIsGivenUpOn) {
    struct Step {
        std::string report;  // "grant", "close" or "wait <seconds>"
    };
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"grant, then close", {"grant", "close"}, {"grant", "close"}},
        {"close, then grant", {"close", "grant"}, {"grant", "close"}},
        {"close, grant half a second later", {"close", "wait 0.5", "grant"}, {"grant", "close"}},
        {"close, no grant", {"close", "wait 1.5"}, {"close"}},
        {"close, a grant too late", {"close", "wait 1.5", "grant"}, {"close"}},
    };
    VtrAdsManager& ads = StartManager();
    // Real time, not game time: a time scale of 0 must not keep the player waiting.
    engine::Time::SetTimeScale(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        ads.ShowRewardAd("heart", Note("close"), Note("grant"), Note("fail"));
        for (const std::string& step : c.steps) {
            if (step == "grant") network->TriggerOnRewardAdGranted();
            if (step == "close") network->TriggerOnRewardAdClosed();
            if (step.rfind("wait ", 0) == 0) Advance(std::stod(step.substr(5)), 0.1);
        }
        Frames(3);
        EXPECT_EQ(heard, c.expected);
        EXPECT_FALSE(VtrAdNetworkHandler::RewardInFlight());
    }
}

TEST_F(AdsManagerTest, ARequestWithoutACloseCallbackNeverCallsAnEarlierRequestsOne) {
    VtrAdsManager& ads = StartManager();
    ads.ShowInterstitialAd(nullptr, Note("first close"), nullptr);
    network->TriggerOnInterstitialAdFailedToLoad();
    Frame();
    ads.ShowInterstitialAd(nullptr, nullptr, nullptr);
    network->TriggerOnInterstitialAdClosed();
    Frame();
    ads.ShowRewardAd("spinner", Note("first reward close"), nullptr, nullptr);
    network->TriggerOnRewardAdFailedToLoad();
    Frame();
    ads.ShowRewardAd("heart", nullptr, Note("second grant"), nullptr);
    network->TriggerOnRewardAdGranted();
    network->TriggerOnRewardAdClosed();
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"second grant"}));
}

// ---- Threads and teardown -----------------------------------------------------------------------

// A report from the SDK's own thread reaches the caller only at the next frame, on the main thread.
TEST_F(AdsManagerTest, ReportsFromAnotherThreadReachTheCallerOnTheMainThreadAtTheNextFrame) {
    VtrAdsManager& ads = StartManager();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    auto record = [&ranOn](const std::string&) { return [&ranOn] { ranOn.push_back(std::this_thread::get_id()); }; };
    ads.ShowRewardAd("spinner", record("close"), record("grant"), nullptr);
    ads.ShowInterstitialAd(record("show"), record("close"), nullptr);
    std::thread sdk([this] {
        network->TriggerOnInterstitialAdShowing();
        network->TriggerOnInterstitialAdClosed();
        network->TriggerOnRewardAdClosed();
        network->TriggerOnRewardAdGranted();
    });
    sdk.join();
    EXPECT_TRUE(ranOn.empty()) << "nothing runs on the SDK's thread";
    Frame();
    ASSERT_EQ(ranOn.size(), 4u);
    for (const std::thread::id& id : ranOn) EXPECT_EQ(id, mainThread);
}

TEST_F(AdsManagerTest, AReportQueuedBeforeTheManagerIsDestroyedReachesNobody) {
    VtrAdsManager& ads = StartManager();
    ads.ShowRewardAd("spinner", Note("close"), Note("grant"), Note("fail"));
    std::thread sdk([this] {
        network->TriggerOnRewardAdGranted();
        network->TriggerOnRewardAdClosed();
    });
    sdk.join();
    engine::Destroy(object);
    Frames(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(VtrAdNetworkHandler::RewardInFlight());
    // The SDK reporting after everything has gone.
    ads_test::RecordingAdNetwork lateSdk;
    lateSdk.TriggerOnRewardAdGranted();
    lateSdk.TriggerOnRewardAdClosed();
    lateSdk.TriggerOnInterstitialAdClosed();
    Frames(2);
    EXPECT_TRUE(heard.empty());
}

TEST_F(AdsManagerTest, TheEngineEndingWithARequestInFlightLeavesNothingToCall) {
    VtrAdsManager& ads = StartManager();
    ads.ShowRewardAd("spinner", Note("close"), Note("grant"), Note("fail"));
    ads.ShowInterstitialAd(Note("show"), Note("interstitial close"), nullptr);
    network->TriggerOnInterstitialAdShowing();  // queued for a frame that never comes
    engine.reset();
    network = nullptr;
    ads_test::RecordingAdNetwork lateSdk;
    std::thread sdk([&lateSdk] {
        lateSdk.TriggerOnRewardAdGranted();
        lateSdk.TriggerOnRewardAdClosed();
        lateSdk.TriggerOnInterstitialAdClosed();
    });
    sdk.join();
    // A new engine's dispatcher drops what the old one left queued.
    SetUp();
    StartManager();
    Frames(2);
    EXPECT_TRUE(heard.empty());
}

// ---- Banners --------------------------------------------------------------------------------------

TEST_F(AdsManagerTest, TheFirstBannerComesFiveSecondsAfterStartUnlessAdsAreRemoved) {
    for (const char* stored : {"false", "true"}) {
        SCOPED_TRACE(std::string("AdsRemoved ") + stored);
        FreshEngine();
        Store(VtrAdsManager::AdsRemovedKey, stored);
        StartManager();
        Advance(4.75);
        EXPECT_EQ(network->Count("ShowBanner"), 0);
        Advance(0.5);
        EXPECT_EQ(network->Count("ShowBanner"), std::string(stored) == "true" ? 0 : 1);
    }
}

// ---- Ads removed ------------------------------------------------------------------------------------

TEST_F(AdsManagerTest, WithAdsRemovedNoInterstitialOrBannerButRewardedAdsStillWork) {
    Store(VtrAdsManager::AdsRemovedKey, "true");
    VtrAdsManager& ads = StartManager();
    EXPECT_TRUE(ads.AdsRemoved);
    const double remaining = ads.IS_time_remaining;
    Advance(200.0);
    EXPECT_EQ(network->Count("ShowInterstitial"), 0);
    EXPECT_DOUBLE_EQ(ads.IS_time_remaining, remaining) << "the countdown does not run";
    ads.ShowInterstitialAd(Note("show"), Note("close"), Note("fail"));
    EXPECT_EQ(heard, (std::vector<std::string>{"fail"}));
    ads.ShowBannerAd();
    EXPECT_EQ(network->Count("ShowBanner"), 0);
    heard.clear();
    ads.ShowRewardAd("heart", Note("close"), Note("grant"), Note("fail"));
    network->TriggerOnRewardAdGranted();
    network->TriggerOnRewardAdClosed();
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"grant", "close"}));
}

// Removing ads is stored the moment it happens, hides a banner on screen and stops the countdown.
TEST_F(AdsManagerTest, RemovingAdsIsStoredAtOnceAndHidesTheBanner) {
    VtrAdsManager& ads = StartManager();
    Advance(5.25);
    ASSERT_EQ(network->Count("ShowBanner"), 1);
    ads.SetAdsRemoved(true);
    EXPECT_EQ(network->Count("HideBanner"), 1);
    EXPECT_EQ(network->Count("AdsRemoved"), 1);
    EXPECT_EQ(Stored(VtrAdsManager::AdsRemovedKey), "true");
    EXPECT_EQ(StoredOnDisk(VtrAdsManager::AdsRemovedKey), "true") << "on disk, not only in memory";
    Advance(120.0);
    EXPECT_EQ(network->Count("ShowInterstitial"), 0);
}

// The flag is read even with interstitials and rewarded ads off, so a save never puts a default
// over what was stored.
TEST_F(AdsManagerTest, StoredFlagsAreReadAndKeptWithInterstitialsAndRewardedAdsOff) {
    Store(VtrAdsManager::AdsRemovedKey, "true");
    Store(VtrAdsManager::FirstInterstitialKey, "true");
    VtrAdsManager& ads = StartManager([](VtrAdsManager& manager) {
        manager.IS_Enabled = false;
        manager.RW_Enabled = false;
    });
    EXPECT_TRUE(ads.AdsRemoved);
    engine->SetApplicationPaused(true);
    EXPECT_EQ(Stored(VtrAdsManager::AdsRemovedKey), "true");
    EXPECT_EQ(Stored(VtrAdsManager::FirstInterstitialKey), "true");
}

TEST_F(AdsManagerTest, OnlyExactlyTrueReadsAsTrue) {
    struct Case {
        const char* stored;
        bool expected;
    };
    for (const Case& c : {Case{"true", true}, Case{"True", false}, Case{"TRUE", false}, Case{"1", false},
                          Case{" true", false}, Case{"", false}, Case{"yes", false}}) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        FreshEngine();
        Store(VtrAdsManager::AdsRemovedKey, c.stored);
        Store(VtrAdsManager::FirstInterstitialKey, c.stored);
        VtrAdsManager& ads = StartManager();
        EXPECT_EQ(ads.AdsRemoved, c.expected);
        EXPECT_EQ(ads.first_is_experience, c.expected);
    }
}

// ---- No network --------------------------------------------------------------------------------------

// With no handler for the selected network, interstitials and rewarded ads read as off and every
// request fails at once; nothing reaches a handler that is not there.
TEST_F(AdsManagerTest, WithoutAHandlerEveryRequestFailsAtOnce) {
    struct Case {
        const char* networkId;
        bool giveFactory;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"None", true, "Unknown ad network id: None"},
        {"AdCorp", true, "Unknown ad network id: AdCorp"},
        {"IronSource", false, "No handler is given for the ad network IronSource"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.networkId);
        FreshEngine();
        VtrAdsSettings::Instance().androidSettings.adNetworkId = c.networkId;
        VtrAdsManager& ads = StartManager([&c](VtrAdsManager& manager) {
            if (!c.giveFactory) manager.ironSourceHandlerFactory = nullptr;
        });
        EXPECT_TRUE(Logged(engine::LogLevel::Error, std::string(VtrAdsManager::LOG_TAG) + c.error));
        EXPECT_EQ(network, nullptr);
        EXPECT_EQ(ads.AdNetworkHandler(), nullptr);
        EXPECT_FALSE(ads.RW_Enabled);
        EXPECT_FALSE(ads.IS_Enabled);
        EXPECT_FALSE(ads.RewardedAvailable());
        ads.ShowRewardAd("spinner", Note("close"), Note("grant"), Note("reward fail"));
        ads.ShowInterstitialAd(Note("show"), Note("close"), Note("interstitial fail"));
        EXPECT_EQ(heard, (std::vector<std::string>{"reward fail", "interstitial fail"}));
        EXPECT_TRUE(Logged(engine::LogLevel::Info, "rewarded ads are off; the rewarded ad fails"));
        ads.ShowBannerAd();
        ads.HideBannerAd();
        ads.SetAdsRemoved(true);
        Advance(200.0);
        heard.clear();
    }
}

// Before the scene starts there is no handler yet: a request then fails at once as well.
TEST_F(AdsManagerTest, ARequestBeforeTheSceneStartsFailsAtOnce) {
    object = engine::SceneObject::Create("Ads");
    auto& ads = object->AddComponent<VtrAdsManager>();
    ads.ShowRewardAd("heart", Note("close"), Note("grant"), Note("reward fail"));
    ads.ShowInterstitialAd(Note("show"), Note("close"), Note("interstitial fail"));
    ads.ShowBannerAd();
    ads.HideBannerAd();
    EXPECT_EQ(heard, (std::vector<std::string>{"reward fail", "interstitial fail"}));
}

}  // namespace
