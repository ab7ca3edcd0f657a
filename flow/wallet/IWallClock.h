#pragma once

#include <chrono>

namespace Veltrasko {

// The calendar time of day, in UTC, for what counts down while the game is closed. The game asks
// SystemWallClock; tests hand in a ManualWallClock so that dates are fixed.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual std::chrono::sys_seconds NowUtc() const = 0;
};

}  // namespace Veltrasko
