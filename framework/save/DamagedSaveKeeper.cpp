#include "framework/save/DamagedSaveKeeper.h"

#include "engine/runtime/Engine.h"
#include "engine/services/IFileSystem.h"
#include "framework/Logger.h"
#include "framework/save/SaveManager.h"

namespace Veltrasko {

bool DamagedSaveKeeper::KeepAside(const std::string& tag, const std::string& reason) {
    Logger::LogWarning(tag, reason);
    if (!SaveManager::Exists()) return false;
    const std::string path = SaveManager::Instance()->SaveFilePath();
    engine::IFileSystem& files = engine::Engine::Current().FileSystem();
    if (path.empty() || !files.Exists(path)) return false;
    const engine::MoveAsideResult moved = SaveManager::Instance()->MoveSaveAside(kSaveKind);
    if (!moved.Ok()) {
        Logger::LogError(tag, "Cannot keep the damaged save file aside: " + moved.error);
        return false;
    }
    Logger::LogWarning(tag, "Kept the save file as it was in " + moved.movedTo.string());
    return true;
}

}  // namespace Veltrasko
