#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace Veltrasko {

// ---- The challenge results: the result popups publish them, the challenge manager hears them
// One Publish.../On... pair per event, under the bus names of GameConstants::MENU_SYSTEM_EVENTS.
// Each On... listens for `owner` (never called once the owner is destroyed; may be null) until the
// returned connection goes. Every slot of EventParam but paramInt stays empty.

// CHALLENGE_COMPLETED / CHALLENGE_FAILED: the challenge of that index was won / lost.
// paramInt = challengeIndex.
using ChallengeResultHandler = std::function<void(int32_t challengeIndex)>;
void PublishChallengeCompleted(int32_t challengeIndex);
[[nodiscard]] engine::Connection OnChallengeCompleted(const engine::Trackable* owner, ChallengeResultHandler handler);
void PublishChallengeFailed(int32_t challengeIndex);
[[nodiscard]] engine::Connection OnChallengeFailed(const engine::Trackable* owner, ChallengeResultHandler handler);

}  // namespace Veltrasko
