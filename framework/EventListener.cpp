/*
 * Implements listener identity and the guarded call. Equality looks only at receiver and handler
 * key, while Invoke checks the callable and the receiver's life token first.
 */
#include "framework/EventListener.h"

namespace Veltrasko {

EventListener::HandlerKey EventListener::HandlerKey::Address(const void* key) {
    HandlerKey result;
    // Bytes beyond the pointer stay zero, so keys made from one address compare equal.
    std::memcpy(result.bytes.data(), &key, sizeof(key));
    return result;
}

bool EventListener::HandlerKey::operator==(const HandlerKey& other) const {
    if ((owner == nullptr) != (other.owner == nullptr)) return false;
    if (owner && *owner != *other.owner) return false;
    return bytes == other.bytes;
}

EventListener::EventListener(const void* receiver, HandlerKey handler, Callback callback,
                             std::optional<std::weak_ptr<char>> receiverLife)
    : receiver(receiver), handler(handler), callback(std::move(callback)), tracked(receiverLife.has_value()) {
    if (receiverLife) this->receiverLife = std::move(*receiverLife);
}

bool EventListener::operator==(const EventListener& other) const {
    return receiver == other.receiver && handler == other.handler;
}

// An unset weak_ptr also reports expired, so without the tracked flag every plain receiver would
// count as gone.
bool EventListener::IsReceiverGone() const { return tracked && receiverLife.expired(); }

void EventListener::Invoke(const EventParam& eventParam) const {
    if (!callback || IsReceiverGone()) return;
    callback(eventParam);
}

}  // namespace Veltrasko
