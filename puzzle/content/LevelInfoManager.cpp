#include "puzzle/content/LevelInfoManager.h"

#include <string>

#include "engine/core/Log.h"

namespace Veltrasko {

LevelInfoPtr LevelInfoManager::GetLevelInfo(int32_t levelIndex) const {
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= levelInfos.size()) {
        engine::Log::Error("[LevelInfoManager] No level definition at index " + std::to_string(levelIndex) +
                           " (there are " + std::to_string(levelInfos.size()) + ")");
        return nullptr;
    }
    return levelInfos[static_cast<size_t>(levelIndex)];
}

}  // namespace Veltrasko
