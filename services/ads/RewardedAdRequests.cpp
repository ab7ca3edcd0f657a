#include "services/ads/RewardedAdRequests.h"

#include <memory>
#include <utility>

#include "services/ads/VtrAdsManager.h"

namespace Veltrasko {

namespace {

// One request's own state; shared by its three callbacks only.
struct Request {
    std::function<void(bool rewarded)> onClosed;
    bool granted = false;
    bool answered = false;

    void Answer(bool rewarded) {
        if (answered) return;
        answered = true;
        if (onClosed) onClosed(rewarded);
    }
};

}  // namespace

RewardedAdRequests::RewardedAdRequests(VtrAdsManager* manager) : manager(manager) {}

bool RewardedAdRequests::RewardedEnabled() const {
    const VtrAdsManager* ads = manager.Get();
    return ads && ads->RewardedAvailable();
}

void RewardedAdRequests::ShowRewarded(const std::string& placement, std::function<void(bool rewarded)> onClosed) {
    auto request = std::make_shared<Request>();
    request->onClosed = std::move(onClosed);
    VtrAdsManager* ads = manager.Get();
    if (!ads) {
        request->Answer(false);
        return;
    }
    ads->ShowRewardAd(
        placement, [request] { request->Answer(request->granted); },
        [request] {
            if (!request->answered) request->granted = true;
        },
        [request] { request->Answer(false); });
}

}  // namespace Veltrasko
