#include "flow/wallet/HeartPopup.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/wallet/HeartManager.h"
#include "flow/wallet/IRewardedAds.h"
#include "framework/Logger.h"

namespace Veltrasko {

namespace {
constexpr const char* kLogTag = "HeartPopup";
}

void HeartPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    if (!heartManager && HeartManager::Exists()) heartManager = HeartManager::Instance();
    HeartManager* hearts = heartManager.Get();
    if (!hearts) {
        Logger::LogWarning(kLogTag, "There is no heart manager to show.");
        return;
    }
    if (!setted) {
        setted = true;
        if (engine::Button* button = buttonGet.Get()) getListener = button->onClick.AddListener([this] { GetHeart(); });
    }
    const bool full = hearts->GetHeartCount() >= hearts->GetTotalHeartCount();
    if (engine::Text* info = textHeartInfo.Get()) info->text = full ? std::to_string(hearts->GetHeartCount()) : "+1";
    if (engine::SceneObject* plate = containerMax.Get()) plate->SetActive(full);
    if (engine::Button* button = buttonGet.Get()) button->interactable = !full;
    SetButtonAlpha(full ? kDimmedAlpha : 1.0f);
}

void HeartPopup::SetButtonAlpha(float alpha) {
    if (engine::Image* ads = buttonAds.Get()) {
        ads->SetColor(ads->GetColor().WithAlpha(alpha));
    }
    if (engine::Button* button = buttonGet.Get()) {
        if (engine::Image* image = button->GetComponent<engine::Image>())
            image->SetColor(image->GetColor().WithAlpha(alpha));
    }
    if (engine::Text* text = buttonText.Get()) text->SetColor(text->GetColor().WithAlpha(alpha));
}

void HeartPopup::GetHeart() {
    if (adShowing) return;
    HeartManager* hearts = heartManager.Get();
    if (!hearts || hearts->GetHeartCount() >= hearts->GetTotalHeartCount()) return;
    if (!rewardedAds || !rewardedAds->RewardedEnabled()) {
        Logger::LogWarning(kLogTag, "Rewarded advertisements are off; no heart to give.");
        return;
    }
    adShowing = true;
    const uint32_t request = ++adRequest;
    engine::Handle<HeartPopup> self(this);
    rewardedAds->ShowRewarded("heart", [self, request](bool rewarded) {
        if (HeartPopup* popup = self.Get()) popup->AdvertisementClosed(request, rewarded);
    });
}

void HeartPopup::AdvertisementClosed(uint32_t request, bool rewarded) {
    if (!adShowing || request != adRequest) return;  // late, or said twice
    adShowing = false;
    if (!rewarded) return;  // closed early: the offer stays
    if (HeartManager* manager = heartManager.Get()) manager->GiveHeart();
    Hide(false);
}

}  // namespace Veltrasko
