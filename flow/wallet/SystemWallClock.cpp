#include "flow/wallet/SystemWallClock.h"

namespace Veltrasko {

std::chrono::sys_seconds SystemWallClock::NowUtc() const {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

}  // namespace Veltrasko
