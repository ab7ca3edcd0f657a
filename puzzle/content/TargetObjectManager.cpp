#include "puzzle/content/TargetObjectManager.h"

namespace Veltrasko {

TargetObjModelPtr TargetObjectManager::FoundTargetObjModel(StickmanColor stickmanColor) const {
    TargetObjModelPtr found;
    for (const auto& model : targetObjModels) {
        if (model && model->info && model->info->targetColor == stickmanColor) found = model;
    }
    return found;
}

}  // namespace Veltrasko
