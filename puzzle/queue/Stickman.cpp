#include "puzzle/queue/Stickman.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "puzzle/queue/PathPoint.h"
#include "puzzle/queue/SpawnPoint.h"

namespace Veltrasko {

namespace {
constexpr float kMoveDuration = 0.5f;
constexpr float kReturnDuration = 0.2f;
constexpr float kSamePlaceSquared = 1e-10f;
constexpr int kPathResolution = 10;
}  // namespace

// ---- Set-up ------------------------------------------------------------------

void Stickman::SetItem(StickmanModelPtr newModel, bool isTarget, PathPoint* newPathPoint) {
    model = std::move(newModel);
    collider = GetComponent<engine::Collider>();
    pathPoint = newPathPoint;
    if (isTarget) {
        isTargetObj = true;
        for (const auto& item : accessory) {
            if (item) item->SetActive(true);
        }
    } else {
        isTargetObj = false;
    }
}

// ---- Movement ----------------------------------------------------------------

void Stickman::StopWalking() {
    engine::Tweens::Kill(&GetTransform(), false);
    engine::Tweens::StopWalk(walk);
    walk = {};
}

bool Stickman::IsWalking() const { return engine::Tweens::IsWalking(walk); }

void Stickman::Move(PathPoint& target) {
    StopWalking();
    engine::Transform& self = GetTransform();
    const engine::Transform& slot = target.GetTransform();
    if (glm::distance2(self.Position(), slot.Position()) >= kSamePlaceSquared) Trigger("walking");
    engine::Handle<Stickman> me(this);
    walk = engine::Tweens::Walk(self, slot.Position(), target.Facing(), kMoveDuration, [me] {
        if (Stickman* stickman = me.Get()) {
            stickman->Trigger("idle");
            stickman->isMoving = false;
        }
    });
}

void Stickman::MovePath(const std::vector<PathPoint*>& path) {
    std::vector<glm::vec3> positions;
    positions.reserve(path.size());
    PathPoint* last = nullptr;
    for (PathPoint* slot : path) {
        if (!slot) continue;
        positions.push_back(slot->GetTransform().Position());
        last = slot;
    }
    if (!last) {
        // Nothing to walk: a walk still under way (a placement) ends the move when it arrives.
        if (!IsWalking()) isMoving = false;
        return;
    }
    StopWalking();
    engine::Transform& self = GetTransform();
    if (pathPoint.Get() != last) Trigger("running");
    engine::Handle<Stickman> me(this);
    engine::Handle<PathPoint> destination(last);
    walk = engine::Tweens::WalkAlong(self, positions, last->Facing(), kMoveDuration, engine::PathCurve::CatmullRom,
                                     kPathResolution, [me, destination] {
                                         if (Stickman* stickman = me.Get()) {
                                             stickman->Trigger("idle");
                                             stickman->isMoving = false;
                                             stickman->pathPoint = destination;
                                         }
                                     });
}

void Stickman::PlaySpawnWalkAnim(float targetZPos) {
    Trigger("walking");
    engine::Handle<Stickman> me(this);
    engine::Tweens::LocalMoveZ(GetTransform(), targetZPos, kMoveDuration)->OnComplete([me] {
        if (Stickman* stickman = me.Get()) stickman->Trigger("idle");
    });
}

void Stickman::ReturnToSpawnPoint() {
    selected = false;
    const int layer = engine::Layers::IndexOf("Stickman");
    if (layer >= 0) GetSceneObject().layer = layer;
    SetColliderEnabled(true);
    SpawnPoint* spawn = spawnPoint.Get();
    if (!spawn) return;
    StopWalking();
    engine::Tweens::Move(GetTransform(), spawn->GetTransform().Position(), kReturnDuration);
}

// ---- Held by the player --------------------------------------------------------

void Stickman::Selected() {
    selected = true;
    SetColliderEnabled(false);
}

void Stickman::LeaveStickman() {
    selected = false;
    SetColliderEnabled(true);
}

// ---- Accessors -----------------------------------------------------------------

StickmanColor Stickman::GetColor() const {
    return (model && model->info) ? model->info->stickmanColor : StickmanColor::Red;
}

void Stickman::SetSpawnPoint(SpawnPoint* value) { spawnPoint = value; }

SpawnPoint* Stickman::GetSpawnPoint() const { return spawnPoint.Get(); }

void Stickman::SetPathPoint(PathPoint* value) { pathPoint = value; }

PathPoint* Stickman::GetPathPoint() const { return pathPoint.Get(); }

void Stickman::SetMeshesVisible(bool visible) {
    for (const auto& mesh : meshes) {
        if (mesh) mesh->SetEnabled(visible);
    }
}

void Stickman::SetColliderEnabled(bool enabled) {
    if (!collider) collider = GetComponent<engine::Collider>();
    if (collider) collider->SetEnabled(enabled);
}

bool Stickman::IsColliderEnabled() const { return collider && collider->IsEnabled(); }

void Stickman::OnDestroy() { StopWalking(); }

void Stickman::Trigger(const std::string& name) {
    if (engine::AnimationController* controller = animator.Get()) controller->SetTrigger(name);
}

}  // namespace Veltrasko
