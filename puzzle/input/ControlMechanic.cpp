#include "puzzle/input/ControlMechanic.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Engine.h"
#include "engine/services/IHaptics.h"
#include "engine/tween/Tweens.h"
#include "framework/Sounds.h"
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

    if (ResultOut()) {
        // The sub-level is decided: the board waits for the next one, taking nothing.
        if (selectedStickman) ReturnHeld();
        return;
    }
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
    if (Stickman* held = selectedStickman.Get()) preview = Assess(*held);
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
    preview = Assess(stickman);
    Sounds::Play("pick");
    engine::Engine::Current().Haptics().Play(engine::HapticPreset::LightImpact);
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
    preview = DropPreview{};
    PublishLeaveStickman();
}

void ControlMechanic::ReturnHeld() {
    Stickman* stickman = selectedStickman.Get();
    selectedStickman = nullptr;
    preview = DropPreview{};
    if (!stickman) return;
    engine::Log::Info("[ControlMechanic] The sub-level is decided; " + stickman->GetSceneObject().name +
                      " goes back to its spawn point");
    stickman->ReturnToSpawnPoint();
    PublishLeaveStickman();
}

void ControlMechanic::DetectStickmen() {
    Stickman* held = selectedStickman.Get();
    if (!held) return;
    const DropPreview outcome = Assess(*held);
    switch (outcome.refusal) {
        case DropPreview::Refusal::None: {
            std::vector<Stickman*> neighbours;
            for (const auto& neighbour : outcome.neighbours) neighbours.push_back(neighbour.Get());
            InsertStickman(*held, neighbours);
            for (Stickman* neighbour : neighbours)
                engine::Log::Info("Stickman object: " + neighbour->GetSceneObject().name);
            return;
        }
        case DropPreview::Refusal::ResultOut:
            engine::Log::Info("[ControlMechanic] The sub-level is decided; the drop is refused");
            break;
        case DropPreview::Refusal::NoMoveLeft:
            engine::Log::Info("[ControlMechanic] No move left; the drop is refused");
            break;
        case DropPreview::Refusal::NoPlace:
        case DropPreview::Refusal::NotHolding:
            engine::Log::Info("At least 2 Stickman objects were not found...");
            break;
    }
    RefuseDrop(*held);
}

DropPreview ControlMechanic::Assess(Stickman& held) const {
    DropPreview result;
    result.held = &held;
    result.color = held.GetColor();
    // Without a move left a drop would only outrun the loss check; after the result it would
    // play on a decided board.
    if (ResultOut()) {
        result.refusal = DropPreview::Refusal::ResultOut;
        return result;
    }
    if (MovesLeft() == 0) {
        result.refusal = DropPreview::Refusal::NoMoveLeft;
        return result;
    }

    const glm::vec3 dropPoint = held.GetTransform().Position();
    std::vector<Stickman*> found;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(dropPoint, radius)) {
        Stickman* stickman = collider->GetSceneObject().GetComponent<Stickman>();
        if (!stickman || stickman == &held) continue;
        if (std::find(found.begin(), found.end(), stickman) == found.end()) found.push_back(stickman);
    }
    std::vector<Stickman*> neighbours;
    if (found.size() >= 2) {
        neighbours = GetClosestStickmen(found, 2, dropPoint);
    } else if (found.size() == 1 && levelController && levelController->StickmanFirstOrLastObject(found.front())) {
        neighbours = GetClosestStickmen(found, 1, dropPoint);
    }
    for (Stickman* neighbour : neighbours) result.neighbours.emplace_back(neighbour);
    result.refusal = DropPreview::Refusal::NoPlace;
    if (neighbours.empty() || !levelController) return result;

    // The queue's own rule on where a drop beside these goes; a waiting stickman beside the drop
    // point is no queue member, and the queue would not take it.
    const std::vector<engine::Handle<Stickman>>& queue = levelController->Stickmen();
    std::vector<int32_t> indices;
    for (Stickman* neighbour : neighbours) indices.push_back(levelController->IndexOf(neighbour));
    result.index = QueueRules::DropIndex(indices, static_cast<int32_t>(queue.size()));
    if (result.index == QueueRules::kRefused) return result;
    result.refusal = DropPreview::Refusal::None;

    std::vector<StickmanColor> colors;
    colors.reserve(queue.size());
    for (const auto& member : queue) {
        // One gone from the queue but not yet forgotten: what pops is not known this frame.
        if (!member) return result;
        colors.push_back(member->GetColor());
    }
    result.run = QueueRules::RunAfterDrop(colors, result.index, result.color);
    return result;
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

LevelCanvas* ControlMechanic::Hud() const {
    // The nearest HUD around the controller: its own layout's, not another one under the same root.
    for (const engine::Transform* at = &GetTransform(); !hud && at; at = at->Parent()) {
        hud = at->GetSceneObject().GetComponentInChildren<LevelCanvas>();
    }
    return hud.Get();
}

int32_t ControlMechanic::MovesLeft() const {
    const LevelCanvas* canvas = Hud();
    if (!canvas) return -1;
    return std::max<int32_t>(canvas->moveCount, 0);
}

bool ControlMechanic::ResultOut() const {
    const LevelCanvas* canvas = Hud();
    return canvas && canvas->resultPublished;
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
    Sounds::Play("refuse");
    // Pickable again at once: a press during the shake takes it (and ends the shake).
    if (const int layer = engine::Layers::IndexOf(kPickLayer); layer >= 0) stickman.GetSceneObject().layer = layer;
    // A shake of the head across the screen where it was let go, then home.
    engine::Transform& transform = stickman.GetTransform();
    const glm::vec3 at = transform.Position();
    glm::vec3 across = mainCam ? mainCam->GetTransform().Right() : glm::vec3(1.0f, 0.0f, 0.0f);
    across.y = 0.0f;
    across = glm::length(across) > 1e-4f ? glm::normalize(across) * kRefuseShakeWidth
                                         : glm::vec3(kRefuseShakeWidth, 0.0f, 0.0f);
    stickman.StopWalking();
    engine::Handle<Stickman> refused(&stickman);
    engine::Tweens::Path(transform, {at + across, at - across, at + 0.5f * across, at}, kRefuseShakeSeconds,
                         engine::PathCurve::Linear)
        ->OnComplete([refused] {
            if (Stickman* back = refused.Get()) back->ReturnToSpawnPoint();
        });
}

}  // namespace Veltrasko
