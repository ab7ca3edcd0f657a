#pragma once

#include "flow/wallet/IWallClock.h"

namespace Veltrasko {

// A calendar clock that only moves when told (tests, tools).
class ManualWallClock final : public IWallClock {
public:
    explicit ManualWallClock(std::chrono::sys_seconds now = {}) : now(now) {}
    std::chrono::sys_seconds NowUtc() const override { return now; }
    void Set(std::chrono::sys_seconds value) { now = value; }
    void Advance(std::chrono::seconds by) { now += by; }

private:
    std::chrono::sys_seconds now;
};

}  // namespace Veltrasko
