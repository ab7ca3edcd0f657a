#include "ui/progress/ProgressEvents.h"

#include <utility>

#include "framework/EventManager.h"
#include "framework/GameConstants.h"

namespace Veltrasko {

engine::Connection OnRewardedAdAwarded(const engine::Trackable* owner, std::function<void()> handler) {
    if (!handler) return EventManager::Listen(GameConstants::GameEvents::REWARDED_AD_AWARDED, EventListener());
    return EventManager::Listen(GameConstants::GameEvents::REWARDED_AD_AWARDED,
                                Listener(owner, [run = std::move(handler)](const EventParam&) { run(); }));
}

void PublishRewardedAdAwarded() { EventManager::TriggerEvent(GameConstants::GameEvents::REWARDED_AD_AWARDED); }

}  // namespace Veltrasko
