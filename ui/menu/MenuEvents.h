#pragma once

#include <functional>
#include <string>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace Veltrasko {

// ---- The events of the home menu ------------------------------------------------------------
// One Publish.../On... pair per event, under the bus names of GameConstants::MENU_SYSTEM_EVENTS.
// Each On... listens for `owner` (never called once the owner is destroyed; may be null) until the
// returned connection goes. Every slot of EventParam not named beside the event stays empty.

// BOTTOMBAR_NOTIFICATION_COUNT: the badge of the screen named `screen` shows `count`.
// paramStr = screen, paramInt = count.
using BottombarNotificationCountHandler = std::function<void(const std::string& screen, int count)>;
void PublishBottombarNotificationCount(const std::string& screen, int count);
[[nodiscard]] engine::Connection OnBottombarNotificationCount(const engine::Trackable* owner,
                                                              BottombarNotificationCountHandler handler);

// LEADERBOARD_ANIMATION: the leaderboard screen was just selected.
void PublishLeaderboardAnimation();
[[nodiscard]] engine::Connection OnLeaderboardAnimation(const engine::Trackable* owner, std::function<void()> handler);

// CHALLENGE_UNLOCK_CLICKED: a challenge was unlocked and the menu should show the challenges.
void PublishChallengeUnlockClicked();
[[nodiscard]] engine::Connection OnChallengeUnlockClicked(const engine::Trackable* owner,
                                                          std::function<void()> handler);

}  // namespace Veltrasko
