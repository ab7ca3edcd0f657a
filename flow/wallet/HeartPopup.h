#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "framework/popups/Popup.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Veltrasko {

class HeartManager;
class IRewardedAds;

// The popup "heart_get": below the maximum it offers one heart ("+1") for a rewarded
// advertisement; at the maximum it shows the balance with the "full" plate and a dimmed button
// that takes no taps.
class HeartPopup : public Popup {
public:
    static constexpr float kDimmedAlpha = 0.5f;

    // ---- Settings ------------------------------------------------------------
    engine::Handle<engine::Text> textHeartInfo;
    engine::Handle<engine::SceneObject> containerMax;
    engine::Handle<engine::Button> buttonGet;
    engine::Handle<engine::Image> buttonAds;
    engine::Handle<engine::Text> buttonText;
    engine::Handle<HeartManager> heartManager;
    std::shared_ptr<IRewardedAds> rewardedAds;

    // ---- Hooks ---------------------------------------------------------------
    void OnShowing(const PopupData& inData) override;

    // ---- The get button --------------------------------------------------------
    // Below the maximum: shows a rewarded advertisement ("heart") and, when it is earned, adds
    // one heart (balance and shown value, never past the maximum) and closes the popup. One
    // request at a time; each pays at most once, on its first answer.
    void GetHeart();
    // An advertisement asked for by the popup has not answered yet.
    bool IsAdvertisementShowing() const { return adShowing; }

private:
    void SetButtonAlpha(float alpha);
    // The answer to advertisement request `request`; only the first answer to the latest counts.
    void AdvertisementClosed(uint32_t request, bool rewarded);

    bool setted = false;
    uint32_t adRequest = 0;  // the latest advertisement asked for
    bool adShowing = false;  // ... and it has not answered yet
    engine::Connection getListener;
};

}  // namespace Veltrasko
