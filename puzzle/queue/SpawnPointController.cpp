#include "puzzle/queue/SpawnPointController.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/content/StickmanManager.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/Stickman.h"
#include "puzzle/tutorial/TutorialListener.h"
#include "puzzle/tutorial/TutorialManager.h"

namespace Veltrasko {

namespace {

constexpr std::array kTutorialColors{StickmanColor::Blue, StickmanColor::Yellow, StickmanColor::Red};
constexpr glm::vec3 kSpawnLocalPosition{0.0f, 0.0f, 1.0f};

std::string FormatFloat(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

void SpawnPointController::OnEnable() {
    listening.Add(OnCreateStickmen(this, [this] { CreateStickmenListener(); }));
    listening.Add(
        OnInsertStickman(this, [this](Stickman*, const std::vector<Stickman*>&) { InsertStickmanListener(); }));
}

void SpawnPointController::OnDisable() { listening.DisconnectAll(); }

void SpawnPointController::SetVariables(LevelInfoPtr info, int32_t index) {
    stickmanManager = StickmanManager::Instance();
    itemColors.clear();
    levelInfo = std::move(info);
    subLevelIndex = index;
    fallbackColorsReported = false;
}

void SpawnPointController::CreateStickmenListener() {
    // A layout without the tutorial listener has no hand to teach with, so it never gets the fixed colours.
    if (TutorialListener::InLayoutOf(*this) && TutorialOpen()) {
        CreateTutorialLevelStickman();
    } else {
        FoundColors();
    }
}

void SpawnPointController::InsertStickmanListener() {
    if (AllSpawnPointsAvailable()) FoundColors();
}

bool SpawnPointController::TutorialOpen() {
    const TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return false;
    return !(tutorial->firstStickmanPlaceCompleted && tutorial->secondStickmanPlaceCompleted);
}

bool SpawnPointController::AllSpawnPointsAvailable() const {
    return std::all_of(spawnPoints.begin(), spawnPoints.end(),
                       [](const engine::Handle<SpawnPoint>& point) { return !point || point->IsAvailable(); });
}

void SpawnPointController::FoundColors() {
    itemColors.clear();
    if (!levelInfo || subLevelIndex < 0 || static_cast<size_t>(subLevelIndex) >= levelInfo->levelInfoData.size()) {
        engine::Log::Error("[SpawnPointController] No sub-level " + std::to_string(subLevelIndex) +
                           " to take the spawn colours from");
        return;
    }
    const StickmanData& data = levelInfo->levelInfoData[static_cast<size_t>(subLevelIndex)].stickmanData;
    auto contains = [](const std::vector<StickmanColor>& colors, StickmanColor color) {
        return std::find(colors.begin(), colors.end(), color) != colors.end();
    };
    for (StickmanColor color : data.stickmanColors) {
        if (!contains(itemColors, color) && !contains(data.targetColors, color)) itemColors.push_back(color);
    }
    if (itemColors.empty()) {
        // Every queue colour is a target: draw from them rather than leave the player nothing to drop.
        for (StickmanColor color : data.stickmanColors) {
            if (!contains(itemColors, color)) itemColors.push_back(color);
        }
        // Said once per sub-level: every refill would repeat it.
        if (!fallbackColorsReported) {
            fallbackColorsReported = true;
            engine::Log::Warning("[SpawnPointController] Every queue colour of sub-level " +
                                 std::to_string(subLevelIndex) + " is a target; spawning from the queue colours");
        }
    }
    CreateSpawnPointsStickmen();
}

void SpawnPointController::CreateSpawnPointsStickmen() {
    if (itemColors.empty()) {
        engine::Log::Error("[SpawnPointController] No colour to spawn stickmen with");
        return;
    }
    for (const engine::Handle<SpawnPoint>& point : spawnPoints) {
        if (!point) continue;
        if (!fixedColors.empty()) {
            CreateStickman(*point, fixedColors.front());
            fixedColors.pop_front();
            continue;
        }
        const int r = engine::Random::Range(0, static_cast<int>(itemColors.size()));
        CreateStickman(*point, itemColors[static_cast<size_t>(r)]);
    }
}

void SpawnPointController::CreateTutorialLevelStickman() {
    for (size_t i = 0; i < spawnPoints.size(); ++i) {
        if (!spawnPoints[i]) continue;
        CreateStickman(*spawnPoints[i], kTutorialColors[i % kTutorialColors.size()]);
    }
}

Stickman* SpawnPointController::CreateStickman(SpawnPoint& spawnPoint, StickmanColor color) {
    if (!stickmanManager) stickmanManager = StickmanManager::Instance();
    const StickmanModelPtr model = stickmanManager ? stickmanManager->FoundStickmanModel(color) : nullptr;
    if (!model || !model->info) {
        engine::Log::Error("[SpawnPointController] No stickman model of colour " +
                           std::string(StickmanColorName(color)));
        return nullptr;
    }
    engine::SceneObject* object = engine::Instantiate(model->info->stickmanTemplate, &spawnPoint.GetTransform());
    Stickman* stickman = object ? object->GetComponent<Stickman>() : nullptr;
    if (!stickman) {
        engine::Log::Error("[SpawnPointController] The template of colour " + std::string(StickmanColorName(color)) +
                           " makes no Stickman");
        if (object) engine::Destroy(object);
        return nullptr;
    }
    object->GetTransform().SetLocalPosition(kSpawnLocalPosition);
    engine::Log::Info("Z offset : " + FormatFloat(stickmanZOffset));
    stickman->SetItem(model, false, nullptr);
    spawnPoint.SetAvailable(false);
    stickman->SetSpawnPoint(&spawnPoint);
    stickman->PlaySpawnWalkAnim(spawnPoint.GetTransform().LocalPosition().z);
    return stickman;
}

}  // namespace Veltrasko
