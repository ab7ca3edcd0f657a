#include "app/WaitingStickman.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/SpawnPointController.h"
#include "puzzle/queue/Stickman.h"

using namespace Veltrasko;

Stickman* WaitingStickman(const LevelScreen& screen, size_t index) {
    const SpawnPointController* spawner = screen.spawnPointController.Get();
    if (!spawner || index >= spawner->spawnPoints.size()) return nullptr;
    SpawnPoint* point = spawner->spawnPoints[index].Get();
    if (!point || point->IsAvailable()) return nullptr;
    const LevelController* queue = screen.levelController.Get();
    auto inQueueOrLeaving = [queue](const Stickman* stickman) {
        if (!queue) return false;
        if (queue->IndexOf(stickman) >= 0) return true;
        return std::any_of(queue->Leaving().begin(), queue->Leaving().end(),
                           [stickman](const auto& leaving) { return leaving.Get() == stickman; });
    };
    for (Stickman* stickman : point->GetSceneObject().GetComponentsInChildren<Stickman>()) {
        if (stickman->GetSpawnPoint() != point) continue;
        if (stickman->IsDestroyRequested() || stickman->GetSceneObject().IsDestroyRequested()) continue;
        if (inQueueOrLeaving(stickman)) continue;
        return stickman;
    }
    return nullptr;
}
