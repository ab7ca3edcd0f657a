#pragma once

#include <vector>

#include "framework/SingletonComponent.h"
#include "puzzle/content/TargetObjModel.h"

namespace Veltrasko {

// The target catalogue: the icon of each target colour's counter.
class TargetObjectManager : public SingletonComponent<TargetObjectManager> {
public:
    std::vector<TargetObjModelPtr> targetObjModels;  // authored in the scene

    const std::vector<TargetObjModelPtr>& GetTargetObjModels() const { return targetObjModels; }
    // The last model of that colour, or null.
    TargetObjModelPtr FoundTargetObjModel(StickmanColor stickmanColor) const;
};

}  // namespace Veltrasko
