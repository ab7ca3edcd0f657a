#include "flow/levels/LevelModel.h"

namespace Veltrasko {

nlohmann::ordered_json LevelModel::SaveRecord() const {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["levelOrderIndex"] = levelOrderIndex;
    record["rewardCoinCount"] = 0;
    record["levelType"] = static_cast<int32_t>(levelType);
    record["levelInfo"] = nullptr;
    record["levelsPrefabs"] = nullptr;
    return record;
}

std::string_view LevelTypeName(LevelModel::LevelType type) {
    switch (type) {
        case LevelModel::LevelType::Normal: return "Normal";
        case LevelModel::LevelType::Boss: return "Boss";
        case LevelModel::LevelType::Tutorial: return "Tutorial";
    }
    return "Normal";
}

}  // namespace Veltrasko
