#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Handle.h"
#include "framework/EventParam.h"

namespace Veltrasko {

// One registration's callable, with the life of the object that receives it: a receiver that is
// an engine object is never called once it is destroyed, even by a publication already under way.
class EventListener {
public:
    using Callback = std::function<void(const EventParam&)>;

    // ---- Construction --------------------------------------------------------
    // An empty listener: the bus refuses it.
    EventListener() = default;
    // `receiverLife` is the receiver's life token when the receiver is an engine object.
    explicit EventListener(Callback callback, std::optional<std::weak_ptr<char>> receiverLife = std::nullopt);

    // ---- Calling -------------------------------------------------------------
    bool IsEmpty() const { return !callback; }
    // True once a tracked receiver was destroyed.
    bool IsReceiverGone() const;
    // Calls the handler unless the listener is empty or its receiver is gone.
    void Invoke(const EventParam& eventParam) const;

private:
    Callback callback;
    bool tracked = false;
    std::weak_ptr<char> receiverLife;
};

// ---- Making listeners --------------------------------------------------------
// `Listener(this, &Recorder::Heard)` for a handler taking the whole EventParam (tools that watch
// every event; game code listens through its layer's typed On... functions). A null receiver or
// handler gives an empty listener.
template <class R, class T>
requires std::is_base_of_v<T, R> EventListener Listener(R* receiver, void (T::*handler)(const EventParam&));

// A lambda or free function heard for `receiver`, which may be null when nothing owns it.
template <class R>
EventListener Listener(R* receiver, EventListener::Callback callback);

// ---- Template definitions ------------------------------------------------------

namespace listener_detail {

template <class R>
std::optional<std::weak_ptr<char>> LifeOf(R* receiver) {
    if constexpr (std::is_base_of_v<engine::Trackable, R>) {
        if (receiver) return static_cast<const engine::Trackable*>(receiver)->LifeToken();
    }
    return std::nullopt;
}

}  // namespace listener_detail

template <class R, class T>
requires std::is_base_of_v<T, R> EventListener Listener(R* receiver, void (T::*handler)(const EventParam&)) {
    if (!receiver || !handler) return {};
    T* target = receiver;
    return EventListener([target, handler](const EventParam& eventParam) { (target->*handler)(eventParam); },
                         listener_detail::LifeOf(receiver));
}

template <class R>
EventListener Listener(R* receiver, EventListener::Callback callback) {
    if (!callback) return {};
    return EventListener(std::move(callback), listener_detail::LifeOf(receiver));
}

}  // namespace Veltrasko
