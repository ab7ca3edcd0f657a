#pragma once

#include "services/ads/standin/StandInAdSdk.h"

namespace engine {
class SpriteRegistry;
class Transform;
}  // namespace engine

namespace Veltrasko {

class StandInAdCard;

// The stand-in advertising network's cards in the game's look, for the SDK to show over
// everything: a full-screen interstitial for a made-up soda (a countdown in the corner that turns
// into a close button), a full-screen rewarded card for a made-up tent (a "Reward in 3…" pill, a
// bar that fills, a close button from the start) and a banner strip along the bottom of the
// screen. Each builder makes its card under `layer` (a full-screen part of the SDK's layer).
class StandInAdTemplates {
public:
    StandInAdTemplates() = delete;

    static constexpr float kBannerHeight = 180.0f;

    // What the SDK is given to build its cards with; registers their pictures in the shared
    // sprite registry.
    static StandInAdSdk::CardFactory Cards();

    static StandInAdCard& MakeInterstitial(engine::Transform& layer);
    static StandInAdCard& MakeRewarded(engine::Transform& layer);
    static StandInAdCard& MakeBanner(engine::Transform& layer);

    // The products' pictures ("standin_ad_soda", "standin_ad_tent") and the close cross.
    static void RegisterSprites(engine::SpriteRegistry& registry);
    static void RegisterSprites();
};

}  // namespace Veltrasko
