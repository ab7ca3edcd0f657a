#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "framework/EventListener.h"
#include "framework/EventParam.h"

namespace Veltrasko {

// Where a registration goes in its event's list: every First registration is called before
// every Normal one, each group in registration order.
enum class ListenerOrder { First, Normal };

// The scene's event bus: event name (exact, case-sensitive) -> listeners in call order.
// Everything is class-wide and main-thread only; callers never hold the bus. The bus and its
// listeners die with the scene that holds it.
class EventManager final : public engine::Component {
public:
    // ---- The bus -------------------------------------------------------------
    // The live bus; when there is none the first active, enabled EventManager is looked up, stored
    // and initialised. None at all: an error is logged and nullptr returned.
    static EventManager* Instance();
    // Creates the listener map when it does not exist yet; never clears one.
    void Init();

    // ---- Listening -----------------------------------------------------------
    // Appends the listener to the name's list (at the end of its order group) and hands back its
    // connection: the listener stays until the connection goes. Nothing is merged, so one added
    // twice is called twice. Empty listeners are refused with a warning, and without a bus an
    // error is logged; both give an empty connection. A connection whose bus is gone (the scene
    // was torn down) disconnects nothing and logs nothing.
    [[nodiscard]] static engine::Connection Listen(std::string_view eventName, EventListener listener,
                                                   ListenerOrder order = ListenerOrder::Normal);

    // ---- Publishing ----------------------------------------------------------
    // Calls the name's listeners as they stood when the call began, synchronously; listeners may
    // publish, listen or disconnect (one disconnected meanwhile is still called this time). One
    // that throws is logged as an exception with the event name and the rest still run. Listeners
    // whose receiver was destroyed are skipped, also in a publication already under way, and dropped.
    static void TriggerEvent(std::string_view eventName, const EventParam& eventParam = EventParam());

    // ---- Watching ------------------------------------------------------------
    // Hears every publication on this bus, before its listeners and also when it has none; for
    // tools that record what a level says. One observer at a time; an empty one stops it.
    using PublicationObserver = std::function<void(std::string_view eventName, const EventParam& eventParam)>;
    void SetPublicationObserver(PublicationObserver observer) { publicationObserver = std::move(observer); }

    // ---- Inspection ----------------------------------------------------------
    // True once the name was listened to on this bus; the entry stays when its list empties.
    bool HasEntry(std::string_view eventName) const;
    // Registrations of the name, including those of destroyed receivers not yet dropped.
    std::size_t ListenerCount(std::string_view eventName) const;

private:
    struct Registration {
        std::uint64_t id = 0;
        EventListener listener;
        ListenerOrder order = ListenerOrder::Normal;
    };
    // Lists are replaced, never edited, so a dispatch in progress keeps its snapshot for free.
    using ListenerList = std::vector<Registration>;
    using EventDictionary = std::map<std::string, std::shared_ptr<const ListenerList>, std::less<>>;

    // The live bus without a lookup, or nullptr.
    static EventManager* Live();
    // The new registration's id.
    std::uint64_t Add(std::string_view eventName, EventListener listener, ListenerOrder order);
    void Remove(std::string_view eventName, std::uint64_t id);
    // The name's list with destroyed receivers dropped, or nullptr without an entry.
    std::shared_ptr<const ListenerList> Snapshot(std::string_view eventName);

    std::unique_ptr<EventDictionary> eventDictionary;
    PublicationObserver publicationObserver;
    std::uint64_t nextId = 1;
};

}  // namespace Veltrasko
