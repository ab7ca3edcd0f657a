#include "puzzle/input/ControlMechanic.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/hud/LevelCanvas.h"
#include "puzzle/input/InputManager.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/Stickman.h"

namespace Veltrasko {

namespace {

constexpr const char* kPickLayer = "Stickman";

}  // namespace

void ControlMechanic::OnStart() {
    if (!inputManager) inputManager = InputManager::Instance();
    if (!mainCam) mainCam = engine::Camera::Main();
    if (!mainCam) engine::Log::Error("[ControlMechanic] No camera for the pointer rays");
}

void ControlMechanic::OnUpdate() {
    InputManager* input = inputManager.Get();
    if (!input) return;

    if (input->IsPointerDown() && !selectedStickman) {
        // What is under the finger where it went down, even when it moved on in the same frame.
        if (CastPointerRay(input->PressPos(), selectObjMask)) {
            if (Stickman* stickman = hit.GetSceneObject()->GetComponent<Stickman>()) SelectStickman(*stickman);
        }
    }
    if (input->IsDrag() && selectedStickman) {
        // Off the drag surface the stickman stays where it was last dragged to.
        if (CastPointerRay(input->PointerPos(), dragMask)) selectedStickman->GetTransform().SetPosition(hit.point);
    }
    if (input->IsPointerUp() && selectedStickman) LeaveStickman();
}

bool ControlMechanic::CastPointerRay(const glm::vec3& screenPoint, uint32_t layerMask) {
    hit = engine::RayHit{};
    if (!mainCam) return false;
    const engine::Ray ray = mainCam->RayThroughScreen(screenPoint);
    return engine::Physics::CastRay(ray, hit, engine::PhysicsWorld::kInfinity, layerMask);
}

void ControlMechanic::SelectStickman(Stickman& stickman) {
    // A refused stickman still on its way back, or one walking in, holds still in the hand.
    stickman.StopWalking();
    selectedStickman = &stickman;
    stickman.Selected();
    PublishSelectStickman();
}

void ControlMechanic::LeaveStickman() {
    Stickman* stickman = selectedStickman.Get();
    if (!stickman) return;
    if (const int layer = engine::Layers::IndexOf(defaultLayer); layer >= 0) {
        stickman->GetSceneObject().layer = layer;
    }
    stickman->LeaveStickman();
    DetectStickmen();
    selectedStickman = nullptr;
    PublishLeaveStickman();
}

void ControlMechanic::DetectStickmen() {
    Stickman* held = selectedStickman.Get();
    if (!held) return;
    const glm::vec3 dropPoint = held->GetTransform().Position();

    std::vector<Stickman*> found;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(dropPoint, radius)) {
        Stickman* stickman = collider->GetSceneObject().GetComponent<Stickman>();
        if (!stickman || stickman == held) continue;
        if (std::find(found.begin(), found.end(), stickman) == found.end()) found.push_back(stickman);
    }

    // Without a move left a drop would only outrun the loss check.
    if (MovesLeft() == 0) {
        engine::Log::Info("[ControlMechanic] No move left; the drop is refused");
        RefuseDrop(*held);
        return;
    }
    if (found.size() >= 2) {
        const std::vector<Stickman*> neighbours = GetClosestStickmen(found, 2, dropPoint);
        InsertStickman(*held, neighbours);
        for (Stickman* neighbour : neighbours)
            engine::Log::Info("Stickman object: " + neighbour->GetSceneObject().name);
        return;
    }
    if (found.size() == 1 && levelController && levelController->StickmanFirstOrLastObject(found.front())) {
        InsertStickman(*held, GetClosestStickmen(found, 1, dropPoint));
        return;
    }
    RefuseDrop(*held);
    engine::Log::Info("At least 2 Stickman objects were not found...");
}

std::vector<Stickman*> ControlMechanic::GetClosestStickmen(std::vector<Stickman*>& stickmen, std::size_t count,
                                                           const glm::vec3& from) {
    auto distanceSquared = [&from](const Stickman* stickman) {
        const glm::vec3 offset = stickman->GetTransform().Position() - from;
        return glm::dot(offset, offset);
    };
    std::sort(stickmen.begin(), stickmen.end(),
              [&](const Stickman* a, const Stickman* b) { return distanceSquared(a) < distanceSquared(b); });
    return {stickmen.begin(), stickmen.begin() + static_cast<std::ptrdiff_t>(std::min(count, stickmen.size()))};
}

int32_t ControlMechanic::MovesLeft() const {
    const LevelCanvas* canvas = GetTransform().Root()->GetSceneObject().GetComponentInChildren<LevelCanvas>();
    if (!canvas) return -1;
    return std::max<int32_t>(canvas->moveCount, 0);
}

void ControlMechanic::InsertStickman(Stickman& stickman, const std::vector<Stickman*>& neighbours) {
    PublishInsertStickman(&stickman, neighbours);
}

void ControlMechanic::RefuseDrop(Stickman& stickman) {
    if (!stickman.GetSpawnPoint()) {
        engine::Log::Warning("[ControlMechanic] " + stickman.GetSceneObject().name +
                             " has no spawn point to go back to");
    }
    if (engine::Layers::IndexOf(kPickLayer) < 0) {
        engine::Log::Warning(std::string("[ControlMechanic] No layer named ") + kPickLayer +
                             "; the refused stickman cannot be picked again");
    }
    stickman.ReturnToSpawnPoint();
}

}  // namespace Veltrasko
