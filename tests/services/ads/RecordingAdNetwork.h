#pragma once

#include <string>
#include <vector>

#include "services/ads/VtrAdNetworkHandler.h"

namespace ads_test {

// A network that only records what it is asked to do; tests report the SDK's happenings through
// its Trigger* operations.
class RecordingAdNetwork : public Veltrasko::VtrAdNetworkHandler {
public:
    std::vector<std::string> calls;
    std::string LOG_TAG() const override { return "[RecordingAdNetwork] "; }

    int Count(const std::string& call) const {
        int count = 0;
        for (const std::string& made : calls) count += made == call ? 1 : 0;
        return count;
    }

protected:
    void DoInitialize() override { calls.push_back("Initialize"); }
    void DoLoadBannerAd() override { calls.push_back("LoadBanner"); }
    void DoShowBannerAd() override { calls.push_back("ShowBanner"); }
    void DoHideBannerAd() override { calls.push_back("HideBanner"); }
    void DoLoadInterstitialAd() override { calls.push_back("LoadInterstitial"); }
    void DoShowInterstitialAd() override { calls.push_back("ShowInterstitial"); }
    void DoLoadRewardAd() override { calls.push_back("LoadReward"); }
    void DoShowRewardAd() override { calls.push_back("ShowReward"); }
    void DoAdsRemoved() override { calls.push_back("AdsRemoved"); }
    void DoSetEvents() override { calls.push_back("SetEvents"); }
    void DoRemoveEvents() override { calls.push_back("RemoveEvents"); }
};

}  // namespace ads_test
