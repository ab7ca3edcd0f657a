#include "services/ads/VtrAdNetworkHandler.h"

#include <utility>

#include "engine/core/Log.h"

namespace Veltrasko {

std::mutex VtrAdNetworkHandler::mutex;
VtrAdNetworkHandler::Callback VtrAdNetworkHandler::slots[10];
std::atomic<bool> VtrAdNetworkHandler::interstitialInFlight{false};
std::atomic<bool> VtrAdNetworkHandler::rewardInFlight{false};
std::atomic<bool> VtrAdNetworkHandler::rewardGranted{false};
std::atomic<bool> VtrAdNetworkHandler::rewardCloseHeld{false};

namespace {

std::size_t IndexOf(VtrAdNetworkHandler::Slot slot) { return static_cast<std::size_t>(slot); }

void RunIfSet(const VtrAdNetworkHandler::Callback& callback) {
    if (callback) callback();
}

}  // namespace

VtrAdNetworkHandler::~VtrAdNetworkHandler() { ClearAll(); }

void VtrAdNetworkHandler::Subscribe(Slot slot, Callback callback) {
    std::lock_guard lock(mutex);
    slots[IndexOf(slot)] = std::move(callback);
}

bool VtrAdNetworkHandler::HasSubscriber(Slot slot) {
    std::lock_guard lock(mutex);
    return static_cast<bool>(slots[IndexOf(slot)]);
}

void VtrAdNetworkHandler::ClearAll() {
    std::lock_guard lock(mutex);
    for (Callback& slot : slots) slot = nullptr;
    interstitialInFlight = false;
    rewardInFlight = false;
    rewardGranted = false;
    rewardCloseHeld = false;
}

VtrAdNetworkHandler::Callback VtrAdNetworkHandler::Peek(Slot slot) {
    std::lock_guard lock(mutex);
    return slots[IndexOf(slot)];
}

VtrAdNetworkHandler::Callback VtrAdNetworkHandler::EndInterstitial(Slot keep) {
    Callback kept = std::move(slots[IndexOf(keep)]);
    for (Slot slot :
         {Slot::OnInterstitialAdFailedToLoad, Slot::OnInterstitialAdShowing, Slot::OnInterstitialAdClosed}) {
        slots[IndexOf(slot)] = nullptr;
    }
    interstitialInFlight = false;
    return kept;
}

VtrAdNetworkHandler::Callback VtrAdNetworkHandler::EndReward(Slot keep) {
    Callback kept = std::move(slots[IndexOf(keep)]);
    for (Slot slot :
         {Slot::OnRewardAdFailedToLoad, Slot::OnRewardAdShowing, Slot::OnRewardAdClosed, Slot::OnRewardAdGranted}) {
        slots[IndexOf(slot)] = nullptr;
    }
    rewardInFlight = false;
    rewardGranted = false;
    rewardCloseHeld = false;
    return kept;
}

void VtrAdNetworkHandler::RemoveEventsAfterFailure(bool otherKindInFlight) {
    if (!otherKindInFlight) DoRemoveEvents();
}

// ---- Requests --------------------------------------------------------------------

void VtrAdNetworkHandler::ShowInterstitialAd(Callback onShow, Callback onClose, Callback onFail) {
    engine::Log::Info(LOG_TAG() + "show interstitial ad called !!!");
    if (interstitialInFlight) {
        engine::Log::Warning(LOG_TAG() + "an interstitial ad is already on its way; this request fails");
        RunIfSet(onFail);
        return;
    }
    DoRemoveEvents();
    {
        std::lock_guard lock(mutex);
        slots[IndexOf(Slot::OnInterstitialAdClosed)] = std::move(onClose);
        slots[IndexOf(Slot::OnInterstitialAdShowing)] = std::move(onShow);
        slots[IndexOf(Slot::OnInterstitialAdFailedToLoad)] = std::move(onFail);
        interstitialInFlight = true;
    }
    DoSetEvents();
    DoShowInterstitialAd();
}

void VtrAdNetworkHandler::ShowRewardAd(const std::string& /*ad_name*/, Callback onClosed, Callback onGranted,
                                       Callback onFail) {
    engine::Log::Info(LOG_TAG() + "show rewarded ad called");
    if (rewardInFlight) {
        engine::Log::Warning(LOG_TAG() + "a rewarded ad is already on its way; this request fails");
        RunIfSet(onFail);
        return;
    }
    DoRemoveEvents();
    {
        std::lock_guard lock(mutex);
        slots[IndexOf(Slot::OnRewardAdClosed)] = std::move(onClosed);
        slots[IndexOf(Slot::OnRewardAdGranted)] = std::move(onGranted);
        slots[IndexOf(Slot::OnRewardAdFailedToLoad)] = std::move(onFail);
        slots[IndexOf(Slot::OnRewardAdShowing)] = nullptr;
        rewardInFlight = true;
        rewardGranted = false;
        rewardCloseHeld = false;
    }
    DoSetEvents();
    DoShowRewardAd();
}

// ---- Reports ---------------------------------------------------------------------

void VtrAdNetworkHandler::TriggerOnBannerAdShown() { RunIfSet(Peek(Slot::OnBannerAdShown)); }

void VtrAdNetworkHandler::TriggerOnInterstitialAdFailedToLoad() {
    Callback onFail;
    {
        std::lock_guard lock(mutex);
        if (!interstitialInFlight) return;
        onFail = EndInterstitial(Slot::OnInterstitialAdFailedToLoad);
    }
    RunIfSet(onFail);
    RemoveEventsAfterFailure(rewardInFlight);
}

void VtrAdNetworkHandler::TriggerOnInterstitialAdShowing() {
    if (interstitialInFlight) RunIfSet(Peek(Slot::OnInterstitialAdShowing));
}

void VtrAdNetworkHandler::TriggerOnInterstitialAdClosed() {
    Callback onClose;
    {
        std::lock_guard lock(mutex);
        if (!interstitialInFlight) return;
        onClose = EndInterstitial(Slot::OnInterstitialAdClosed);
    }
    RunIfSet(onClose);
}

void VtrAdNetworkHandler::TriggerOnInterstitialAdClicked() { RunIfSet(Peek(Slot::OnInterstitialAdClicked)); }

void VtrAdNetworkHandler::TriggerOnRewardAdFailedToLoad() {
    Callback onFail;
    {
        std::lock_guard lock(mutex);
        if (!rewardInFlight) return;
        onFail = EndReward(Slot::OnRewardAdFailedToLoad);
    }
    RunIfSet(onFail);
    RemoveEventsAfterFailure(interstitialInFlight);
}

void VtrAdNetworkHandler::TriggerOnRewardAdShowing() {
    if (rewardInFlight) RunIfSet(Peek(Slot::OnRewardAdShowing));
}

void VtrAdNetworkHandler::TriggerOnRewardAdClosed() {
    Callback onClosed;
    {
        std::lock_guard lock(mutex);
        if (!rewardInFlight || rewardCloseHeld) return;
        if (!rewardGranted) {
            // The grant may still be on its way: the close waits for it.
            rewardCloseHeld = true;
            return;
        }
        onClosed = EndReward(Slot::OnRewardAdClosed);
    }
    RunIfSet(onClosed);
}

void VtrAdNetworkHandler::TriggerOnRewardAdGranted() {
    Callback onGranted;
    Callback onClosed;
    {
        std::lock_guard lock(mutex);
        if (!rewardInFlight || rewardGranted) return;
        rewardGranted = true;
        onGranted = std::move(slots[IndexOf(Slot::OnRewardAdGranted)]);
        if (rewardCloseHeld) onClosed = EndReward(Slot::OnRewardAdClosed);
    }
    RunIfSet(onGranted);
    RunIfSet(onClosed);
}

void VtrAdNetworkHandler::ReleaseHeldRewardClose() {
    Callback onClosed;
    {
        std::lock_guard lock(mutex);
        if (!rewardInFlight || !rewardCloseHeld) return;
        onClosed = EndReward(Slot::OnRewardAdClosed);
    }
    RunIfSet(onClosed);
}

void VtrAdNetworkHandler::TriggerOnRewardAdClicked() { RunIfSet(Peek(Slot::OnRewardAdClicked)); }

}  // namespace Veltrasko
