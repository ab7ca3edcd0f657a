#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/UiTransform.h"
#include "engine/math/SplinePath.h"
#include "engine/render/Camera.h"

namespace Veltrasko {

class InputManager;

// Binds the input element's canvas to the layout's camera when the layout starts, and frames
// the level for the screen: the camera keeps the layout's orientation and field of view and
// moves so that the path and the spawn points, with the figures standing on them, show as
// large as they can below the HUD, on every phone and tablet shape, again whenever the screen
// changes.
class CameraController : public engine::Component {
public:
    // ---- Set in the layout ---------------------------------------------------
    bool onStartInitialize = true;
    engine::Handle<engine::Camera> cam;         // the camera on this object when not set
    engine::Handle<InputManager> inputManager;  // the singleton when not set

    // ---- Framing (nothing framed while neither a path nor a point is set) -------
    engine::Handle<engine::SplinePath> framedPath;
    std::vector<glm::vec3> framedPoints;  // on the ground, e.g. the spawn points
    float framedRadius = 0.8f;            // world units around each framed place on the ground
    float framedHeight = 2.1f;            // world units above it: a standing figure with its crown
    // Elements at the top of the screen the level stays below (the HUD's bar, its buttons).
    std::vector<engine::Handle<engine::UiTransform>> keepBelow;
    float sideMargin = 0.02f;    // of the screen's width, on the left and the right
    float bottomMargin = 0.02f;  // of the screen's height
    float topMargin = 0.01f;     // of the screen's height, under the lowest element kept below
    // The framed camera stands at most this many times as far from the middle of what it frames
    // as the layout placed it; a layout that would need more (a spawn point far off the field) is
    // broken, and the camera keeps the layout's place rather than shrink the level to a speck.
    float farthestPull = 2.0f;

    // ---- Lifecycle -------------------------------------------------------------
    // Publishes CUT_SCENE_SET (false), then hands the camera to the input canvas and frames it.
    void OnStart() override;
    // Frames the camera again when the screen's size or its covered bottom changed.
    void OnUpdate() override;

    // ---- Framing -----------------------------------------------------------------
    // Moves the camera for the current screen now; false (camera untouched) when nothing is framed.
    bool Frame();
    // The world points the framing keeps on screen: the path sampled, the framed points, each
    // widened by the framed radius and height.
    std::vector<glm::vec3> FramedBounds() const;
    // The screen's height in pixels that the level stays below: the lowest bottom edge of the
    // elements kept below, or the screen's top.
    float TopLimit() const;

private:
    glm::ivec2 framedScreen{-1};
    float framedCoveredBottom = 0.0f;         // the covered bottom of the screen it was framed for
    std::optional<glm::vec3> layoutPosition;  // where the layout placed the camera
};

}  // namespace Veltrasko
