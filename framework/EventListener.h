#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Handle.h"
#include "framework/EventParam.h"

namespace Veltrasko {

// One registration's callable, identified by (receiving object, handler): two listeners made
// separately for the same object and handler are equal, so a component can stop listening with
// a freshly made one. A receiver that is an engine object is never called once it is destroyed.
class EventListener {
public:
    using Callback = std::function<void(const EventParam&)>;

    // Names a handler: a member function of a class, or any address its owner picks.
    struct HandlerKey {
        const std::type_info* owner = nullptr;  // the class of a member function; null for an address
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};

        template <class T>
        static HandlerKey Member(void (T::*handler)(const EventParam&));
        static HandlerKey Address(const void* key);
        bool operator==(const HandlerKey& other) const;
    };

    // ---- Construction --------------------------------------------------------
    // An empty listener: the bus refuses it.
    EventListener() = default;
    // `receiverLife` is the receiver's life token when the receiver is an engine object.
    EventListener(const void* receiver, HandlerKey handler, Callback callback,
                  std::optional<std::weak_ptr<char>> receiverLife = std::nullopt);

    // ---- Identity ------------------------------------------------------------
    // Same receiver and same handler; the callables themselves are not compared.
    bool operator==(const EventListener& other) const;
    const void* Receiver() const { return receiver; }

    // ---- Calling -------------------------------------------------------------
    bool IsEmpty() const { return !callback; }
    // True once a tracked receiver was destroyed.
    bool IsReceiverGone() const;
    // Calls the handler unless the listener is empty or its receiver is gone.
    void Invoke(const EventParam& eventParam) const;

private:
    const void* receiver = nullptr;
    HandlerKey handler;
    Callback callback;
    bool tracked = false;
    std::weak_ptr<char> receiverLife;
};

// ---- Making listeners --------------------------------------------------------
// `Listener(this, &LevelController::InsertStickmanListener)`; a null receiver or handler gives an
// empty listener.
template <class R, class T>
    requires std::is_base_of_v<T, R>
EventListener Listener(R* receiver, void (T::*handler)(const EventParam&));

// A lambda or free function under a key of the caller's choice (the same key stops it again).
// The receiver may be null when nothing owns the callable.
template <class R>
EventListener Listener(R* receiver, const void* handlerKey, EventListener::Callback callback);

// ---- Template definitions ------------------------------------------------------

namespace listener_detail {

// The whole object's address, so a receiver seen through different bases is still one receiver.
template <class R>
const void* IdentityOf(R* receiver) {
    if constexpr (std::is_polymorphic_v<R>) {
        return receiver ? dynamic_cast<const void*>(receiver) : nullptr;
    } else {
        return static_cast<const void*>(receiver);
    }
}

template <class R>
std::optional<std::weak_ptr<char>> LifeOf(R* receiver) {
    if constexpr (std::is_base_of_v<engine::Trackable, R>) {
        if (receiver) return static_cast<const engine::Trackable*>(receiver)->LifeToken();
    }
    return std::nullopt;
}

}  // namespace listener_detail

template <class T>
EventListener::HandlerKey EventListener::HandlerKey::Member(void (T::*handler)(const EventParam&)) {
    static_assert(sizeof(handler) <= sizeof(HandlerKey::bytes), "member function pointers do not fit the key");
    HandlerKey key;
    key.owner = &typeid(T);
    std::memcpy(key.bytes.data(), &handler, sizeof(handler));
    return key;
}

template <class R, class T>
    requires std::is_base_of_v<T, R>
EventListener Listener(R* receiver, void (T::*handler)(const EventParam&)) {
    if (!receiver || !handler) return {};
    T* target = receiver;
    return EventListener(listener_detail::IdentityOf(receiver), EventListener::HandlerKey::Member<T>(handler),
                         [target, handler](const EventParam& eventParam) { (target->*handler)(eventParam); },
                         listener_detail::LifeOf(receiver));
}

template <class R>
EventListener Listener(R* receiver, const void* handlerKey, EventListener::Callback callback) {
    if (!callback) return {};
    return EventListener(listener_detail::IdentityOf(receiver), EventListener::HandlerKey::Address(handlerKey),
                         std::move(callback), listener_detail::LifeOf(receiver));
}

}  // namespace Veltrasko
