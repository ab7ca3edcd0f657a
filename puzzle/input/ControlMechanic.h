#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/RayHit.h"
#include "engine/render/Camera.h"
#include "puzzle/input/DropPreview.h"

namespace Veltrasko {

class InputManager;
class LevelCanvas;
class LevelController;
class Stickman;

// The player's one action: pick a waiting stickman under the pointer, drag it
// over the drag surface and drop it next to queue members, which asks the
// queue to insert it (INSERT_STICKMAN). While one is held it keeps a preview of
// what letting go would do, and the release does exactly that. Once the HUD has
// published the sub-level's result nothing is picked or dropped, and a stickman
// held at that moment goes back to its spawn point.
class ControlMechanic : public engine::Component {
public:
    // A refused drop wobbles sideways this long before it flies back to its spawn point.
    static constexpr float kRefuseShakeSeconds = 0.18f;
    static constexpr float kRefuseShakeWidth = 0.16f;  // world units either side

    // ---- Set in the layout ---------------------------------------------------
    engine::Handle<LevelController> levelController;
    engine::Handle<engine::Camera> mainCam;        // the main camera when not set
    uint32_t selectObjMask = 0;                    // waiting stickmen; never "DefaultStickman"
    uint32_t dragMask = 0;                         // the drag surface
    engine::Handle<InputManager> inputManager;     // the singleton when not set
    std::string defaultLayer = "DefaultStickman";  // the layer of queue stickmen
    float radius = 1.0f;                           // the neighbour search round the drop point

    // ---- State ---------------------------------------------------------------
    // The last ray query; its collider is only valid in the frame it was made.
    engine::RayHit hit;
    engine::Handle<Stickman> selectedStickman;  // the stickman being held, or none
    // What releasing now would do; refusal NotHolding while nothing is held.
    const DropPreview& Preview() const { return preview; }

    // ---- Actions ---------------------------------------------------------------
    // Holds the stickman: collider off, SELECT_STICKMAN.
    void SelectStickman(Stickman& stickman);
    // Lets the held stickman go: queue layer, collider on, DetectStickmen, LEAVE_STICKMAN.
    void LeaveStickman();
    // Sends the held stickman to its neighbours round the drop point, or back to its spawn point.
    void DetectStickmen();
    // What letting go of `held` where it is now would do: the one decision both the preview and
    // the release use.
    DropPreview Assess(Stickman& held) const;
    // Sorts the list by distance from `from`, nearest first, and returns its first `count`.
    static std::vector<Stickman*> GetClosestStickmen(std::vector<Stickman*>& stickmen, std::size_t count,
                                                     const glm::vec3& from);
    // The moves left on the layout's HUD, or -1 when the layout has none.
    int32_t MovesLeft() const;
    // The layout's HUD has published this sub-level's result (false without a HUD).
    bool ResultOut() const;

    // ---- Lifecycle -------------------------------------------------------------
    void OnStart() override;
    // Pick, drag, release, in that order.
    void OnUpdate() override;

private:
    // The nearest HUD around the controller: its own layout's.
    LevelCanvas* Hud() const;
    // The held stickman goes back unasked (the result came out while it was held).
    void ReturnHeld();
    // A ray from the camera through that screen point, unlimited length; fills `hit`.
    bool CastPointerRay(const glm::vec3& screenPoint, uint32_t layerMask);
    // A sideways wobble and the "refuse" sound, then back to the spawn point in 0.2 s on the
    // pick layer, pickable again.
    void RefuseDrop(Stickman& stickman);
    // INSERT_STICKMAN with the stickman and its neighbours.
    void InsertStickman(Stickman& stickman, const std::vector<Stickman*>& neighbours);

    DropPreview preview;
    mutable engine::Handle<LevelCanvas> hud;
};

}  // namespace Veltrasko
