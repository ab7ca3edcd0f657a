#pragma once

#include <nlohmann/json.hpp>

#include "framework/SingletonAsset.h"

namespace Veltrasko {

class ElapsedTimeManager;
class GameManager;
class HeartManager;

// What a fresh install starts with and how the hearts come back, read from
// "settings/WalletSettings.json"; the game scene hands it to the wallet's managers before they load.
class WalletSettings : public SingletonAsset<WalletSettings> {
public:
    int startingCoins = 0;
    int startingStars = 0;
    int startingHeart = 5;
    int startingLeaderboardOrderNum = 2000;
    // Hearts the refill stops at, and minutes until one comes back.
    int totalHeartCount = 5;
    int heartRefillMinutes = 10;
    // Minutes between free spins of the prize wheel.
    int freeSpinMinutes = 10;

    // {"startingCoins": 0, "startingHeart": 5, "totalHeartCount": 5, "heartRefillMinutes": 10, ...}
    // A member of the wrong type, a negative count or a period of 0 throws: the whole file falls
    // back to the defaults.
    void LoadFrom(const nlohmann::json& json) override;

    // Writes the values into the managers' settings (each may be null).
    void ApplyTo(GameManager* game, HeartManager* hearts, ElapsedTimeManager* timers) const;
};

}  // namespace Veltrasko
