#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/content/LevelInfo.h"

namespace Veltrasko {

// One authored level as the level progression plays it.
struct LevelModel {
    enum class LevelType : int32_t { Normal = 0, Boss = 1, Tutorial = 2 };
    // levelOrderIndex of a level left out of the rest of the current pass, and of a tutorial
    // level once the first pass is over.
    static constexpr int32_t kRetired = -1;
    static constexpr int32_t kTutorialDone = -99;

    // Position in the current pass; kRetired or kTutorialDone when not played in it.
    int32_t levelOrderIndex = 0;
    // Coins paid for completing the level.
    int32_t rewardCoinCount = 0;
    LevelType levelType = LevelType::Normal;
    LevelInfoPtr levelInfo;
    // The layout each sub-level is played in, in play order; element 0 is the first sub-level.
    std::vector<std::string> levelTemplates;

    // The record the save file keeps: members "levelOrderIndex", "rewardCoinCount", "levelType",
    // "levelInfo", "levelsPrefabs" in that order, only the order and the type filled in.
    nlohmann::ordered_json SaveRecord() const;
};

std::string_view LevelTypeName(LevelModel::LevelType type);

}  // namespace Veltrasko
