#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "services/ads/standin/IStandInAdListener.h"
#include "services/ads/standin/StandInAdCard.h"
#include "services/ads/standin/StandInAdSettings.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Veltrasko {

// The game's own stand-in for an advertising network's SDK. It loads an advertisement of each kind
// on a worker thread of the engine's pool (taking the settings' load delay, or failing every load
// when they say so), shows a loaded one as a card in the game's window over everything, and tells
// its listener what happens (see StandInAdReport for which thread each report comes from).
//
// The cards are drawn on a layer of their own, a canvas above every other one that survives scene
// loads: the banner at the bottom, under the one full-screen card there may be at a time. What
// they look like is the card factory's: it builds a card of a kind under the layer and returns it.
//
// Loading, showing and hiding are asked for on the main thread. Destroying the SDK stops the loads
// in flight, waits for a report in progress, and takes its cards off the screen unreported.
class StandInAdSdk {
public:
    using Kind = StandInAdCard::Kind;
    using CardFactory = std::function<StandInAdCard*(Kind kind, engine::Transform& layer)>;

    // Above the popups and the top bar.
    static constexpr int kLayerSortingOrder = 100;

    StandInAdSdk(const StandInAdSettings& settings, CardFactory cards);
    ~StandInAdSdk();
    StandInAdSdk(const StandInAdSdk&) = delete;
    StandInAdSdk& operator=(const StandInAdSdk&) = delete;

    // ---- Set-up (main thread) -------------------------------------------------------
    void Init(const std::string& appId);
    const std::string& AppId() const { return appId; }
    // The listener of every report from now on; null stops them. Waits for a report in progress
    // on another thread; may be called from within a report.
    void SetListener(IStandInAdListener* listener);

    // ---- Advertisements (main thread) ---------------------------------------------------
    // Starts loading one of the kind, unless one is loaded or loading.
    void Load(Kind kind);
    bool IsLoaded(Kind kind) const;
    bool IsLoading(Kind kind) const;
    // Shows the loaded interstitial or rewarded advertisement as a card (it is used up), reporting
    // it showing; with none loaded, or another full-screen card open, reports a failure to show.
    void ShowInterstitial() { ShowFullScreen(Kind::Interstitial); }
    void ShowRewarded() { ShowFullScreen(Kind::Rewarded); }
    // Shows the banner strip (reporting it shown) once one has loaded; else reports a failure to
    // show. Hiding keeps it for the next show.
    void ShowBanner();
    void HideBanner();

    // ---- What is on screen ----------------------------------------------------------------
    // The full-screen card open, or null (also once it has closed, in the frame it goes).
    StandInAdCard* FullScreenCard() const;
    // The banner, shown or hidden, or null before its first show.
    StandInAdCard* BannerCard() const { return bannerCard.Get(); }
    bool BannerShown() const;
    // The layer the cards are on, or null before the first card.
    engine::SceneObject* Layer() const { return layer.Get(); }

private:
    struct Shared;

    void ShowFullScreen(Kind kind);
    // Takes the loaded advertisement of the kind; false when there is none.
    bool TakeLoaded(Kind kind);
    // The layer's part for a kind of card, made with the layer when there is none.
    engine::Transform& Part(Kind kind);
    StandInAdCard* MakeCard(Kind kind);
    void Report(StandInAdReport report);

    StandInAdSettings settings;
    CardFactory cards;
    std::string appId;
    std::shared_ptr<Shared> shared;
    engine::Handle<engine::SceneObject> layer;
    engine::Handle<engine::SceneObject> bannerPart;
    engine::Handle<engine::SceneObject> cardPart;
    engine::Handle<StandInAdCard> fullScreenCard;
    engine::Handle<StandInAdCard> bannerCard;
};

}  // namespace Veltrasko
