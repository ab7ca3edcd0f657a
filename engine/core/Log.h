#pragma once

#include <string_view>

namespace engine {

enum class LogLevel;  // engine/services/ILog.h

// The engine log, for game and engine code alike. Lines go to the current
// engine's log service, or to standard error when no engine runs.
class Log {
public:
    Log() = delete;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // A caught exception's message, with the stack trace when there is one.
    static void Exception(std::string_view message, std::string_view stackTrace = {});

    // True when a line of this level would go anywhere; a line put together per object on a hot
    // path asks first, so it is only formatted when it is wanted. Standard error wants every level.
    static bool IsEnabled(LogLevel level);
};

}  // namespace engine
