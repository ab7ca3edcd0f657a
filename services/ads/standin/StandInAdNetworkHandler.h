#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>

#include "services/ads/VtrAdNetworkHandler.h"
#include "services/ads/standin/IStandInAdListener.h"
#include "services/ads/standin/StandInAdSdk.h"

namespace Veltrasko {

// The ads manager's network "IronSource", played by the game's stand-in SDK. It loads one
// advertisement of each kind when it starts and the next one after each close; a show asked for
// before its advertisement has loaded waits for the load and happens on the main thread, and a
// load that fails meanwhile reaches the request as its failure, from the worker thread that loaded.
//
// It hears the SDK from construction to destruction; setting and removing the events decides
// whether the SDK's reports reach the Trigger operations.
class StandInAdNetworkHandler : public VtrAdNetworkHandler, private IStandInAdListener {
public:
    StandInAdNetworkHandler(const StandInAdSettings& settings, std::string appId, StandInAdSdk::CardFactory cards);
    // Lets the SDK go first: no report arrives once destruction has begun.
    ~StandInAdNetworkHandler() override;

    std::string LOG_TAG() const override { return "[StandInAdNetwork] "; }
    const std::string& AppId() const { return appId; }
    StandInAdSdk& Sdk() { return *sdk; }
    // The SDK's reports reach the Trigger operations.
    bool EventsSet() const { return eventsSet.load(); }

protected:
    void DoInitialize() override;
    void DoLoadBannerAd() override;
    void DoShowBannerAd() override;
    void DoHideBannerAd() override;
    void DoLoadInterstitialAd() override;
    void DoShowInterstitialAd() override;
    void DoLoadRewardAd() override;
    void DoShowRewardAd() override;
    void DoAdsRemoved() override;
    void DoSetEvents() override;
    void DoRemoveEvents() override;

private:
    using Kind = StandInAdSdk::Kind;

    void OnStandInAdReport(StandInAdReport report) override;
    // Any thread: what a report means for the requests and the Trigger operations.
    void Forward(StandInAdReport report);
    // Shows the kind now when it has loaded; otherwise waits for its load.
    void ShowOrWait(Kind kind);
    // A load the kind's show waits for has ended: the show goes to the main thread.
    void LoadedWhileWaiting(Kind kind);
    // Main thread: the show that waited, unless it was given up meanwhile.
    void ShowWaited(Kind kind);
    void Show(Kind kind);
    std::atomic<bool>& Waiting(Kind kind) { return waiting[static_cast<std::size_t>(kind)]; }

    std::string appId;
    std::unique_ptr<StandInAdSdk> sdk;
    std::atomic<bool> eventsSet{false};
    std::array<std::atomic<bool>, 3> waiting{};
    // Tells the shows sent to the main thread whether the handler is still there.
    std::shared_ptr<char> alive = std::make_shared<char>(0);
};

}  // namespace Veltrasko
