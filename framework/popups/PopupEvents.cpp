#include "framework/popups/PopupEvents.h"

#include <string_view>
#include <utility>

#include "framework/EventManager.h"
#include "framework/popups/PopupManager.h"

namespace Veltrasko {

namespace {

void PublishPopupId(std::string_view eventName, const std::string& popupId) {
    EventParam param;
    param.paramStr = popupId;
    EventManager::TriggerEvent(eventName, param);
}

engine::Connection OnPopupId(std::string_view eventName, const engine::Trackable* owner, PopupIdHandler handler) {
    if (!handler) return EventManager::Listen(eventName, EventListener());
    return EventManager::Listen(eventName, Listener(owner, [handler = std::move(handler)](const EventParam& param) {
                                    handler(param.paramStr.value_or(std::string()));
                                }));
}

}  // namespace

void PublishPopupOpened(const std::string& popupId) { PublishPopupId(PopupManager::Events::POPUP_OPENED, popupId); }

engine::Connection OnPopupOpened(const engine::Trackable* owner, PopupIdHandler handler) {
    return OnPopupId(PopupManager::Events::POPUP_OPENED, owner, std::move(handler));
}

void PublishPopupClosed(const std::string& popupId) { PublishPopupId(PopupManager::Events::POPUP_CLOSED, popupId); }

engine::Connection OnPopupClosed(const engine::Trackable* owner, PopupIdHandler handler) {
    return OnPopupId(PopupManager::Events::POPUP_CLOSED, owner, std::move(handler));
}

}  // namespace Veltrasko
