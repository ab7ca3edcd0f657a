#include "puzzle/tutorial/TutorialManager.h"

#include <vector>

#include "engine/runtime/Engine.h"
#include "framework/Logger.h"
#include "framework/save/DamagedSaveKeeper.h"
#include "framework/save/JSONNode.h"
#include "framework/save/SaveManager.h"

namespace Veltrasko {

namespace {

constexpr const char* kFirst = "firstStickmanPlaceCompleted";
constexpr const char* kSecond = "secondStickmanPlaceCompleted";
constexpr const char* kThird = "tutorial3Completed";

SaveManager* FindSaveManager() {
    if (SaveManager::Exists()) return SaveManager::Instance();
    return engine::Engine::Current().FindFirst<SaveManager>();
}

}  // namespace

nlohmann::ordered_json TutorialManager::Save() {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    values[kFirst] = firstStickmanPlaceCompleted;
    values[kSecond] = secondStickmanPlaceCompleted;
    values[kThird] = tutorial3Completed;
    return values;
}

bool TutorialManager::LoadSave() {
    SaveManager* manager = FindSaveManager();
    if (!manager) return false;
    return LoadFrom(manager->LoadSave(kSaveId), manager->LoadSave(kLevelProgressionId));
}

bool TutorialManager::LoadFrom(const JSONNode& member, const JSONNode& levelProgression) {
    firstStickmanPlaceCompleted = false;
    secondStickmanPlaceCompleted = false;
    tutorial3Completed = false;
    std::vector<std::string> damaged;

    const bool saved = member != nullptr;
    if (saved && !member.IsObject()) damaged.push_back("the member is no object");
    const JSONNode flags = member.AsObject();
    // A missing key reads false; a key holding anything but a boolean is damaged and reads false.
    auto read = [&](const char* key, bool& flag) {
        const JSONNode value = flags[key];
        if (value == nullptr) return false;
        if (!value.IsBoolean()) {
            damaged.push_back(std::string("\"") + key + "\" is no boolean");
            return false;
        }
        flag = value.AsBool();
        return true;
    };
    const bool hasFirst = read(kFirst, firstStickmanPlaceCompleted);
    const bool hasSecond = read(kSecond, secondStickmanPlaceCompleted);
    read(kThird, tutorial3Completed);

    // A player with a completed level has played the tutorial level, whatever the save lost.
    const JSONNode completed = levelProgression.AsObject()[kCompletedLevelsKey];
    if (completed.IsNumber() && completed.AsInt() > 0 && (!hasFirst || !hasSecond)) {
        if (!hasFirst) firstStickmanPlaceCompleted = true;
        if (!hasSecond) secondStickmanPlaceCompleted = true;
        Logger::Log(LogTag, "No tutorial flags saved after " + std::to_string(completed.AsInt()) +
                                " completed levels; the placement steps count as done");
    }

    if (!damaged.empty()) {
        std::string reason = "Damaged values in \"" + std::string(kSaveId) + "\" read as missing:";
        for (std::size_t i = 0; i < damaged.size(); ++i) reason += (i ? "; " : " ") + damaged[i];
        DamagedSaveKeeper::KeepAside(LogTag, reason);
    }
    return saved && member.IsObject();
}

void TutorialManager::OnCreate() {
    SingletonComponent<TutorialManager>::OnCreate();
    // The tests and tools that build a level without a save file use the flags alone.
    SaveManager* manager = FindSaveManager();
    if (!manager) return;
    manager->Register(*this);
    LoadSave();
}

void TutorialManager::OnDestroy() { Unregister(); }

}  // namespace Veltrasko
