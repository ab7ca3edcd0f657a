#pragma once

#include <string_view>

namespace engine {

// The engine log, for game and engine code alike. Lines go to the current
// engine's log service, or to standard error when no engine runs.
class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message, std::string_view stackTrace = {});
};

}  // namespace engine
