#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Identifies one listener of an Event; 0 is never handed out.
using ListenerId = std::uint64_t;

// A list of callbacks invoked together, such as a button's onClick.
// Invoke delivers to the listeners present when it began, skipping any removed
// before their turn, so listeners may add or remove listeners (themselves
// included) while it runs. A throwing listener is logged and the rest still run.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // ---- Listeners ---------------------------------------------------------
    // Adds a listener and returns its id; an empty callback is refused (0).
    ListenerId AddListener(Listener listener);
    // Removes one listener; false when the id is unknown or already removed.
    bool RemoveListener(ListenerId id);
    void RemoveAllListeners();
    int ListenerCount() const { return static_cast<int>(entries.size()); }

    // ---- Delivery ----------------------------------------------------------
    void Invoke(Args... args);

private:
    struct Entry {
        ListenerId id = 0;
        Listener callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    ListenerId nextId = 1;
};

template <class... Args>
ListenerId Event<Args...>::AddListener(Listener listener) {
    if (!listener) {
        Log::Warning("[Event] An empty listener was not added.");
        return 0;
    }
    auto entry = std::make_shared<Entry>();
    entry->id = nextId++;
    entry->callback = std::move(listener);
    entries.push_back(std::move(entry));
    return entries.back()->id;
}

template <class... Args>
bool Event<Args...>::RemoveListener(ListenerId id) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->id != id) continue;
        (*it)->removed = true;
        entries.erase(it);
        return true;
    }
    return false;
}

template <class... Args>
void Event<Args...>::RemoveAllListeners() {
    for (auto& entry : entries) entry->removed = true;
    entries.clear();
}

template <class... Args>
void Event<Args...>::Invoke(Args... args) {
    // The snapshot also keeps each callback alive while it removes itself.
    const std::vector<std::shared_ptr<Entry>> snapshot = entries;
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
