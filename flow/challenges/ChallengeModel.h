#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "puzzle/content/LevelInfo.h"

namespace Veltrasko {

// Where a challenge stands for the player. The numbers are what the save file holds.
enum class ChallengeState : int32_t {
    ReachLevel = 0,  // the player has not reached its level yet
    OnSale = 1,      // reachable, to be bought with coins
    New = 2,         // bought, never played to an end
    Completed = 3,
    Failed = 4,
};
constexpr int32_t kLastChallengeState = static_cast<int32_t>(ChallengeState::Failed);
// "ReachLevel", "OnSale", ...
std::string_view ChallengeStateName(ChallengeState state);

// One authored challenge and the state the player has brought it to.
struct ChallengeModel {
    ChallengeState state = ChallengeState::ReachLevel;
    // The layout its level screen is built from.
    std::string levelScreen;
    // The one-based level number from which it can be bought.
    int32_t levelReach = 1;
    int32_t priceCount = 0;   // coins to buy it
    int32_t rewardCount = 0;  // coins paid when it is completed
    // Its one-sub-level definition; the content file's name is in levelInfo->name.
    LevelInfoPtr levelInfo;

    // Reachable at this one-based level number.
    bool ReachableAt(int32_t levelNumber) const { return levelNumber >= levelReach; }
    // Bought: the card shows the play button.
    bool IsEnabled() const;

    // What the save file keeps of a challenge: its state alone, the authored fields empty, as
    // {"state": n, "levelScreen": null, "levelReach": 0, "priceCount": 0, "rewardCount": 0}.
    static nlohmann::ordered_json SaveRecord(ChallengeState state);
};

}  // namespace Veltrasko
