#include "services/ads/VtrAdsSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "services/ads/VtrAdsManager.h"
#include "support/EngineTest.h"

namespace {

using Veltrasko::VtrAdsSettings;

class AdsSettingsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        VtrAdsSettings::ResetInstance();
    }
    void TearDown() override {
        VtrAdsSettings::ResetInstance();
        EngineTest::TearDown();
    }
};

// The game's own file chooses the one network it knows and gives it app ids.
TEST_F(AdsSettingsTest, TheGamesFileSelectsIronSourceWithAppIds) {
    const VtrAdsSettings& settings = VtrAdsSettings::Instance();
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "VtrAdsSettings"));
    EXPECT_EQ(settings.SelectedAdNetworkId(), VtrAdsSettings::IronSourceNetworkId);
    EXPECT_FALSE(settings.ironSourceConfig.AppId().empty());
    EXPECT_EQ(settings.CurrentPlatformSettings().adNetworkId, VtrAdsSettings::IronSourceNetworkId);
    EXPECT_EQ(VtrAdsSettings::NetworkIds, (std::vector<std::string>{"None", "IronSource"}));
    EXPECT_STREQ(VtrAdsSettings::Name, "VtrAdsSettings");
}

TEST_F(AdsSettingsTest, TheIntervalsReachTheManager) {
    VtrAdsSettings settings;
    settings.LoadFrom(
        nlohmann::json::parse(R"({"interstitialIntervalSeconds": 45, "firstInterstitialOffsetSeconds": 120})"));
    Veltrasko::VtrAdsManager manager;
    settings.ApplyTo(manager);
    EXPECT_EQ(manager.IS_time_between_ads, 45);
    EXPECT_EQ(manager.IS_first_ad_offset, 120);
}

// The network id is always the Android one, whatever the iOS settings say.
TEST_F(AdsSettingsTest, TheSelectedNetworkIsTheAndroidOne) {
    VtrAdsSettings settings;
    settings.LoadFrom(nlohmann::json::parse(
        R"({"androidSettings": {"adNetworkId": "None"}, "iosSettings": {"adNetworkId": "IronSource"},
            "consentSetting": 2})"));
    EXPECT_EQ(settings.SelectedAdNetworkId(), "None");
    EXPECT_EQ(settings.consentSetting, VtrAdsSettings::ConsentSetting::RequireAll);
}

TEST_F(AdsSettingsTest, AFaultyFileFallsBackToNoNetwork) {
    for (const char* text : {R"({"consentSetting": "Sometimes"})", R"({"consentSetting": 7})",
                             R"({"androidSettings": {"adNetworkId": 3}})", R"({"adsEnabled": "yes"})"}) {
        SCOPED_TRACE(text);
        VtrAdsSettings settings;
        EXPECT_ANY_THROW(settings.LoadFrom(nlohmann::json::parse(text)));
    }
    const VtrAdsSettings defaults;
    EXPECT_EQ(defaults.SelectedAdNetworkId(), VtrAdsSettings::DisabledNetworkId);
}

}  // namespace
