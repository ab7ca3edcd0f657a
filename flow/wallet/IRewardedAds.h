#pragma once

#include <functional>
#include <string>

namespace Veltrasko {

// What the heart widgets need of the advertisement manager, which is built later.
class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    // Rewarded advertisements are switched on in this build.
    virtual bool RewardedEnabled() const = 0;
    // Shows one for the named placement ("heart", "spinner", "continue"); onClosed is called once
    // per request, after the advertisement has gone, with whether the player earned the reward.
    virtual void ShowRewarded(const std::string& placement, std::function<void(bool rewarded)> onClosed) = 0;
};

}  // namespace Veltrasko
