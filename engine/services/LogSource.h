#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/services/ILog.h"

namespace engine {

// Where a service finds its log at the moment it writes. The owner of a log may replace it
// (Engine::SetLog destroys the old one), so a service keeps this rather than a pointer to one log.
class LogSource {
public:
    // Writes nowhere.
    LogSource() = default;
    LogSource(std::nullptr_t) {}
    // A log that outlives the service, as in tests and tools.
    LogSource(ILog* fixed) : fixed(fixed) {}
    // Asked at every write for the log of the moment; it may answer null.
    explicit LogSource(std::function<ILog*()> current) : current(std::move(current)) {}

    ILog* Get() const { return current ? current() : fixed; }
    void Write(LogLevel level, std::string_view message) const {
        if (ILog* log = Get()) log->Write(level, message);
    }

private:
    ILog* fixed = nullptr;
    std::function<ILog*()> current;
};

}  // namespace engine
