#include "framework/save/DamagedSaveKeeper.h"

#include <time.h>

#include <chrono>
#include <ctime>

#include "engine/runtime/Engine.h"
#include "engine/services/IFileSystem.h"
#include "framework/Logger.h"
#include "framework/save/SaveManager.h"

namespace Veltrasko {

namespace {

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

bool DamagedSaveKeeper::KeepAside(const std::string& tag, const std::string& reason) {
    Logger::LogWarning(tag, reason);
    if (!SaveManager::Exists()) return false;
    const std::string path = SaveManager::Instance()->SaveFilePath();
    engine::IFileSystem& files = engine::Engine::Current().FileSystem();
    if (path.empty() || !files.Exists(path)) return false;
    const engine::MoveAsideResult moved = files.MoveAside(path, kSuffixPrefix + UtcStamp());
    if (!moved.Ok()) {
        Logger::LogError(tag, "Cannot keep the damaged save file aside: " + moved.error);
        return false;
    }
    Logger::LogWarning(tag, "Kept the save file as it was in " + moved.movedTo.string());
    return true;
}

}  // namespace Veltrasko
