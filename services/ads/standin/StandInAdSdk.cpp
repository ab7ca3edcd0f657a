#include "services/ads/standin/StandInAdSdk.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Canvas.h"
#include "framework/DispatcherHelper.h"

namespace Veltrasko {

namespace {

const char* const kTag = "[StandInAdSdk] ";

std::size_t IndexOf(StandInAdCard::Kind kind) { return static_cast<std::size_t>(kind); }

StandInAdReport LoadedReport(StandInAdCard::Kind kind) {
    switch (kind) {
        case StandInAdCard::Kind::Interstitial: return StandInAdReport::InterstitialLoaded;
        case StandInAdCard::Kind::Rewarded: return StandInAdReport::RewardedLoaded;
        case StandInAdCard::Kind::Banner: break;
    }
    return StandInAdReport::BannerLoaded;
}

StandInAdReport FailedToLoadReport(StandInAdCard::Kind kind) {
    switch (kind) {
        case StandInAdCard::Kind::Interstitial: return StandInAdReport::InterstitialFailedToLoad;
        case StandInAdCard::Kind::Rewarded: return StandInAdReport::RewardedFailedToLoad;
        case StandInAdCard::Kind::Banner: break;
    }
    return StandInAdReport::BannerFailedToLoad;
}

// A full-screen part of the layer.
engine::SceneObject* MakePart(const std::string& name, engine::Transform& parent) {
    engine::SceneObject* part = engine::SceneObject::CreateUI(name, &parent);
    engine::UiTransform* rect = part->GetUiTransform();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return part;
}

}  // namespace

// What the loads on worker threads share with the SDK; they keep it alive while they run.
struct StandInAdSdk::Shared {
    std::mutex mutex;  // guards the flags below
    std::condition_variable wake;
    bool stopped = false;
    std::array<bool, 3> loading{};
    std::array<bool, 3> loaded{};

    // Held through every report, so that a listener is let go only between reports; recursive, as
    // a listener may change the listener from within a report.
    std::recursive_mutex listenerMutex;
    IStandInAdListener* listener = nullptr;

    void Report(StandInAdReport report) {
        std::lock_guard lock(listenerMutex);
        if (listener) listener->OnStandInAdReport(report);
    }
};

StandInAdSdk::StandInAdSdk(const StandInAdSettings& settings, CardFactory cards)
    : settings(settings), cards(std::move(cards)), shared(std::make_shared<Shared>()) {}

StandInAdSdk::~StandInAdSdk() {
    {
        std::lock_guard lock(shared->mutex);
        shared->stopped = true;
    }
    shared->wake.notify_all();
    SetListener(nullptr);
    for (StandInAdCard* card : {fullScreenCard.Get(), bannerCard.Get()}) {
        if (card) card->Abandon();
    }
    if (engine::SceneObject* object = layer.Get()) engine::Destroy(object);
}

void StandInAdSdk::Init(const std::string& id) {
    appId = id;
    engine::Log::Info(std::string(kTag) + "initialised with app id \"" + appId + "\"");
}

void StandInAdSdk::SetListener(IStandInAdListener* listener) {
    std::lock_guard lock(shared->listenerMutex);
    shared->listener = listener;
}

void StandInAdSdk::Report(StandInAdReport report) { shared->Report(report); }

// ---- Loading --------------------------------------------------------------------------

void StandInAdSdk::Load(Kind kind) {
    const std::size_t index = IndexOf(kind);
    {
        std::lock_guard lock(shared->mutex);
        if (shared->stopped || shared->loading[index] || shared->loaded[index]) return;
        shared->loading[index] = true;
    }
    const auto delay = std::chrono::duration<double>(settings.loadDelaySeconds);
    const bool fail = settings.failToLoad;
    DispatcherHelper::RunAsync([shared = shared, kind, index, delay, fail] {
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait_for(lock, delay, [&] { return shared->stopped; });
            if (shared->stopped) return;
            shared->loading[index] = false;
            shared->loaded[index] = !fail;
        }
        shared->Report(fail ? FailedToLoadReport(kind) : LoadedReport(kind));
    });
}

