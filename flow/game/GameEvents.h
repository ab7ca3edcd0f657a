#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace Veltrasko {

// ---- The events of the game flow --------------------------------------------------------
// One Publish.../On... pair per event, under the bus names of GameConstants. Each On... listens
// for `owner` (never called once the owner is destroyed; may be null) until the returned
// connection goes. Every slot of EventParam that is not named beside the event stays empty.

// LEVEL_STARTED: the first sub-level of a normal level is on screen. paramInt = its one-based number.
using LevelNumberHandler = std::function<void(int32_t number)>;
void PublishLevelStarted(int32_t number);
[[nodiscard]] engine::Connection OnLevelStarted(const engine::Trackable* owner, LevelNumberHandler handler);

// CHALLENGE_STARTED: a challenge level is on screen. paramInt = its one-based number.
void PublishChallengeStarted(int32_t number);
[[nodiscard]] engine::Connection OnChallengeStarted(const engine::Trackable* owner, LevelNumberHandler handler);

// CHALLENGE_PLAY_CLICKED: the player chose to play a challenge. paramInt = its zero-based index.
using ChallengeIndexHandler = std::function<void(int32_t index)>;
void PublishChallengePlayClicked(int32_t index);
[[nodiscard]] engine::Connection OnChallengePlayClicked(const engine::Trackable* owner, ChallengeIndexHandler handler);

// ACTION_MENU_CLICKED: an entry of an action menu was chosen. paramStr = the entry ("shop"...);
// a publication without one reaches the handler as "".
using ActionMenuHandler = std::function<void(const std::string& item)>;
void PublishActionMenuClicked(const std::string& item);
[[nodiscard]] engine::Connection OnActionMenuClicked(const engine::Trackable* owner, ActionMenuHandler handler);

// LEVEL_CONTINUED: a lost sub-level plays on after a keep-playing continue, with its queue as
// it stood; what covered the finished level goes. A name of the flow's own, beside the catalogue.
// Every slot empty.
constexpr std::string_view kLevelContinued = "LEVEL_CONTINUED";
using LevelContinuedHandler = std::function<void()>;
void PublishLevelContinued();
[[nodiscard]] engine::Connection OnLevelContinued(const engine::Trackable* owner, LevelContinuedHandler handler);

}  // namespace Veltrasko
