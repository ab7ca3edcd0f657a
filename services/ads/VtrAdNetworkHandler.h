#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace Veltrasko {

// What the ads manager asks of one advertising network. A concrete handler wraps the network's
// SDK: it implements the Do* operations and calls the Trigger* operations when the SDK reports a
// happening, from whatever thread the SDK reports on.
//
// The callback slots are shared by every handler. A request owns the slots of its kind: it
// replaces all of them (a callback it does not give leaves its slot empty), and they are emptied
// once its advertisement has closed or failed, and when a handler is destroyed, so a late or
// repeated report never reaches a caller twice nor one that has gone. A rewarded close reported
// before the grant is held until the grant comes (then both are delivered, grant first) or until
// the manager gives up waiting (`ReleaseHeldRewardClose`). A request of a kind already in flight
// fails at once; a failure ends only its own kind.
class VtrAdNetworkHandler {
public:
    using Callback = std::function<void()>;

    enum class Slot {
        OnBannerAdShown,
        OnInterstitialAdFailedToLoad,
        OnInterstitialAdShowing,
        OnInterstitialAdClosed,
        OnInterstitialAdClicked,
        OnRewardAdFailedToLoad,
        OnRewardAdShowing,
        OnRewardAdClosed,
        OnRewardAdGranted,
        OnRewardAdClicked,
    };

    VtrAdNetworkHandler() = default;
    VtrAdNetworkHandler(const VtrAdNetworkHandler&) = delete;
    VtrAdNetworkHandler& operator=(const VtrAdNetworkHandler&) = delete;
    // Empties every slot and ends every request in flight.
    virtual ~VtrAdNetworkHandler();

    // ---- Requests (main thread) ----------------------------------------------
    void Initialize() { DoInitialize(); }
    void LoadBannerAd() { DoLoadBannerAd(); }
    void ShowBannerAd() { DoShowBannerAd(); }
    void HideBannerAd() { DoHideBannerAd(); }
    void LoadInterstitialAd() { DoLoadInterstitialAd(); }
    void LoadRewardAd() { DoLoadRewardAd(); }
    void AdsRemoved() { DoAdsRemoved(); }
    void SetEvents() { DoSetEvents(); }
    void RemoveEvents() { DoRemoveEvents(); }

    // Takes the interstitial slots for this request and shows one.
    void ShowInterstitialAd(Callback onShow, Callback onClose, Callback onFail);
    // Takes the rewarded slots for this request and shows one; the handler does not use `ad_name`.
    void ShowRewardAd(const std::string& ad_name, Callback onClosed, Callback onGranted, Callback onFail);

    // An interstitial or a rewarded advertisement was asked for and has not closed or failed yet.
    static bool InterstitialInFlight() { return interstitialInFlight.load(); }
    static bool RewardInFlight() { return rewardInFlight.load(); }

    // ---- Reports from the SDK (any thread) -------------------------------------
    void TriggerOnBannerAdShown();
    void TriggerOnInterstitialAdFailedToLoad();
    void TriggerOnInterstitialAdShowing();
    void TriggerOnInterstitialAdClosed();
    void TriggerOnInterstitialAdClicked();
    void TriggerOnRewardAdFailedToLoad();
    void TriggerOnRewardAdShowing();
    void TriggerOnRewardAdClosed();
    void TriggerOnRewardAdGranted();
    void TriggerOnRewardAdClicked();

    // A rewarded close came before any grant and waits for it.
    static bool HasHeldRewardClose() { return rewardCloseHeld.load(); }
    // Gives up waiting for the grant: delivers the held close (no grant) and ends the request.
    void ReleaseHeldRewardClose();

    // ---- Slots -----------------------------------------------------------------
    // Puts a callback in a slot, or empties it with an empty one.
    static void Subscribe(Slot slot, Callback callback);
    static bool HasSubscriber(Slot slot);
    // Empties every slot and ends every request in flight (tests, and a handler's destruction).
    static void ClearAll();

    // The handler's own log prefix.
    virtual std::string LOG_TAG() const = 0;

protected:
    virtual void DoInitialize() = 0;
    virtual void DoLoadBannerAd() = 0;
    virtual void DoShowBannerAd() = 0;
    virtual void DoHideBannerAd() = 0;
    virtual void DoLoadInterstitialAd() = 0;
    virtual void DoShowInterstitialAd() = 0;
    virtual void DoLoadRewardAd() = 0;
    virtual void DoShowRewardAd() = 0;
    virtual void DoAdsRemoved() = 0;
    virtual void DoSetEvents() = 0;
    virtual void DoRemoveEvents() = 0;

private:
    // A copy of the callback in a slot (empty when none); the caller runs it outside the lock.
    static Callback Peek(Slot slot);
    // Ends the request of a kind (lock held): empties its slots and returns the one asked for.
    static Callback EndInterstitial(Slot keep);
    static Callback EndReward(Slot keep);
    // Detaches the SDK's listeners unless a request of the other kind still needs them.
    void RemoveEventsAfterFailure(bool otherKindInFlight);

    static std::mutex mutex;  // guards the slots
    static Callback slots[10];
    static std::atomic<bool> interstitialInFlight;
    static std::atomic<bool> rewardInFlight;
    static std::atomic<bool> rewardGranted;    // the request in flight was granted
    static std::atomic<bool> rewardCloseHeld;  // its close came first and waits for the grant
};

}  // namespace Veltrasko
