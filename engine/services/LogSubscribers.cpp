#include "engine/services/LogSubscribers.h"

#include <algorithm>
#include <exception>
#include <iostream>

namespace engine {

namespace {

// One counter for every log, so ids stay unique when subscriptions move between logs.
std::atomic<LogSubscription> nextId{1};

}  // namespace

LogSubscription LogSubscribers::Add(LogCallback callback) {
    if (!callback) return 0;
    auto subscriber = std::make_shared<Subscriber>();
    subscriber->callback = std::move(callback);
    subscriber->id = nextId.fetch_add(1);
    std::lock_guard lock(mutex);
    subscribers.push_back(subscriber);
    live.store(subscribers.size(), std::memory_order_relaxed);
    return subscriber->id;
}

void LogSubscribers::Remove(LogSubscription id) {
    std::lock_guard lock(mutex);
    auto found = std::find_if(subscribers.begin(), subscribers.end(),
                              [id](const auto& subscriber) { return subscriber->id == id; });
    if (found == subscribers.end()) return;
    // A snapshot being delivered may still hold this subscriber; the flag makes it skip it.
    (*found)->active = false;
    subscribers.erase(found);
    live.store(subscribers.size(), std::memory_order_relaxed);
}

void LogSubscribers::Deliver(LogLevel level, const std::string& message, const std::string& stackTrace) const {
    std::vector<std::shared_ptr<Subscriber>> snapshot;
    {
        std::lock_guard lock(mutex);
        if (subscribers.empty()) return;
        snapshot = subscribers;
    }
    for (const auto& subscriber : snapshot) {
        if (!subscriber->active) continue;
        try {
            subscriber->callback(level, message, stackTrace);
        } catch (const std::exception& error) {
            // Logging the failure through the log would recurse into the same subscriber.
            std::cerr << "[error] log subscriber threw: " << error.what() << '\n';
        } catch (...) {
            std::cerr << "[error] log subscriber threw an unknown exception\n";
        }
    }
}

void LogSubscribers::MoveTo(LogSubscribers& successor) {
    if (&successor == this) return;
    std::scoped_lock lock(mutex, successor.mutex);
    successor.subscribers.insert(successor.subscribers.end(), subscribers.begin(), subscribers.end());
    subscribers.clear();
    live.store(0, std::memory_order_relaxed);
    successor.live.store(successor.subscribers.size(), std::memory_order_relaxed);
}

std::size_t LogSubscribers::Count() const {
    std::lock_guard lock(mutex);
    return subscribers.size();
}

}  // namespace engine
