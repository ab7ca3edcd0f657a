#include "ui/menu/MenuEvents.h"

#include <string_view>
#include <utility>

#include "framework/EventManager.h"
#include "framework/GameConstants.h"

namespace Veltrasko {

namespace {

using Names = GameConstants::MENU_SYSTEM_EVENTS;

engine::Connection ListenBare(std::string_view eventName, const engine::Trackable* owner,
                              std::function<void()> handler) {
    if (!handler) return EventManager::Listen(eventName, EventListener());
    return EventManager::Listen(eventName, Listener(owner, [run = std::move(handler)](const EventParam&) { run(); }));
}

}  // namespace

void PublishBottombarNotificationCount(const std::string& screen, int count) {
    EventParam param;
    param.paramStr = screen;
    param.paramInt = count;
    EventManager::TriggerEvent(Names::BOTTOMBAR_NOTIFICATION_COUNT, param);
}

engine::Connection OnBottombarNotificationCount(const engine::Trackable* owner,
                                                BottombarNotificationCountHandler handler) {
    if (!handler) return EventManager::Listen(Names::BOTTOMBAR_NOTIFICATION_COUNT, EventListener());
    return EventManager::Listen(Names::BOTTOMBAR_NOTIFICATION_COUNT,
                                Listener(owner, [run = std::move(handler)](const EventParam& param) {
                                    run(param.paramStr.value_or(std::string()), param.paramInt);
                                }));
}

void PublishLeaderboardAnimation() { EventManager::TriggerEvent(Names::LEADERBOARD_ANIMATION, EventParam()); }

engine::Connection OnLeaderboardAnimation(const engine::Trackable* owner, std::function<void()> handler) {
    return ListenBare(Names::LEADERBOARD_ANIMATION, owner, std::move(handler));
}

void PublishChallengeUnlockClicked() { EventManager::TriggerEvent(Names::CHALLENGE_UNLOCK_CLICKED, EventParam()); }

engine::Connection OnChallengeUnlockClicked(const engine::Trackable* owner, std::function<void()> handler) {
    return ListenBare(Names::CHALLENGE_UNLOCK_CLICKED, owner, std::move(handler));
}

}  // namespace Veltrasko
