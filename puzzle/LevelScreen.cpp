#include "puzzle/LevelScreen.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/hud/LevelCanvas.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/SpawnPointController.h"

namespace Veltrasko {

void LevelScreen::SetTextLevel(const std::string& text) {
    if (textLevel) textLevel->text = text;
}

void LevelScreen::OnStart() {
    PublishUpdateCoinText();
    if (!levelSource) levelSource = engine::Engine::Current().FindFirst<ILevelSource>();
    if (!levelSource) {
        engine::Log::Error("[LevelScreen] No level progression to take the level from; the sub-level is not built");
        return;
    }
    levelIndex = levelSource->LevelIndex();
    subLevelIndex = levelSource->SubLevelIndex();
    GetLevelInfo();
}

void LevelScreen::GetLevelInfo() {
    if (levelController) {
        levelController->CreatePath();
    } else {
        engine::Log::Error("[LevelScreen] The layout has no queue (levelController)");
    }

    levelInfo = levelSource ? levelSource->CurrentLevelInfo() : nullptr;
    if (!levelInfo) {
        engine::Log::Error("[LevelScreen] The level progression has no level definition selected");
        return;
    }
    if (!CurrentStickmanData()) {
        engine::Log::Error("[LevelScreen] Level \"" + levelInfo->name + "\" has no sub-level " +
                           std::to_string(subLevelIndex) + " (it has " +
                           std::to_string(levelInfo->levelInfoData.size()) + ")");
        return;
    }

    if (spawnPointController) {
        spawnPointController->SetVariables(levelInfo, subLevelIndex);
    } else {
        engine::Log::Error("[LevelScreen] The layout has no spawn points (spawnPointController)");
    }
    // The queue publishes CREATE_STICKMEN here, on which the spawn points fill before the call returns.
    if (levelController) levelController->CreateStickmen(*levelInfo, subLevelIndex, GroupTargetObjects());
    if (levelCanvas) {
        levelCanvas->SetTargetGroup(GroupTargetObjects());
        levelCanvas->CreateTargetUIItem();
        levelCanvas->SetVariables(levelInfo);
    } else {
        engine::Log::Error("[LevelScreen] The layout has no level HUD (levelCanvas)");
    }

    PublishSortPathStickmen();
    PublishCreateTargetColorGroup(std::make_shared<TargetGroups>(GroupTargetObjects()));
}

// The pointer refers into levelInfo and is owned by it, so it must not be kept beyond that
// definition. A negative index is refused before the cast to size_t.
const StickmanData* LevelScreen::CurrentStickmanData() const {
    if (!levelInfo || subLevelIndex < 0 || static_cast<size_t>(subLevelIndex) >= levelInfo->levelInfoData.size()) {
        return nullptr;
    }
    return &levelInfo->levelInfoData[static_cast<size_t>(subLevelIndex)].stickmanData;
}

TargetGroups LevelScreen::GroupTargetObjects() const {
    TargetGroups groups;
    // Each sub-level counts its own targets; sub-level 0's would leave later ones unwinnable.
    if (const StickmanData* data = CurrentStickmanData()) {
        // Targets of colours A, B, A make two groups: A holding two entries and B holding one.
        for (StickmanColor color : data->targetColors) groups.Add(StickmanColorName(color), color);
    }
    return groups;
}

}  // namespace Veltrasko
