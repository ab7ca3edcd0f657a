#pragma once

#include "flow/wallet/IWallClock.h"

namespace Veltrasko {

// The machine's calendar clock, in whole seconds.
class SystemWallClock final : public IWallClock {
public:
    std::chrono::sys_seconds NowUtc() const override;
};

}  // namespace Veltrasko
