#include "services/ads/VtrAdsSettings.h"

#include <stdexcept>

#include "services/ads/VtrAdsManager.h"

namespace Veltrasko {

const std::vector<std::string> VtrAdsSettings::NetworkIds = {DisabledNetworkId, IronSourceNetworkId};

namespace {

VtrAdsSettings::ConsentSetting ParseConsent(const nlohmann::json& value) {
    using Consent = VtrAdsSettings::ConsentSetting;
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        if (number < 0 || number > 2) throw std::runtime_error("consentSetting out of range: " + value.dump());
        return static_cast<Consent>(number);
    }
    const std::string name = value.get<std::string>();
    if (name == "NotRequired") return Consent::NotRequired;
    if (name == "RequireOnlyInEEA") return Consent::RequireOnlyInEEA;
    if (name == "RequireAll") return Consent::RequireAll;
    throw std::runtime_error("unknown consentSetting \"" + name + "\"");
}

void ReadPlatform(const nlohmann::json& json, const char* key, VtrAdsSettings::PlatformSettings& into) {
    if (!json.contains(key)) return;
    const nlohmann::json& platform = json.at(key);
    if (platform.contains("adNetworkId")) into.adNetworkId = platform.at("adNetworkId").get<std::string>();
}

void ReadConfig(const nlohmann::json& json, const char* key, VtrAdsSettings::Config& into) {
    if (!json.contains(key)) return;
    const nlohmann::json& config = json.at(key);
    if (config.contains("appId")) into.appId = config.at("appId").get<std::string>();
}

}  // namespace

bool VtrAdsSettings::RunningOnIos() {
#if defined(__APPLE__)
    return true;
#else
    return false;
#endif
}

const std::string& VtrAdsSettings::IronSourceConfig::AppId() const {
    return RunningOnIos() ? iosConfig.appId : androidConfig.appId;
}

const VtrAdsSettings::PlatformSettings& VtrAdsSettings::CurrentPlatformSettings() const {
    return RunningOnIos() ? iosSettings : androidSettings;
}

void VtrAdsSettings::LoadFrom(const nlohmann::json& json) {
    if (json.contains("adsEnabled")) adsEnabled = json.at("adsEnabled").get<bool>();
    if (json.contains("consentSetting")) consentSetting = ParseConsent(json.at("consentSetting"));
    ReadPlatform(json, "androidSettings", androidSettings);
    ReadPlatform(json, "iosSettings", iosSettings);
    if (json.contains("ironSourceConfig")) {
        const nlohmann::json& config = json.at("ironSourceConfig");
        ReadConfig(config, "androidConfig", ironSourceConfig.androidConfig);
        ReadConfig(config, "iosConfig", ironSourceConfig.iosConfig);
    }
    if (json.contains("isDetectedSdksHeaderExpanded"))
        isDetectedSdksHeaderExpanded = json.at("isDetectedSdksHeaderExpanded").get<bool>();
    if (json.contains("editorExpandedBoxes"))
        editorExpandedBoxes = json.at("editorExpandedBoxes").get<std::vector<std::string>>();
    if (json.contains("interstitialIntervalSeconds"))
        interstitialIntervalSeconds = json.at("interstitialIntervalSeconds").get<int>();
    if (json.contains("firstInterstitialOffsetSeconds"))
        firstInterstitialOffsetSeconds = json.at("firstInterstitialOffsetSeconds").get<int>();
}

void VtrAdsSettings::ApplyTo(VtrAdsManager& manager) const {
    manager.IS_time_between_ads = interstitialIntervalSeconds;
    manager.IS_first_ad_offset = firstInterstitialOffsetSeconds;
}

}  // namespace Veltrasko
