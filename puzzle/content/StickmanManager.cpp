#include "puzzle/content/StickmanManager.h"

namespace Veltrasko {

StickmanModelPtr StickmanManager::FoundStickmanModel(StickmanColor stickmanColor) const {
    StickmanModelPtr found;
    for (const auto& model : stickmanModels) {
        if (model && model->info && model->info->stickmanColor == stickmanColor) found = model;
    }
    return found;
}

}  // namespace Veltrasko
