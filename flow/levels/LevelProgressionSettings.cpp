#include "flow/levels/LevelProgressionSettings.h"

#include <stdexcept>

namespace Veltrasko {

namespace {

int32_t Count(const nlohmann::json& value, const std::string& what) {
    const int64_t count = value.get<int64_t>();
    if (count < 0 || count > 1000000) throw std::runtime_error(what + " out of range: " + value.dump());
    return static_cast<int32_t>(count);
}

LevelModel::LevelType ParseType(const nlohmann::json& value) {
    const std::string name = value.get<std::string>();
    for (LevelModel::LevelType type :
         {LevelModel::LevelType::Normal, LevelModel::LevelType::Boss, LevelModel::LevelType::Tutorial}) {
        if (LevelTypeName(type) == name) return type;
    }
    throw std::runtime_error("unknown level type \"" + name + "\"");
}

}  // namespace

void LevelProgressionSettings::LoadFrom(const nlohmann::json& json) {
    if (json.contains("levelProgressItemCount"))
        levelProgressItemCount = Count(json.at("levelProgressItemCount"), "levelProgressItemCount");
    if (json.contains("defaultRewardCoinCount"))
        defaultRewardCoinCount = Count(json.at("defaultRewardCoinCount"), "defaultRewardCoinCount");
    if (!json.contains("levels")) return;
    for (const auto& [name, value] : json.at("levels").items()) {
        LevelEntry entry;
        entry.rewardCoinCount = defaultRewardCoinCount;
        if (value.contains("levelType")) entry.levelType = ParseType(value.at("levelType"));
        if (value.contains("rewardCoinCount"))
            entry.rewardCoinCount = Count(value.at("rewardCoinCount"), name + " rewardCoinCount");
        levels[name] = entry;
    }
}

}  // namespace Veltrasko
