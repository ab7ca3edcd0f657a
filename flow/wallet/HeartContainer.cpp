#include "flow/wallet/HeartContainer.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/wallet/IRewardedAds.h"

namespace Veltrasko {

void HeartContainer::OnCreate() {
    if (rewardedAds && rewardedAds->RewardedEnabled()) return;
    if (engine::Button* button = btnHeartPopup.Get()) button->GetSceneObject().SetActive(false);
    if (engine::Image* plus = iconPlus.Get()) plus->GetSceneObject().SetActive(false);
}

}  // namespace Veltrasko
