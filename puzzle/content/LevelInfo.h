#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "puzzle/content/StickmanColor.h"

namespace Veltrasko {

// One sub-level's queue, head first, and its targets (one element per
// stickman of that colour that has to leave the head).
struct StickmanData : BaseModel {
    std::vector<StickmanColor> targetColors;
    std::vector<StickmanColor> stickmanColors;
};

// One sub-level of a level definition.
struct LevelInfoData : BaseModel {
    StickmanData stickmanData;
};

// A level definition: the move budget every sub-level starts with, and the
// sub-levels in play order.
struct LevelInfo : BaseModel {
    std::string name;  // the content file it came from, for messages
    int32_t moveCount = 0;
    std::vector<LevelInfoData> levelInfoData;
};

using LevelInfoPtr = std::shared_ptr<LevelInfo>;

}  // namespace Veltrasko
