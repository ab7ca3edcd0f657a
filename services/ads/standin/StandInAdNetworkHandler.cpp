#include "services/ads/standin/StandInAdNetworkHandler.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "framework/DispatcherHelper.h"

namespace Veltrasko {

StandInAdNetworkHandler::StandInAdNetworkHandler(const StandInAdSettings& settings, std::string id,
                                                 StandInAdSdk::CardFactory cards)
    : appId(std::move(id)), sdk(std::make_unique<StandInAdSdk>(settings, std::move(cards))) {
    sdk->SetListener(this);
}

StandInAdNetworkHandler::~StandInAdNetworkHandler() { sdk.reset(); }

// ---- Requests ------------------------------------------------------------------------

void StandInAdNetworkHandler::DoInitialize() {
    engine::Log::Info(LOG_TAG() + "initialising with app id \"" + appId + "\"");
    DispatcherHelper::Initialize();
    sdk->Init(appId);
    sdk->Load(Kind::Interstitial);
    sdk->Load(Kind::Rewarded);
    sdk->Load(Kind::Banner);
}

void StandInAdNetworkHandler::DoLoadBannerAd() { sdk->Load(Kind::Banner); }
void StandInAdNetworkHandler::DoShowBannerAd() { ShowOrWait(Kind::Banner); }

void StandInAdNetworkHandler::DoHideBannerAd() {
    Waiting(Kind::Banner) = false;
    sdk->HideBanner();
}

void StandInAdNetworkHandler::DoLoadInterstitialAd() { sdk->Load(Kind::Interstitial); }
void StandInAdNetworkHandler::DoShowInterstitialAd() { ShowOrWait(Kind::Interstitial); }
void StandInAdNetworkHandler::DoLoadRewardAd() { sdk->Load(Kind::Rewarded); }
void StandInAdNetworkHandler::DoShowRewardAd() { ShowOrWait(Kind::Rewarded); }

void StandInAdNetworkHandler::DoAdsRemoved() { DoHideBannerAd(); }

void StandInAdNetworkHandler::DoSetEvents() { eventsSet = true; }
void StandInAdNetworkHandler::DoRemoveEvents() { eventsSet = false; }

void StandInAdNetworkHandler::Show(Kind kind) {
    switch (kind) {
        case Kind::Interstitial: sdk->ShowInterstitial(); break;
        case Kind::Rewarded: sdk->ShowRewarded(); break;
        case Kind::Banner: sdk->ShowBanner(); break;
    }
}

void StandInAdNetworkHandler::ShowOrWait(Kind kind) {
    // Waiting first: a load that ends between the two looks below still finds the show waiting.
    Waiting(kind) = true;
    if (sdk->IsLoaded(kind) || (kind == Kind::Banner && sdk->BannerCard())) {
        if (Waiting(kind).exchange(false)) Show(kind);
        return;
    }
    sdk->Load(kind);
}

void StandInAdNetworkHandler::LoadedWhileWaiting(Kind kind) {
    if (!Waiting(kind)) return;
    DispatcherHelper::RunOnMainThread([this, alive = std::weak_ptr<char>(alive), kind] {
        if (alive.lock()) ShowWaited(kind);
    });
}

void StandInAdNetworkHandler::ShowWaited(Kind kind) {
    if (Waiting(kind).exchange(false)) Show(kind);
}

// ---- Reports -------------------------------------------------------------------------

void StandInAdNetworkHandler::OnStandInAdReport(StandInAdReport report) {
    switch (report) {
        case StandInAdReport::BannerLoaded:
        case StandInAdReport::BannerFailedToLoad:
        case StandInAdReport::InterstitialLoaded:
        case StandInAdReport::InterstitialFailedToLoad:
        case StandInAdReport::RewardedLoaded:
        case StandInAdReport::RewardedFailedToLoad: break;  // on a worker, where the log is not to be written
        default: engine::Log::Info(LOG_TAG() + std::string(StandInAdReportName(report)));
    }
    switch (report) {
        case StandInAdReport::BannerLoaded: LoadedWhileWaiting(Kind::Banner); return;
        case StandInAdReport::InterstitialLoaded: LoadedWhileWaiting(Kind::Interstitial); return;
        case StandInAdReport::RewardedLoaded: LoadedWhileWaiting(Kind::Rewarded); return;
        case StandInAdReport::BannerFailedToLoad:
        case StandInAdReport::BannerFailedToShow: Waiting(Kind::Banner) = false; return;
        case StandInAdReport::InterstitialFailedToLoad:
            // A failed load fails the request only when the request waits for it.
            if (!Waiting(Kind::Interstitial).exchange(false)) return;
            break;
        case StandInAdReport::RewardedFailedToLoad:
            if (!Waiting(Kind::Rewarded).exchange(false)) return;
            break;
        default: break;
    }
    if (eventsSet) Forward(report);
    // The next one is on its way while the player plays.
    if (report == StandInAdReport::InterstitialClosed) sdk->Load(Kind::Interstitial);
    if (report == StandInAdReport::RewardedClosed) sdk->Load(Kind::Rewarded);
}

void StandInAdNetworkHandler::Forward(StandInAdReport report) {
    switch (report) {
        case StandInAdReport::BannerShown: TriggerOnBannerAdShown(); break;
        case StandInAdReport::InterstitialFailedToLoad:
        case StandInAdReport::InterstitialFailedToShow: TriggerOnInterstitialAdFailedToLoad(); break;
        case StandInAdReport::InterstitialShowing: TriggerOnInterstitialAdShowing(); break;
        case StandInAdReport::InterstitialClosed: TriggerOnInterstitialAdClosed(); break;
        case StandInAdReport::InterstitialClicked: TriggerOnInterstitialAdClicked(); break;
        case StandInAdReport::RewardedFailedToLoad:
        case StandInAdReport::RewardedFailedToShow: TriggerOnRewardAdFailedToLoad(); break;
        case StandInAdReport::RewardedShowing: TriggerOnRewardAdShowing(); break;
        case StandInAdReport::RewardedClosed: TriggerOnRewardAdClosed(); break;
        case StandInAdReport::RewardedGranted: TriggerOnRewardAdGranted(); break;
        case StandInAdReport::RewardedClicked: TriggerOnRewardAdClicked(); break;
        default: break;
    }
}

}  // namespace Veltrasko
