#pragma once

#include <vector>

#include "framework/SingletonComponent.h"
#include "puzzle/content/StickmanModel.h"

namespace Veltrasko {

// The colour catalogue: which template makes a stickman of each colour.
class StickmanManager : public SingletonComponent<StickmanManager> {
public:
    std::vector<StickmanModelPtr> stickmanModels;  // authored in the scene

    const std::vector<StickmanModelPtr>& GetStickmanModels() const { return stickmanModels; }
    // The last model of that colour (a later entry overrides an earlier one), or null.
    StickmanModelPtr FoundStickmanModel(StickmanColor stickmanColor) const;
};

}  // namespace Veltrasko
