#pragma once

#include <memory>
#include <string>

#include "framework/BaseModel.h"
#include "puzzle/content/StickmanColor.h"

namespace Veltrasko {

// The authored asset of one target colour: the icon of its HUD counter.
struct TargetObjSO {
    StickmanColor targetColor = StickmanColor::Red;
    std::string Icon;  // sprite name
};

struct TargetObjModel : BaseModel {
    std::shared_ptr<TargetObjSO> info;
};

using TargetObjModelPtr = std::shared_ptr<TargetObjModel>;

}  // namespace Veltrasko
