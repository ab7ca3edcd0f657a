#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/SingletonAsset.h"

namespace Veltrasko {

class VtrAdsManager;

// Which advertising network the game uses and what that network needs, read from
// "settings/VtrAdsSettings.json". The ads manager reads only the network id (always the Android
// one, the build's target platform) and the two intervals; the consent setting and the app ids are
// for the network's handler. Main thread only.
class VtrAdsSettings : public SingletonAsset<VtrAdsSettings> {
public:
    static constexpr const char* Name = "VtrAdsSettings";
    static constexpr const char* DisabledNetworkId = "None";
    static constexpr const char* IronSourceNetworkId = "IronSource";
    // The choices offered to whoever edits the settings.
    static const std::vector<std::string> NetworkIds;

    enum class ConsentSetting { NotRequired = 0, RequireOnlyInEEA = 1, RequireAll = 2 };

    struct PlatformSettings {
        std::string adNetworkId = DisabledNetworkId;
    };

    struct Config {
        std::string appId;
    };

    struct IronSourceConfig {
        Config androidConfig;
        Config iosConfig;
        // The app id of the platform the game runs on.
        const std::string& AppId() const;
    };

    bool adsEnabled = false;
    ConsentSetting consentSetting = ConsentSetting::NotRequired;
    PlatformSettings androidSettings;
    PlatformSettings iosSettings;
    IronSourceConfig ironSourceConfig;
    // What the settings editor had open; nothing reads them while the game runs.
    bool isDetectedSdksHeaderExpanded = false;
    std::vector<std::string> editorExpandedBoxes;
    // Seconds between interstitial requests, and before the first one of a player who never had one.
    int interstitialIntervalSeconds = 60;
    int firstInterstitialOffsetSeconds = 90;

    // The settings of the platform the game runs on.
    const PlatformSettings& CurrentPlatformSettings() const;
    // The network the manager asks for: the Android settings' id.
    const std::string& SelectedAdNetworkId() const { return androidSettings.adNetworkId; }
    // True on an iOS build; every other build counts as Android.
    static bool RunningOnIos();

    // {"adsEnabled": true, "consentSetting": "RequireOnlyInEEA", "androidSettings": {"adNetworkId":
    //  "IronSource"}, "ironSourceConfig": {"androidConfig": {"appId": "..."}, ...},
    //  "interstitialIntervalSeconds": 60, "firstInterstitialOffsetSeconds": 90}
    // A member of the wrong type or an unknown consent setting throws: the whole file falls back to
    // the defaults.
    void LoadFrom(const nlohmann::json& json) override;

    // Writes the two intervals into the manager's fields.
    void ApplyTo(VtrAdsManager& manager) const;
};

}  // namespace Veltrasko
