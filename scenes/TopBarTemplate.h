#pragma once

#include <memory>

#include "engine/core/Template.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class SpriteRegistry;
class Text;
class Transform;
class UiTransform;
}  // namespace engine

namespace Veltrasko {

class CoinContainer;
class CoinManager;
class HeartContainer;
class HeartManager;
class IRewardedAds;

// The pieces of a built top bar the scene hands to its managers.
struct TopBar {
    engine::SceneObject* root = nullptr;  // CoinManager::topbarContainer: the flying coins are made here
    // The coin counter.
    CoinContainer* coinContainer = nullptr;
    engine::Transform* coinCounter = nullptr;  // CoinManager::coinContainer, pulsed as coins land
    engine::Transform* coinImg = nullptr;      // CoinManager::coinImg, where the coins fly to
    engine::Text* coinCountTxt = nullptr;      // CoinManager::coinCountTxt
    engine::Template coinTemplate;             // CoinManager::coinTemplate, one flying coin
    // The hearts.
    HeartContainer* heartContainer = nullptr;
    engine::Button* heartButton = nullptr;            // opens the popup "heart_get"
    engine::Text* textHeart = nullptr;                // HeartManager::textHeart
    engine::Text* textTimeRemaining = nullptr;        // HeartManager::textTimeRemaining
    engine::UiTransform* timeRemainingBar = nullptr;  // HeartManager::timeRemainingBar

    // Hands the pieces to the managers (either may be null).
    void WireTo(CoinManager* coins, HeartManager* hearts) const;
};

// The bar across the top of the screen: the coin counter on the left, the hearts with their
// refill countdown on the right.
class TopBarTemplate {
public:
    TopBarTemplate() = delete;

    static constexpr float kHeight = 190.0f;

    // Builds the bar along the top of `parent` (a root canvas of its own when null). Without
    // rewarded advertisements the hearts cannot be topped up, and their plus and button are hidden.
    static TopBar Build(engine::Transform* parent = nullptr, std::shared_ptr<IRewardedAds> rewardedAds = nullptr);

    // "topbar_coin" (`CoinSprite`), "topbar_heart" and "topbar_plus", drawn from shapes.
    static void RegisterSprites(engine::SpriteRegistry& registry);
    static void RegisterSprites();
};

}  // namespace Veltrasko
