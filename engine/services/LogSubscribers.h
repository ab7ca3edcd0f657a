#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/services/ILog.h"

namespace engine {

// Thread-safe subscriber list shared by the log implementations.
// Delivery goes to a snapshot taken under the lock and runs outside it, so a
// callback may subscribe, unsubscribe (itself or others) or write again.
class LogSubscribers {
public:
    // Adds a callback; returns 0 for an empty one.
    LogSubscription Add(LogCallback callback);
    // Removes a callback; it is not called by any delivery that starts afterwards,
    // nor later in a delivery in progress on the calling thread.
    void Remove(LogSubscription id);
    // Calls every subscriber present when the delivery starts and still subscribed when its turn
    // comes; an exception from a callback is reported on stderr and does not stop the others.
    void Deliver(LogLevel level, const std::string& message, const std::string& stackTrace) const;
    // Number of live subscriptions.
    std::size_t Count() const;
    // True while there is a subscription; no lock, for asking on every line.
    bool Any() const { return live.load(std::memory_order_relaxed) > 0; }
    // Moves every subscription to `successor`, ids and order kept, after its own ones.
    void MoveTo(LogSubscribers& successor);

private:
    struct Subscriber {
        LogSubscription id = 0;
        LogCallback callback;
        std::atomic<bool> active{true};
    };

    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Subscriber>> subscribers;
    std::atomic<std::size_t> live{0};  // subscribers.size(), readable without the lock
};

}  // namespace engine
