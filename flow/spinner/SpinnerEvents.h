#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace Veltrasko {

// ---- The events the prize wheel publishes -------------------------------------------------
// One Publish.../On... pair per event; each On... listens for `owner` (never called once the owner
// is destroyed; may be null) until the returned connection goes. Only paramInt is filled.

// MONEY_PURCHASES: a coin prize was accepted. paramInt = the coins won.
constexpr std::string_view kMoneyPurchases = "MONEY_PURCHASES";
// DIAMOND_PURCHASES: a diamond prize was accepted. paramInt = the diamonds won.
constexpr std::string_view kDiamondPurchases = "DIAMOND_PURCHASES";

using PurchaseHandler = std::function<void(int amount)>;
void PublishMoneyPurchases(int amount);
[[nodiscard]] engine::Connection OnMoneyPurchases(const engine::Trackable* owner, PurchaseHandler handler);
void PublishDiamondPurchases(int amount);
[[nodiscard]] engine::Connection OnDiamondPurchases(const engine::Trackable* owner, PurchaseHandler handler);

}  // namespace Veltrasko
