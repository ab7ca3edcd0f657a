#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "flow/levels/LevelModel.h"
#include "framework/SingletonAsset.h"

namespace Veltrasko {

// What the level progression adds to the level catalogue, read from
// "settings/LevelProgressionSettings.json": each level's type and coin reward by level name.
class LevelProgressionSettings : public SingletonAsset<LevelProgressionSettings> {
public:
    struct LevelEntry {
        LevelModel::LevelType levelType = LevelModel::LevelType::Normal;
        int32_t rewardCoinCount = 0;
    };

    // Markers in the level progress display.
    int32_t levelProgressItemCount = 30;
    // The reward of a level without an entry.
    int32_t defaultRewardCoinCount = 10;
    // By level name ("level01"). A level without an entry is Normal, or Tutorial when its first
    // sub-level is played in a tutorial layout.
    std::map<std::string, LevelEntry> levels;

    // {"levelProgressItemCount": 30, "defaultRewardCoinCount": 10,
    //  "levels": {"level01": {"levelType": "Tutorial", "rewardCoinCount": 10}, ...}}
    // An unknown type name or a negative count throws: the whole file falls back to defaults.
    void LoadFrom(const nlohmann::json& json) override;
};

}  // namespace Veltrasko
