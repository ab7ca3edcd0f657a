#pragma once

#include <memory>

#include "engine/core/Template.h"
#include "framework/BaseModel.h"
#include "puzzle/content/StickmanColor.h"

namespace Veltrasko {

// The authored asset of one colour: the template copied for every stickman of
// that colour. The template's root carries a Stickman component.
struct StickmanSO {
    StickmanColor stickmanColor = StickmanColor::Red;
    engine::Template stickmanTemplate;
};

struct StickmanModel : BaseModel {
    std::shared_ptr<StickmanSO> info;
};

using StickmanModelPtr = std::shared_ptr<StickmanModel>;

}  // namespace Veltrasko
