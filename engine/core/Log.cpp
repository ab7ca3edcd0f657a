#include "engine/core/Log.h"

#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/services/ILog.h"

namespace engine {

namespace {
void Write(LogLevel level, std::string_view message, std::string_view stackTrace) {
    if (World::HasCurrent()) {
        World::Current().Log().Write(level, message, stackTrace);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}
}  // namespace

bool Log::IsEnabled(LogLevel level) { return World::HasCurrent() ? World::Current().Log().Wants(level) : true; }

void Log::Info(std::string_view message) { Write(LogLevel::Info, message, {}); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message, {}); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message, {}); }
void Log::Exception(std::string_view message, std::string_view stackTrace) {
    Write(LogLevel::Exception, message, stackTrace);
}

}  // namespace engine