bool StandInAdSdk::IsLoaded(Kind kind) const {
    std::lock_guard lock(shared->mutex);
    return shared->loaded[IndexOf(kind)];
}

bool StandInAdSdk::IsLoading(Kind kind) const {
    std::lock_guard lock(shared->mutex);
    return shared->loading[IndexOf(kind)];
}

bool StandInAdSdk::TakeLoaded(Kind kind) {
    std::lock_guard lock(shared->mutex);
    bool& loaded = shared->loaded[IndexOf(kind)];
    return std::exchange(loaded, false);
}

// ---- Cards ------------------------------------------------------------------------------

engine::Transform& StandInAdSdk::Part(Kind kind) {
    if (!layer) {
        engine::SceneObject* root = engine::SceneObject::CreateUI("StandInAdLayer");
        root->AddComponent<engine::Canvas>().sortingOrder = kLayerSortingOrder;
        engine::KeepAcrossScenes(root);
        layer = root;
        // Children draw in order: the banner under a full-screen card.
        bannerPart = MakePart("Banner", root->GetTransform());
        cardPart = MakePart("Cards", root->GetTransform());
    }
    return (kind == Kind::Banner ? bannerPart : cardPart)->GetTransform();
}

StandInAdCard* StandInAdSdk::MakeCard(Kind kind) {
    if (!cards) {
        engine::Log::Error(std::string(kTag) + "no card templates: nothing can be shown");
        return nullptr;
    }
    StandInAdCard* card = cards(kind, Part(kind));
    if (!card) engine::Log::Error(std::string(kTag) + "the card templates made no card");
    return card;
}

void StandInAdSdk::ShowFullScreen(Kind kind) {
    const bool rewarded = kind == Kind::Rewarded;
    const StandInAdReport failed =
        rewarded ? StandInAdReport::RewardedFailedToShow : StandInAdReport::InterstitialFailedToShow;
    if (FullScreenCard() || !cards || !TakeLoaded(kind)) {
        Report(failed);
        return;
    }
    StandInAdCard* card = MakeCard(kind);
    if (!card) {
        Report(failed);
        return;
    }
    StandInAdCard::Script script;
    script.kind = kind;
    script.countdownSeconds = rewarded ? settings.rewardedCountdownSeconds : settings.interstitialCountdownSeconds;
    script.closeBeforeGrant = settings.closeBeforeGrant;
    script.onClosed = [this, rewarded] {
        Report(rewarded ? StandInAdReport::RewardedClosed : StandInAdReport::InterstitialClosed);
    };
    script.onClicked = [this, rewarded] {
        Report(rewarded ? StandInAdReport::RewardedClicked : StandInAdReport::InterstitialClicked);
    };
    if (rewarded) script.onGranted = [this] { Report(StandInAdReport::RewardedGranted); };
    fullScreenCard = card;
    card->Begin(std::move(script));
    Report(rewarded ? StandInAdReport::RewardedShowing : StandInAdReport::InterstitialShowing);
}

void StandInAdSdk::ShowBanner() {
    StandInAdCard* banner = bannerCard.Get();
    if (!banner) {
        if (!cards || !TakeLoaded(Kind::Banner) || !(banner = MakeCard(Kind::Banner))) {
            Report(StandInAdReport::BannerFailedToShow);
            return;
        }
        StandInAdCard::Script script;
        script.kind = Kind::Banner;
        script.countdownSeconds = 0.0f;
        script.onClicked = [this] { Report(StandInAdReport::BannerClicked); };
        bannerCard = banner;
        banner->Begin(std::move(script));
    }
    banner->GetSceneObject().SetActive(true);
    Report(StandInAdReport::BannerShown);
}

void StandInAdSdk::HideBanner() {
    if (StandInAdCard* banner = bannerCard.Get()) banner->GetSceneObject().SetActive(false);
}

StandInAdCard* StandInAdSdk::FullScreenCard() const {
    StandInAdCard* card = fullScreenCard.Get();
    return card && !card->Closed() ? card : nullptr;
}

bool StandInAdSdk::BannerShown() const {
    const StandInAdCard* banner = bannerCard.Get();
    return banner && banner->GetSceneObject().ActiveInHierarchy();
}

}  // namespace Veltrasko
