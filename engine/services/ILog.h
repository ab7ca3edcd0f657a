#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class LogSubscribers;

enum class LogLevel { Info, Warning, Error, Exception };

// Lower-case name of a level, as used in the console prefix ("warning").
std::string_view LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string stackTrace;
};

// Identifies one subscription; 0 is never handed out, so it can mean "none". Ids are unique
// across every log of the process, so a subscription moved to another log keeps its id.
using LogSubscription = std::uint64_t;

using LogCallback = std::function<void(LogLevel level, const std::string& message, const std::string& stackTrace)>;

class ILog {
public:
    virtual ~ILog() = default;

    // Records one message and then hands it to every current subscriber.
    virtual void Write(LogLevel level, std::string_view message, std::string_view stackTrace = {}) = 0;
    // Adds a subscriber; an empty callback is refused and yields 0.
    virtual LogSubscription Subscribe(LogCallback callback) = 0;
    // Removes a subscriber; unknown or repeated ids are ignored.
    virtual void Unsubscribe(LogSubscription id) = 0;
    // The subscribers, for handing them over when one log replaces another.
    virtual LogSubscribers& Subscribers() = 0;
    // True when a line of this level would go anywhere (printed, kept or handed to a subscriber),
    // so that a line costly to put together can be skipped when it would not. Cheap to ask.
    virtual bool Wants(LogLevel level) const {
        (void)level;
        return true;
    }

    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
};

}  // namespace engine
