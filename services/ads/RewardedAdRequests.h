#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "flow/wallet/IRewardedAds.h"

namespace Veltrasko {

class VtrAdsManager;

// The game's narrow view of rewarded advertisements, on top of VtrAdsManager::ShowRewardAd. Each
// request keeps its own record of whether it was granted, so a grant can never carry over to a
// later request: onClosed runs once per request, after its close (a grant always comes before
// it), with whether that advertisement was granted, or with false when the request fails. With the
// manager gone, a request fails at once. Main thread only.
class RewardedAdRequests final : public IRewardedAds {
public:
    explicit RewardedAdRequests(VtrAdsManager* manager);

    bool RewardedEnabled() const override;
    void ShowRewarded(const std::string& placement, std::function<void(bool rewarded)> onClosed) override;

private:
    engine::Handle<VtrAdsManager> manager;
};

}  // namespace Veltrasko
