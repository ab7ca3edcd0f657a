#pragma once

#include <functional>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace Veltrasko {

// REWARDED_AD_AWARDED (GameConstants::GameEvents): a rewarded advertisement paid out. No slot is
// read. Heard for `owner` (never called once it is destroyed; may be null) until the connection goes.
[[nodiscard]] engine::Connection OnRewardedAdAwarded(const engine::Trackable* owner, std::function<void()> handler);
void PublishRewardedAdAwarded();

}  // namespace Veltrasko
