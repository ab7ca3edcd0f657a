#include "flow/spinner/SpinnerEvents.h"

#include <utility>

#include "framework/EventManager.h"

namespace Veltrasko {

namespace {

void Publish(std::string_view name, int amount) {
    EventParam param;
    param.paramInt = amount;
    EventManager::TriggerEvent(name, param);
}

engine::Connection Listen(std::string_view name, const engine::Trackable* owner, PurchaseHandler handler) {
    if (!handler) return EventManager::Listen(name, EventListener());
    return EventManager::Listen(
        name, Listener(owner, [handler = std::move(handler)](const EventParam& param) { handler(param.paramInt); }));
}

}  // namespace

void PublishMoneyPurchases(int amount) { Publish(kMoneyPurchases, amount); }
engine::Connection OnMoneyPurchases(const engine::Trackable* owner, PurchaseHandler handler) {
    return Listen(kMoneyPurchases, owner, std::move(handler));
}

void PublishDiamondPurchases(int amount) { Publish(kDiamondPurchases, amount); }
engine::Connection OnDiamondPurchases(const engine::Trackable* owner, PurchaseHandler handler) {
    return Listen(kDiamondPurchases, owner, std::move(handler));
}

}  // namespace Veltrasko
