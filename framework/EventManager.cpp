#include "framework/EventManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace Veltrasko {

namespace {

engine::Handle<EventManager> instance;

// A bus whose own destruction, or that of its scene object, has been requested is refused, so a
// lookup during teardown does not adopt one about to vanish.
bool IsUsable(const EventManager& bus) {
    return bus.IsActiveAndEnabled() && !bus.IsDestroyRequested() && !bus.GetSceneObject().IsDestroyRequested();
}

}  // namespace

EventManager* EventManager::Live() { return instance.Get(); }

EventManager* EventManager::Instance() {
    if (EventManager* live = Live()) return live;
    EventManager* found = nullptr;
    if (engine::Engine::HasCurrent()) {
        for (EventManager* candidate : engine::Engine::Current().FindAll<EventManager>()) {
            if (IsUsable(*candidate)) {
                found = candidate;
                break;
            }
        }
    }
    // Stored even when nothing was found; the handle is then empty and the next call searches
    // again.
    instance = found;
    if (!found) {
        engine::Log::Error(
            "[EventManager] There needs to be one active EventManager component on a SceneObject in your scene.");
        return nullptr;
    }
    found->Init();
    return found;
}

void EventManager::Init() {
    if (!eventDictionary) eventDictionary = std::make_unique<EventDictionary>();
}

engine::Connection EventManager::Listen(std::string_view eventName, EventListener listener, ListenerOrder order) {
    if (listener.IsEmpty()) {
        engine::Log::Warning("[EventManager] Ignoring an empty listener for " + std::string(eventName) + ".");
        return {};
    }
    EventManager* bus = Instance();
    if (!bus) return {};
    const std::uint64_t id = bus->Add(eventName, std::move(listener), order);
    return engine::Connection([owner = engine::Handle<EventManager>(bus), name = std::string(eventName), id] {
        if (EventManager* live = owner.Get()) live->Remove(name, id);
    });
}

void EventManager::TriggerEvent(std::string_view eventName, const EventParam& eventParam) {
    EventManager* bus = Instance();
    if (!bus) return;
    if (bus->publicationObserver) bus->publicationObserver(eventName, eventParam);
    const std::shared_ptr<const ListenerList> snapshot = bus->Snapshot(eventName);
    if (!snapshot) return;
    // The bus is not touched again below: a listener may change its lists freely.
    for (const Registration& registration : *snapshot) {
        if (registration.listener.IsReceiverGone()) continue;
        try {
            registration.listener.Invoke(eventParam);
        } catch (const std::exception& error) {
            engine::Log::Exception("[EventManager] A listener of " + std::string(eventName) +
                                   " threw: " + error.what());
        } catch (...) {
            engine::Log::Exception("[EventManager] A listener of " + std::string(eventName) +
                                   " threw an unknown exception.");
        }
    }
}

bool EventManager::HasEntry(std::string_view eventName) const {
    return eventDictionary && eventDictionary->find(eventName) != eventDictionary->end();
}

std::size_t EventManager::ListenerCount(std::string_view eventName) const {
    if (!eventDictionary) return 0;
    auto entry = eventDictionary->find(eventName);
    return entry == eventDictionary->end() ? 0 : entry->second->size();
}

std::uint64_t EventManager::Add(std::string_view eventName, EventListener listener, ListenerOrder order) {
    Init();
    auto entry = eventDictionary->find(eventName);
    if (entry == eventDictionary->end()) {
        entry = eventDictionary->emplace(std::string(eventName), std::make_shared<const ListenerList>()).first;
    }
    auto next = std::make_shared<ListenerList>(*entry->second);
    // A First registration goes after the last First one, ahead of every Normal one.
    auto position = order == ListenerOrder::First
                        ? std::find_if(next->begin(), next->end(),
                                       [](const Registration& r) { return r.order != ListenerOrder::First; })
                        : next->end();
    const std::uint64_t id = nextId++;
    next->insert(position, Registration{id, std::move(listener), order});
    entry->second = std::move(next);
    return id;
}

void EventManager::Remove(std::string_view eventName, std::uint64_t id) {
    if (!eventDictionary) return;
    auto entry = eventDictionary->find(eventName);
    if (entry == eventDictionary->end()) return;
    const ListenerList& current = *entry->second;
    auto found = std::find_if(current.begin(), current.end(), [&](const Registration& r) { return r.id == id; });
    if (found == current.end()) return;
    auto next = std::make_shared<ListenerList>(current);
    next->erase(next->begin() + std::distance(current.begin(), found));
    entry->second = std::move(next);
}

std::shared_ptr<const EventManager::ListenerList> EventManager::Snapshot(std::string_view eventName) {
    if (!eventDictionary) return nullptr;
    auto entry = eventDictionary->find(eventName);
    if (entry == eventDictionary->end()) return nullptr;
    const ListenerList& current = *entry->second;
    const bool anyGone =
        std::any_of(current.begin(), current.end(), [](const Registration& r) { return r.listener.IsReceiverGone(); });
    if (anyGone) {
        auto next = std::make_shared<ListenerList>();
        for (const Registration& r : current) {
            if (!r.listener.IsReceiverGone()) next->push_back(r);
        }
        entry->second = std::move(next);
    }
    return entry->second;
}

}  // namespace Veltrasko
