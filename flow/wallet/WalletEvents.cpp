#include "flow/wallet/WalletEvents.h"

#include <utility>

#include "framework/EventManager.h"
#include "framework/GameConstants.h"

namespace Veltrasko {

void PublishSetTextCoin(int shown) {
    EventParam param;
    param.paramInt = shown;
    EventManager::TriggerEvent(kSetTextCoin, param);
}

engine::Connection OnSetTextCoin(const engine::Trackable* owner, SetTextCoinHandler handler) {
    if (!handler) return EventManager::Listen(kSetTextCoin, EventListener());
    return EventManager::Listen(kSetTextCoin, Listener(owner, [handler = std::move(handler)](const EventParam& param) {
                                    handler(param.paramInt);
                                }));
}

void PublishElapsedTimeCompleted(const std::string& name) {
    EventParam param;
    param.paramStr = name;
    EventManager::TriggerEvent(GameEvents::ELAPSED_TIME_COMPLETED, param);
}

engine::Connection OnElapsedTimeCompleted(const engine::Trackable* owner, ElapsedTimeCompletedHandler handler) {
    if (!handler) return EventManager::Listen(GameEvents::ELAPSED_TIME_COMPLETED, EventListener());
    return EventManager::Listen(GameEvents::ELAPSED_TIME_COMPLETED,
                                Listener(owner, [handler = std::move(handler)](const EventParam& param) {
                                    handler(param.paramStr.value_or(std::string()));
                                }));
}

}  // namespace Veltrasko
