#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace Veltrasko {

// ---- The events the wallet publishes ------------------------------------------------------
// One Publish.../On... pair per event. Each On... listens for `owner` (never called once the
// owner is destroyed; may be null) until the returned connection goes. Every slot of EventParam
// that is not named beside the event stays empty.

// SET_TEXT_COIN: the coin value shown in the top bar changed. paramInt = shown.
constexpr std::string_view kSetTextCoin = "SET_TEXT_COIN";
using SetTextCoinHandler = std::function<void(int shown)>;
void PublishSetTextCoin(int shown);
[[nodiscard]] engine::Connection OnSetTextCoin(const engine::Trackable* owner, SetTextCoinHandler handler);

// ELAPSED_TIME_COMPLETED: the countdown timer of that name ran out. paramStr = name.
using ElapsedTimeCompletedHandler = std::function<void(const std::string& name)>;
void PublishElapsedTimeCompleted(const std::string& name);
[[nodiscard]] engine::Connection OnElapsedTimeCompleted(const engine::Trackable* owner,
                                                        ElapsedTimeCompletedHandler handler);

}  // namespace Veltrasko
