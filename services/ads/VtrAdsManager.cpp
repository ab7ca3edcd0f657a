#include "services/ads/VtrAdsManager.h"

#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/services/IPreferences.h"
#include "engine/time/Time.h"
#include "flow/levels/LevelManager.h"
#include "framework/DispatcherHelper.h"
#include "services/ads/VtrAdsSettings.h"

namespace Veltrasko {

namespace {

// Seconds before a request at which the "ad coming" marker is set.
constexpr double kAdComingSeconds = 6.0;

const char* FlagText(bool value) { return value ? "true" : "false"; }

bool ReadFlag(const char* key) { return engine::Engine::Current().Preferences().GetString(key, "false") == "true"; }

void RunIfSet(const VtrAdsManager::Callback& callback) {
    if (callback) callback();
}

}  // namespace

void VtrAdsManager::Log(const std::string& message) const { engine::Log::Info(LOG_TAG + message); }

void VtrAdsManager::LogError(const std::string& message) const { engine::Log::Error(LOG_TAG + message); }

// ---- Lifecycle -----------------------------------------------------------------------

void VtrAdsManager::OnCreate() {
    AdsBase<VtrAdsManager>::OnCreate();
    DispatcherHelper::Initialize();
    // Both flags are read even with interstitials and rewarded ads off, so that a later save
    // writes back what was stored rather than the defaults.
    LoadSave();
}

void VtrAdsManager::OnStart() {
    if (!IS_Enabled && !RW_Enabled) return;
    InitializeAds();
    if (first_is_experience || IS_first_ad_offset <= 0) {
        IS_time_remaining = IntervalSeconds();
    } else {
        IS_time_remaining = IS_first_ad_offset;
    }
    ad_coming_event_sent = false;
}

void VtrAdsManager::OnUpdate() {
    if (VtrAdNetworkHandler::HasHeldRewardClose()) {
        heldCloseWaited += engine::Time::UnscaledDeltaTime();
        if (heldCloseWaited >= rewardGrantGraceSeconds) GiveUpOnHeldRewardClose();
    } else {
        heldCloseWaited = 0.0;
    }
    if (!AdsRemoved && !is_paused && IS_Enabled && !AdOnScreen()) checkISTimer();
}

void VtrAdsManager::OnPause(bool paused) {
    if (!paused) return;
    ResetInterstitialTimer();
    Save();
}

void VtrAdsManager::OnDestroy() {
    Save();
    // The handlers go with the manager; their destruction empties every callback slot.
    networkHandlers.clear();
    handlersCreated = false;
}

// ---- Handlers --------------------------------------------------------------------------

VtrAdNetworkHandler* VtrAdsManager::GetAdNetworkHandler(const std::string& networkId) const {
    auto found = networkHandlers.find(networkId);
    return found == networkHandlers.end() ? nullptr : found->second.get();
}

VtrAdNetworkHandler* VtrAdsManager::AdNetworkHandler() const {
    return GetAdNetworkHandler(VtrAdsSettings::Instance().SelectedAdNetworkId());
}

void VtrAdsManager::CreateAdNetworkHandlers() {
    networkHandlers.clear();
    handlersCreated = true;
    CreateAdNetworkHandler(VtrAdsSettings::Instance().SelectedAdNetworkId());
}

void VtrAdsManager::CreateAdNetworkHandler(const std::string& networkId) {
    if (networkHandlers.count(networkId) > 0) return;
    if (networkId != VtrAdsSettings::IronSourceNetworkId) {
        LogError("Unknown ad network id: " + networkId);
        return;
    }
    if (!ironSourceHandlerFactory) {
        LogError("No handler is given for the ad network " + networkId + ".");
        return;
    }
    std::unique_ptr<VtrAdNetworkHandler> handler = ironSourceHandlerFactory();
    if (!handler) {
        LogError("The handler of the ad network " + networkId + " could not be made.");
        return;
    }
    networkHandlers[networkId] = std::move(handler);
}

void VtrAdsManager::InitializeAds() {
    CreateAdNetworkHandlers();
    VtrAdNetworkHandler* handler = AdNetworkHandler();
    if (!handler) {
        IS_Enabled = false;
        RW_Enabled = false;
        LogError("No ad network handler: interstitial and rewarded ads are off.");
        return;
    }
    handler->Initialize();
    handler->SetEvents();
    if (Banners_Enabled) {
        StartRoutine(ExecuteAfterTime(
            5.0f, [this] { DispatcherHelper::RunOnMainThread(WhileAlive([this] { ShowBannerAd(); })); }));
    }
}

bool VtrAdsManager::RewardedAvailable() const {
    if (!RW_Enabled) return false;
    if (handlersCreated) return AdNetworkHandler() != nullptr;
    return VtrAdsSettings::Instance().SelectedAdNetworkId() == VtrAdsSettings::IronSourceNetworkId &&
           static_cast<bool>(ironSourceHandlerFactory);
}

bool VtrAdsManager::AdOnScreen() {
    return VtrAdNetworkHandler::InterstitialInFlight() || VtrAdNetworkHandler::RewardInFlight();
}

VtrAdsManager::Callback VtrAdsManager::OnMainThread(Callback callback) {
    return [guarded = WhileAlive(std::move(callback))] { DispatcherHelper::RunOnMainThread(guarded); };
}

VtrAdsManager::Callback VtrAdsManager::WhileAlive(Callback callback) {
    return [self = engine::Handle<VtrAdsManager>(this), callback = std::move(callback)] {
        // A manager on its way out has nobody left to answer.
        const VtrAdsManager* manager = self.Get();
        if (!manager || manager->IsDestroyRequested() || manager->GetSceneObject().IsDestroyRequested()) return;
        RunIfSet(callback);
    };
}

// ---- Requests ----------------------------------------------------------------------------

void VtrAdsManager::ShowInterstitialAd(Callback onShow, Callback onClose, Callback onFail) {
    Log("show interstitial ad called");
    VtrAdNetworkHandler* handler = AdNetworkHandler();
    if (AdsRemoved || !IS_Enabled || !handler) {
        Log(AdsRemoved ? "ads are removed; the interstitial fails"
                       : (!IS_Enabled ? "interstitials are off; the interstitial fails"
                                      : "there is no ad network handler; the interstitial fails"));
        RunIfSet(onFail);
        return;
    }
    handler->ShowInterstitialAd(OnMainThread(std::move(onShow)), OnMainThread(std::move(onClose)),
                                OnMainThread(std::move(onFail)));
    first_is_experience = true;
}

void VtrAdsManager::ShowRewardAd(const std::string& ad_name, Callback onClosed, Callback onGranted, Callback onFail) {
    Log("show rewarded ad called");
    VtrAdNetworkHandler* handler = AdNetworkHandler();
    if (!RW_Enabled || !handler) {
        Log(!RW_Enabled ? "rewarded ads are off; the rewarded ad fails"
                        : "there is no ad network handler; the rewarded ad fails");
        RunIfSet(onFail);
        return;
    }
    if (sendAnalyticsEvent) sendAnalyticsEvent("ad_rw_" + ad_name, LevelNumber());
    // The countdown stands still while the advertisement is up, so it goes on from the full
    // interval once it has closed.
    ResetInterstitialTimer();
    handler->ShowRewardAd(ad_name, OnMainThread(std::move(onClosed)), OnMainThread(std::move(onGranted)),
                          OnMainThread(std::move(onFail)));
}

void VtrAdsManager::ShowBannerAd() {
    Log("show banner called");
    VtrAdNetworkHandler* handler = AdNetworkHandler();
    if (AdsRemoved || !Banners_Enabled || !handler) return;
    handler->ShowBannerAd();
    bannerShown = true;
}

void VtrAdsManager::HideBannerAd() {
    Log("hide banner called");
    bannerShown = false;
    if (VtrAdNetworkHandler* handler = AdNetworkHandler()) handler->HideBannerAd();
}

void VtrAdsManager::GiveUpOnHeldRewardClose() {
    heldCloseWaited = 0.0;
    VtrAdNetworkHandler* handler = AdNetworkHandler();
    if (!handler) return;
    Log("the rewarded ad closed without a grant; no reward");
    handler->ReleaseHeldRewardClose();
}

// ---- Countdown ------------------------------------------------------------------------------

int VtrAdsManager::IntervalSeconds() const {
    if (IS_time_between_ads > 0) return IS_time_between_ads;
    engine::Log::Warning(LOG_TAG + "IS_time_between_ads is " + std::to_string(IS_time_between_ads) + "; using " +
                         std::to_string(FallbackIntervalSeconds) + " seconds");
    return FallbackIntervalSeconds;
}

void VtrAdsManager::ResetInterstitialTimer() {
    IS_time_remaining = IntervalSeconds();
    ad_coming_event_sent = false;
}

void VtrAdsManager::ResetInterstitialTimer(int toTime) {
    IS_time_remaining = toTime > 0 ? toTime : IntervalSeconds();
    ad_coming_event_sent = false;
}

void VtrAdsManager::checkISTimer() {
    if (IS_time_remaining > 0.0) IS_time_remaining -= engine::Time::DeltaTime();
    if (!ad_coming_event_sent && IS_time_remaining > 0.0 && IS_time_remaining <= kAdComingSeconds) {
        ad_coming_event_sent = true;
    }
    if (IS_time_remaining > 0.0) return;
    if (interstitialMomentOpen && !interstitialMomentOpen()) {
        // Never in the middle of play: the request waits for a result popup or the home menu.
        if (!interstitialWaitLogged) Log("an interstitial is due; it waits until play stops");
        interstitialWaitLogged = true;
        return;
    }
    interstitialWaitLogged = false;
    auto reset = [this] { ResetInterstitialTimer(); };
    ShowInterstitialAd(reset, reset, reset);
    ResetInterstitialTimer();
}

engine::Routine VtrAdsManager::ExecuteAfterTime(float time, std::function<void()> task) {
    co_await engine::Wait(time);
    RunIfSet(task);
}

// ---- Persistence ----------------------------------------------------------------------------

void VtrAdsManager::SetAdsRemoved(bool remove) {
    AdsRemoved = remove;
    engine::IPreferences& preferences = engine::Engine::Current().Preferences();
    preferences.SetString(AdsRemovedKey, FlagText(AdsRemoved));
    preferences.Save();
    if (!remove) return;
    if (VtrAdNetworkHandler* handler = AdNetworkHandler()) handler->AdsRemoved();
    if (bannerShown) HideBannerAd();
}

void VtrAdsManager::Save() {
    engine::IPreferences& preferences = engine::Engine::Current().Preferences();
    preferences.SetString(FirstInterstitialKey, FlagText(first_is_experience));
    preferences.SetString(AdsRemovedKey, FlagText(AdsRemoved));
    preferences.Save();
}

void VtrAdsManager::LoadSave() {
    first_is_experience = ReadFlag(FirstInterstitialKey);
    AdsRemoved = ReadFlag(AdsRemovedKey);
}

int32_t VtrAdsManager::LevelNumber() const {
    return LevelManager::Exists() ? LevelManager::Instance()->totalLevelIndex + 1 : 0;
}

}  // namespace Veltrasko
