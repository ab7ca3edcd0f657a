#include "engine/services/ConsoleLog.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace engine {

ConsoleLog::ConsoleLog(ConsoleLogOptions options) : ConsoleLog(std::cout, std::cerr, options) {}

ConsoleLog::ConsoleLog(std::ostream& out, std::ostream& err, ConsoleLogOptions options)
    : out(out), err(err), options(options), lowest(options.lowest) {}

bool ConsoleLog::Wants(LogLevel level) const {
    if (level < lowest.load(std::memory_order_relaxed)) return false;
    return options.print || options.record || subscribers.Any();
}

void ConsoleLog::SetLowestLevel(LogLevel level) { lowest.store(level, std::memory_order_relaxed); }

void ConsoleLog::Write(LogLevel level, std::string_view message, std::string_view stackTrace) {
    if (level < lowest.load(std::memory_order_relaxed)) return;
    std::string messageText(message);
    std::string traceText(stackTrace);
    {
        std::lock_guard lock(mutex);
        if (options.print) {
            std::string line;
            if (level != LogLevel::Info) {
                line += '[';
                line += LogLevelName(level);
                line += "] ";
            }
            line += messageText;
            line += '\n';
            if (!traceText.empty()) {
                line += traceText;
                if (traceText.back() != '\n') line += '\n';
            }
            std::ostream& stream = level == LogLevel::Info ? out : err;
            stream << line;
            stream.flush();
        }
        if (options.record) entries.push_back(LogEntry{level, messageText, traceText});
    }
    subscribers.Deliver(level, messageText, traceText);
}

LogSubscription ConsoleLog::Subscribe(LogCallback callback) { return subscribers.Add(std::move(callback)); }

void ConsoleLog::Unsubscribe(LogSubscription id) { subscribers.Remove(id); }

std::vector<LogEntry> ConsoleLog::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

// An empty fragment is found in every message, so it matches any entry of the level.
bool ConsoleLog::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex);
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.message.find(fragment) != std::string::npos;
    });
}

std::size_t ConsoleLog::Count(LogLevel level) const {
    std::lock_guard lock(mutex);
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [level](const LogEntry& entry) { return entry.level == level; }));
}

void ConsoleLog::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

}  // namespace engine
