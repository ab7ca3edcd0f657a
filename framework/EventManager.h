#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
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
    // Appends the listener to the name's list (at the end of its order group); no duplicate
    // check, so one added twice is called twice. Empty listeners are refused with a warning.
    static void StartListening(std::string_view eventName, EventListener listener,
                               ListenerOrder order = ListenerOrder::Normal);
    // Removes the most recent registration equal to the listener. Never looks a bus up: without
    // a live one (the scene is being torn down) it does nothing and logs nothing.
    static void StopListening(std::string_view eventName, const EventListener& listener);

    // ---- Publishing ----------------------------------------------------------
    // Calls the name's listeners as they stood when the call began, synchronously; listeners may
    // publish, start or stop listening. One that throws is logged as an exception with the event
    // name and the rest still run. Listeners whose receiver was destroyed are skipped and dropped.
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
        EventListener listener;
        ListenerOrder order = ListenerOrder::Normal;
    };
    // Lists are replaced, never edited, so a dispatch in progress keeps its snapshot for free.
    using ListenerList = std::vector<Registration>;
    using EventDictionary = std::map<std::string, std::shared_ptr<const ListenerList>, std::less<>>;

    // The live bus without a lookup, or nullptr.
    static EventManager* Live();
    void Add(std::string_view eventName, EventListener listener, ListenerOrder order);
    void Remove(std::string_view eventName, const EventListener& listener);
    // The name's list with destroyed receivers dropped, or nullptr without an entry.
    std::shared_ptr<const ListenerList> Snapshot(std::string_view eventName);

    std::unique_ptr<EventDictionary> eventDictionary;
    PublicationObserver publicationObserver;
};

}  // namespace Veltrasko
