#pragma once

#include <atomic>
#include <iosfwd>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/services/ILog.h"
#include "engine/services/LogSubscribers.h"

namespace engine {

struct ConsoleLogOptions {
    bool print = true;                 // false keeps the log quiet
    bool record = false;               // true keeps every entry in memory for Entries()
    LogLevel lowest = LogLevel::Info;  // lines of a lower level are dropped
};

// Log that prints Info to the out stream unprefixed and every other level to the
// error stream prefixed "[warning] ", "[error] " or "[exception] ", with the stack
// trace (if any) on the following lines. Safe to use from any thread; subscribers
// run on the writing thread, outside the log's lock.
class ConsoleLog : public ILog {
public:
    explicit ConsoleLog(ConsoleLogOptions options = {});
    // Prints to the given streams instead of stdout/stderr; they must outlive the log.
    ConsoleLog(std::ostream& out, std::ostream& err, ConsoleLogOptions options = {});

    void Write(LogLevel level, std::string_view message, std::string_view stackTrace = {}) override;
    LogSubscription Subscribe(LogCallback callback) override;
    void Unsubscribe(LogSubscription id) override;
    LogSubscribers& Subscribers() override { return subscribers; }
    // False below the lowest level, or when the log neither prints nor records and nobody listens.
    bool Wants(LogLevel level) const override;
    // Lines below `level` are dropped from now on: not printed, kept or delivered.
    void SetLowestLevel(LogLevel level);
    LogLevel LowestLevel() const { return lowest.load(std::memory_order_relaxed); }

    // A copy of everything recorded so far (empty unless recording).
    std::vector<LogEntry> Entries() const;
    // True if some recorded entry of this level contains the fragment.
    bool Contains(LogLevel level, std::string_view fragment) const;
    // Number of recorded entries of this level.
    std::size_t Count(LogLevel level) const;
    // Forgets the recorded entries.
    void Clear();

private:
    std::ostream& out;
    std::ostream& err;
    ConsoleLogOptions options;
    std::atomic<LogLevel> lowest;
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
    LogSubscribers subscribers;
};

}  // namespace engine
