#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "services/ads/AdsBase.h"
#include "services/ads/VtrAdNetworkHandler.h"

namespace Veltrasko {

// Decides when advertisements are shown: an interstitial on a countdown of play time, a rewarded
// one when a feature asks for it, a banner once after start. Every request goes through the
// network handler registered under the settings' network id (VtrAdsSettings); with none, every
// request fails at once through its onFail and interstitials and rewarded ads read as off.
//
// The handler reports on whatever thread its SDK uses; every callback the manager hands it runs
// on the main thread, at the dispatcher's next drain, and only while the manager is alive. The
// countdown counts scaled frame time; it stands still while an advertisement is on screen, while
// `is_paused`, and with ads removed. When it runs out in the middle of play the request waits for
// `interstitialMomentOpen`. "first_is_experience" and "AdsRemoved" live in the engine's
// preferences ("true"/"false"; anything but exactly "true" reads false). Main thread only.
class VtrAdsManager : public AdsBase<VtrAdsManager> {
public:
    using Callback = VtrAdNetworkHandler::Callback;
    using HandlerFactory = std::function<std::unique_ptr<VtrAdNetworkHandler>()>;

    static inline const std::string LOG_TAG = "VeltraskoAdsManager ===> :: ";
    static constexpr const char* FirstInterstitialKey = "first_is_experience";
    static constexpr const char* AdsRemovedKey = "AdsRemoved";
    // What an interval of 0 or less is read as.
    static constexpr int FallbackIntervalSeconds = 60;

    // ---- Settings and state ----------------------------------------------------
    // Handlers by network id, filled when the scene starts.
    std::map<std::string, std::unique_ptr<VtrAdNetworkHandler>> networkHandlers;
    int IS_time_between_ads = 60;
    // 0 or less: the first countdown is IS_time_between_ads too.
    int IS_first_ad_offset = 90;
    double IS_time_remaining = 0.0;
    bool is_paused = false;
    bool first_is_experience = false;
    bool ad_coming_event_sent = false;
    bool AdsRemoved = false;
    bool Banners_Enabled = true;
    bool IS_Enabled = true;
    bool RW_Enabled = true;
    // Unscaled seconds a rewarded close reported before its grant waits for it.
    float rewardGrantGraceSeconds = 1.0f;

    // ---- What the scene gives --------------------------------------------------
    // Makes the handler registered under "IronSource"; none set: that network has no handler.
    HandlerFactory ironSourceHandlerFactory;
    // True while an interstitial may come up (a result popup or the home menu shows); none: always.
    std::function<bool()> interstitialMomentOpen;
    // Sends an analytics event with the level number it happened at.
    std::function<void(const std::string& name, int32_t level)> sendAnalyticsEvent;

    // ---- Requests ----------------------------------------------------------------
    void ShowInterstitialAd(Callback onShow, Callback onClose, Callback onFail);
    // `ad_name` names the placement for analytics ("spinner", "heart", "continue").
    void ShowRewardAd(const std::string& ad_name, Callback onClosed, Callback onGranted, Callback onFail);
    void ShowBannerAd();
    void HideBannerAd();

    void ResetInterstitialTimer();
    // 0 or less: the full interval.
    void ResetInterstitialTimer(int toTime);
    void SetPaused(bool pause) { is_paused = pause; }
    // Stores the flag at once; removing ads hides a banner on screen.
    void SetAdsRemoved(bool remove);

    // ---- Handlers ----------------------------------------------------------------
    // The handler of the selected network, or none.
    VtrAdNetworkHandler* AdNetworkHandler() const;
    VtrAdNetworkHandler* GetAdNetworkHandler(const std::string& networkId) const;
    void InitializeAds();
    void CreateAdNetworkHandlers();
    void CreateAdNetworkHandler(const std::string& networkId);
    // Rewarded ads are on and a handler serves them (before the scene starts: one will).
    bool RewardedAvailable() const;
    // True while an interstitial or rewarded advertisement asked for has not closed or failed.
    static bool AdOnScreen();

    // ---- Persistence ---------------------------------------------------------------
    // Writes both flags into the preferences and makes them persistent.
    void Save();
    void LoadSave();

    // ---- Countdown -------------------------------------------------------------------
    // One step of the interstitial countdown.
    void checkISTimer();
    // Waits `time` seconds of scaled time, then runs the task.
    engine::Routine ExecuteAfterTime(float time, std::function<void()> task);

    // ---- Lifecycle -------------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

private:
    // The interval, with a value of 0 or less logged and read as the fallback.
    int IntervalSeconds() const;
    // The callback, run on the main thread at the dispatcher's next drain while this manager lives.
    Callback OnMainThread(Callback callback);
    // The callback, run only while this manager lives.
    Callback WhileAlive(Callback callback);
    void GiveUpOnHeldRewardClose();
    int32_t LevelNumber() const;
    void Log(const std::string& message) const;
    void LogError(const std::string& message) const;

    bool handlersCreated = false;
    bool bannerShown = false;
    bool interstitialWaitLogged = false;
    double heldCloseWaited = 0.0;
};

}  // namespace Veltrasko
