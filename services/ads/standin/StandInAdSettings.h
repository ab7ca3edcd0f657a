#pragma once

#include <nlohmann/json.hpp>

#include "framework/SingletonAsset.h"

namespace Veltrasko {

// How the stand-in advertising network behaves, read from "settings/StandInAdSettings.json", so a
// run of the game (or a test, through --content-dir) can make it slow, failing or out of order.
class StandInAdSettings : public SingletonAsset<StandInAdSettings> {
public:
    // Seconds an interstitial card counts down before its close button appears.
    float interstitialCountdownSeconds = 5.0f;
    // Seconds a rewarded card counts down before it grants its reward.
    float rewardedCountdownSeconds = 5.0f;
    // Seconds a load takes on its worker thread before it reports.
    float loadDelaySeconds = 1.0f;
    // Every load fails: its failed-to-load report comes instead of its loaded one.
    bool failToLoad = false;
    // A rewarded card that runs out reports its close before its grant.
    bool closeBeforeGrant = false;

    // {"interstitialCountdownSeconds": 5, "rewardedCountdownSeconds": 5, "loadDelaySeconds": 1,
    //  "failToLoad": false, "closeBeforeGrant": false}
    // A member of the wrong type or a number of seconds out of 0..600 throws: the whole file falls
    // back to the defaults.
    void LoadFrom(const nlohmann::json& json) override;
};

}  // namespace Veltrasko
