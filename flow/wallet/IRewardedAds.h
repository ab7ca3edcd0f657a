#pragma once

#include <functional>

namespace Veltrasko {

// What the heart widgets need of the advertisement manager, which is built later.
class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    // Rewarded advertisements are switched on in this build.
    virtual bool RewardedEnabled() const = 0;
    // Shows one; onClosed hears whether the player earned the reward.
    virtual void ShowRewarded(std::function<void(bool rewarded)> onClosed) = 0;
};

}  // namespace Veltrasko
