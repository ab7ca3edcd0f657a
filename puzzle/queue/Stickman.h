#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/WalkBatch.h"
#include "puzzle/content/StickmanModel.h"

namespace Veltrasko {

class PathPoint;
class SpawnPoint;

// One coloured figure: a queue member or one waiting at a spawn point. It
// walks, runs and idles when told and keeps its animation parameters in its
// AnimationController for the renderer; it makes no decisions about the puzzle.
class Stickman : public engine::Component {
public:
    // ---- Set in the template ----------------------------------------------
    engine::Handle<engine::AnimationController> animator;  // triggers "idle", "walking", "running"; flag "jumping"
    std::vector<engine::Handle<engine::MeshRenderer>> meshes;
    std::vector<engine::Handle<engine::SceneObject>> accessory;  // inactive in the template

    // ---- State ---------------------------------------------------------------
    StickmanModelPtr model;
    engine::Handle<engine::Collider> collider;
    engine::Handle<SpawnPoint> spawnPoint;
    engine::Handle<PathPoint> pathPoint;
    bool isMoving = false;
    bool isTargetObj = false;
    bool selected = false;

    // ---- Set-up --------------------------------------------------------------
    // Stores the model and slot and looks up the collider; a target shows its accessories.
    void SetItem(StickmanModelPtr model, bool isTarget, PathPoint* pathPoint);

    // ---- Movement (0.5 s tweens, default ease) -----------------------------
    // A new walk first stops the running one without its completion, so an overtaken walk
    // never finishes late.
    // Turns to the slot and walks to it; "idle" and not moving when it arrives.
    void Move(PathPoint& target);
    // Walks through the slots, ending on the last, which becomes its slot on arrival. An empty
    // list ends the move at once, unless a walk is still under way: that one ends it.
    void MovePath(const std::vector<PathPoint*>& path);
    // Walks from where it stands, under its spawn point, to the given local z.
    void PlaySpawnWalkAnim(float targetZPos);
    // A drop nobody took: back to its spawn point (0.2 s), on the layer "Stickman", pickable again.
    void ReturnToSpawnPoint();
    // Stops the running walk and movement tweens where they are, without their completion.
    void StopWalking();
    // A walk of Move or MovePath is under way.
    bool IsWalking() const;

    // ---- Held by the player --------------------------------------------------
    void Selected();
    void LeaveStickman();

    // ---- Accessors -----------------------------------------------------------
    StickmanModelPtr GetStickmanModel() const { return model; }
    StickmanColor GetColor() const;
    void SetSpawnPoint(SpawnPoint* value);
    SpawnPoint* GetSpawnPoint() const;
    void SetIsMoving(bool value) { isMoving = value; }
    bool IsMoving() const { return isMoving; }
    bool IsTargetObj() const { return isTargetObj; }
    void SetPathPoint(PathPoint* value);
    PathPoint* GetPathPoint() const;
    engine::AnimationController* GetAnimationController() const { return animator.Get(); }
    const std::vector<engine::Handle<engine::MeshRenderer>>& GetMeshRenderers() const { return meshes; }
    // Shows or hides every mesh (hidden overflow stickmen and the like).
    void SetMeshesVisible(bool visible);
    void SetColliderEnabled(bool enabled);
    bool IsColliderEnabled() const;

    // Stops its tweens, so that no walk of a destroyed stickman ever finishes.
    void OnDestroy() override;

private:
    void Trigger(const std::string& name);

    // The walk whose arrival ends the current move; walks are records of the engine's WalkBatch,
    // since on a long queue every stickman walks at once.
    engine::WalkBatch::Id walk;
};

}  // namespace Veltrasko
