#pragma once

#include <memory>

namespace engine {
class Transform;
}

namespace Veltrasko {

class HeartPopup;
class IRewardedAds;

// The popup "heart_get" as an editor would author it: a heart with "+1" (or the balance and a
// "FULL" plate at the maximum) and a button that watches an advertisement for a heart.
class HeartPopupTemplate {
public:
    HeartPopupTemplate() = delete;

    // Built under `canvas` for the caller to register under "heart_get".
    static HeartPopup& Make(engine::Transform& canvas, std::shared_ptr<IRewardedAds> rewardedAds = nullptr);
};

}  // namespace Veltrasko
