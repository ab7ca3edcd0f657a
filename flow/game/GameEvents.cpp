#include "flow/game/GameEvents.h"

#include <string_view>
#include <utility>

#include "framework/EventManager.h"
#include "framework/GameConstants.h"

namespace Veltrasko {

namespace {

void PublishNumber(std::string_view eventName, int32_t number) {
    EventParam param;
    param.paramInt = number;
    EventManager::TriggerEvent(eventName, param);
}

// An empty handler is handed on as an empty listener, which the bus refuses with a warning.
template <class Handler>
engine::Connection ListenNumber(std::string_view eventName, const engine::Trackable* owner, Handler handler) {
    if (!handler) return EventManager::Listen(eventName, EventListener());
    return EventManager::Listen(eventName, Listener(owner, [handler = std::move(handler)](const EventParam& param) {
                                    handler(param.paramInt);
                                }));
}

}  // namespace

void PublishLevelStarted(int32_t number) { PublishNumber(LEVEL_EVENTS::LEVEL_STARTED, number); }
engine::Connection OnLevelStarted(const engine::Trackable* owner, LevelNumberHandler handler) {
    return ListenNumber(LEVEL_EVENTS::LEVEL_STARTED, owner, std::move(handler));
}

void PublishChallengeStarted(int32_t number) { PublishNumber(MENU_SYSTEM_EVENTS::CHALLENGE_STARTED, number); }
engine::Connection OnChallengeStarted(const engine::Trackable* owner, LevelNumberHandler handler) {
    return ListenNumber(MENU_SYSTEM_EVENTS::CHALLENGE_STARTED, owner, std::move(handler));
}

void PublishChallengePlayClicked(int32_t index) { PublishNumber(MENU_SYSTEM_EVENTS::CHALLENGE_PLAY_CLICKED, index); }
engine::Connection OnChallengePlayClicked(const engine::Trackable* owner, ChallengeIndexHandler handler) {
    return ListenNumber(MENU_SYSTEM_EVENTS::CHALLENGE_PLAY_CLICKED, owner, std::move(handler));
}

void PublishActionMenuClicked(const std::string& item) {
    EventParam param;
    param.paramStr = item;
    EventManager::TriggerEvent(MENU_EVENTS::ACTION_MENU_CLICKED, param);
}
engine::Connection OnActionMenuClicked(const engine::Trackable* owner, ActionMenuHandler handler) {
    if (!handler) return EventManager::Listen(MENU_EVENTS::ACTION_MENU_CLICKED, EventListener());
    return EventManager::Listen(MENU_EVENTS::ACTION_MENU_CLICKED,
                                Listener(owner, [handler = std::move(handler)](const EventParam& param) {
                                    handler(param.paramStr.value_or(std::string()));
                                }));
}

void PublishLevelContinued() { EventManager::TriggerEvent(kLevelContinued); }
engine::Connection OnLevelContinued(const engine::Trackable* owner, LevelContinuedHandler handler) {
    if (!handler) return EventManager::Listen(kLevelContinued, EventListener());
    return EventManager::Listen(kLevelContinued,
                                Listener(owner, [handler = std::move(handler)](const EventParam&) { handler(); }));
}

}  // namespace Veltrasko
