#include "puzzle/LevelSnapshot.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/hud/LevelCanvas.h"
#include "puzzle/hud/TargetUIItem.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/PathPoint.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/SpawnPointController.h"
#include "puzzle/queue/Stickman.h"

// Every read of the queue's state for a snapshot is in this file.

namespace Veltrasko {

namespace {

LevelSnapshot::Point PointAt(const engine::Camera* camera, const glm::vec3& world) {
    return {world, camera ? glm::vec2(camera->WorldToScreen(world)) : glm::vec2(0.0f)};
}

// The slot a member stands on, or where it stands when it has none.
glm::vec3 SlotPosition(const Stickman& member) {
    const PathPoint* slot = member.GetPathPoint();
    return slot ? slot->GetTransform().Position() : member.GetTransform().Position();
}

bool InQueueOrLeaving(const LevelController* queue, const Stickman* stickman) {
    if (!queue) return false;
    if (queue->IndexOf(stickman) >= 0) return true;
    return std::any_of(queue->Leaving().begin(), queue->Leaving().end(),
                       [stickman](const auto& leaving) { return leaving.Get() == stickman; });
}

// The stickman waiting at the spawn point to be picked up, or null. A stickman keeps its spawn
// point, and stays under it, after it was dropped into the queue, so a refilled spawn point has
// queue members beside the new one: the waiting stickman is the one that is in the queue,
// leaving it or being destroyed none of.
Stickman* WaitingAt(const SpawnPoint* point, const LevelController* queue) {
    if (!point || point->IsAvailable()) return nullptr;
    for (Stickman* stickman : point->GetSceneObject().GetComponentsInChildren<Stickman>()) {
        if (stickman->GetSpawnPoint() != point) continue;
        if (stickman->IsDestroyRequested() || stickman->GetSceneObject().IsDestroyRequested()) continue;
        if (InQueueOrLeaving(queue, stickman)) continue;
        return stickman;
    }
    return nullptr;
}

void ReadQueue(const LevelController& queue, const engine::Camera* camera, LevelSnapshot& snapshot) {
    snapshot.queue.reserve(queue.Stickmen().size());
    for (const auto& handle : queue.Stickmen()) {
        LevelSnapshot::Member member;
        if (Stickman* stickman = handle.Get()) {
            member.stickman = stickman;
            member.color = stickman->GetColor();
            member.target = stickman->IsTargetObj();
            member.slot = PointAt(camera, SlotPosition(*stickman));
        }
        snapshot.queue.push_back(member);
    }
    snapshot.slots.reserve(queue.Slots().size());
    for (const auto& handle : queue.Slots()) {
        LevelSnapshot::Slot slot;
        if (PathPoint* pathPoint = handle.Get()) {
            slot.pathPoint = pathPoint;
            slot.place = PointAt(camera, pathPoint->GetTransform().Position());
            slot.forward = pathPoint->GetTransform().Forward();
        }
        snapshot.slots.push_back(slot);
    }
    snapshot.targetGroups = queue.Targets();
    snapshot.busy = LevelSnapshot::Busy(queue);
}

void ReadSpawnPoints(const SpawnPointController& spawner, const LevelController* queue, const engine::Camera* camera,
                     LevelSnapshot& snapshot) {
    for (size_t i = 0; i < spawner.spawnPoints.size(); ++i) {
        Stickman* stickman = WaitingAt(spawner.spawnPoints[i].Get(), queue);
        if (!stickman) continue;
        const glm::vec3 grip = stickman->GetTransform().Position() + glm::vec3(0.0f, LevelSnapshot::kGripHeight, 0.0f);
        snapshot.waiting.push_back({i, stickman, stickman->GetColor(), PointAt(camera, grip)});
    }
}

void ReadHud(const LevelCanvas& hud, LevelSnapshot& snapshot) {
    for (const auto& item : hud.items) {
        if (item && item->model && item->model->info)
            snapshot.targets.push_back({item->model->info->targetColor, item->count});
    }
    snapshot.movesLeft = hud.moveCount;
}

}  // namespace

std::string_view LevelResultName(LevelResult result) {
    switch (result) {
        case LevelResult::Completed: return "completed";
        case LevelResult::Failed: return "failed";
        case LevelResult::Playing: break;
    }
    return "playing";
}

LevelParts LevelParts::Of(const LevelScreen& screen, const engine::Camera* camera) {
    return {screen.levelController.Get(), screen.spawnPointController.Get(), screen.levelCanvas.Get(), camera};
}

LevelSnapshot LevelSnapshot::Take(const LevelParts& parts, LevelResult result) {
    LevelSnapshot snapshot;
    snapshot.result = result;
    snapshot.hasQueue = parts.queue != nullptr;
    snapshot.hasHud = parts.hud != nullptr;
    if (parts.queue) ReadQueue(*parts.queue, parts.camera, snapshot);
    if (parts.spawner) ReadSpawnPoints(*parts.spawner, parts.queue, parts.camera, snapshot);
    if (parts.hud) ReadHud(*parts.hud, snapshot);
    return snapshot;
}

LevelSnapshot LevelSnapshot::Take(const LevelScreen& screen, const engine::Camera* camera, LevelResult result) {
    return Take(LevelParts::Of(screen, camera), result);
}

bool LevelSnapshot::Busy(const LevelController& queue) { return queue.AnyObjectIsMoving() || queue.PendingCount() > 0; }

// ---- Reading -----------------------------------------------------------------------

std::vector<StickmanColor> LevelSnapshot::QueueColors() const {
    std::vector<StickmanColor> colors;
    colors.reserve(queue.size());
    for (const Member& member : queue) {
        if (member.stickman) colors.push_back(member.color);
    }
    return colors;
}

std::vector<std::string> LevelSnapshot::QueueColorNames() const {
    std::vector<std::string> names;
    for (StickmanColor color : QueueColors()) names.emplace_back(StickmanColorName(color));
    return names;
}

std::map<std::string, int32_t> LevelSnapshot::TargetCounts() const {
    std::map<std::string, int32_t> counts;
    for (const Target& target : targets) counts[std::string(StickmanColorName(target.color))] = target.count;
    return counts;
}

const LevelSnapshot::Waiting* LevelSnapshot::WaitingAt(size_t spawnIndex) const {
    for (const Waiting& each : waiting) {
        if (each.spawnIndex == spawnIndex) return &each;
    }
    return nullptr;
}

int LevelSnapshot::IndexOf(const Stickman* stickman) const {
    if (!stickman) return -1;
    for (size_t i = 0; i < queue.size(); ++i) {
        if (queue[i].stickman == stickman) return static_cast<int>(i);
    }
    return -1;
}

Stickman* LevelSnapshot::At(int index) const {
    return index >= 0 && index < static_cast<int>(queue.size()) ? queue[static_cast<size_t>(index)].stickman : nullptr;
}

}  // namespace Veltrasko
