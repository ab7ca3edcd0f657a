#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Log.h"

namespace engine {

// A list of callbacks invoked together, such as a button's onClick.
// Invoke delivers to the listeners present when it began, skipping any removed
// before their turn, so listeners may add or remove listeners (themselves
// included) while it runs. A throwing listener is logged and the rest still run.
//
// A listener added with AddListener stays while its Connection lives: a component keeps the
// connection as a member and stops hearing when it goes. AddPermanentListener is for wiring that
// belongs to the event's own object (a scene builder's button action): it stays as long as the
// event does, or until RemoveAllListeners.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // The listeners belong to one event: an event is never copied, and a moved event keeps them.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // ---- Listeners ---------------------------------------------------------
    // Adds a listener until the returned connection goes; an empty callback is refused with a
    // warning (an empty connection).
    [[nodiscard]] Connection AddListener(Listener listener);
    // Adds a listener for the event's whole life; an empty callback is refused with a warning.
    void AddPermanentListener(Listener listener);
    void RemoveAllListeners();
    int ListenerCount() const { return list ? static_cast<int>(list->entries.size()) : 0; }

    // ---- Delivery ----------------------------------------------------------
    void Invoke(Args... args);

private:
    struct Entry {
        Listener callback;
        bool removed = false;
    };
    // Shared with the connections only weakly, so a connection outliving its event does nothing.
    struct List {
        std::vector<std::shared_ptr<Entry>> entries;
        void Remove(const Entry* entry) {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->get() != entry) continue;
                (*it)->removed = true;
                entries.erase(it);
                return;
            }
        }
    };

    // The new entry, or nullptr for an empty callback.
    std::shared_ptr<Entry> Add(Listener listener);

    std::shared_ptr<List> list;
};

template <class... Args>
std::shared_ptr<typename Event<Args...>::Entry> Event<Args...>::Add(Listener listener) {
    if (!listener) {
        Log::Warning("[Event] An empty listener was not added.");
        return nullptr;
    }
    if (!list) list = std::make_shared<List>();
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(listener);
    list->entries.push_back(entry);
    return entry;
}

template <class... Args>
Connection Event<Args...>::AddListener(Listener listener) {
    std::shared_ptr<Entry> entry = Add(std::move(listener));
    if (!entry) return Connection();
    return Connection([weakList = std::weak_ptr<List>(list), weakEntry = std::weak_ptr<Entry>(entry)] {
        const std::shared_ptr<List> owner = weakList.lock();
        const std::shared_ptr<Entry> added = weakEntry.lock();
        if (owner && added) owner->Remove(added.get());
    });
}

template <class... Args>
void Event<Args...>::AddPermanentListener(Listener listener) {
    Add(std::move(listener));
}

template <class... Args>
void Event<Args...>::RemoveAllListeners() {
    if (!list) return;
    for (auto& entry : list->entries) entry->removed = true;
    list->entries.clear();
}

template <class... Args>
void Event<Args...>::Invoke(Args... args) {
    if (!list) return;
    // The snapshot also keeps each callback alive while it removes itself.
    const std::vector<std::shared_ptr<Entry>> snapshot = list->entries;
    for (const auto& entry : snapshot) {
        if (entry->removed) continue;
        try {
            entry->callback(args...);
        } catch (const std::exception& error) {
            Log::Exception(std::string("[Event] A listener threw: ") + error.what());
        } catch (...) {
            Log::Exception("[Event] A listener threw an unknown exception.");
        }
    }
}

}  // namespace engine
