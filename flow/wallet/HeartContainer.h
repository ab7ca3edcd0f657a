#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Veltrasko {

class IRewardedAds;

// The hearts of the top bar: the button that opens the heart popup and its plus sign, both hidden
// when rewarded advertisements are off (or there is no advertisement manager), since the popup
// can only grant hearts through one.
class HeartContainer : public engine::Component {
public:
    engine::Handle<engine::Button> btnHeartPopup;
    engine::Handle<engine::Image> iconPlus;
    std::shared_ptr<IRewardedAds> rewardedAds;

    void OnCreate() override;
};

}  // namespace Veltrasko
