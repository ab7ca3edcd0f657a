#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace Veltrasko {

// The transition screen: its camera and canvas cover the change of level, from the set-up of the
// next level (CUT_SCENE_SET true) until the new level's camera starts (CUT_SCENE_SET false).
class CutSceneController : public engine::Component {
public:
    // ---- Set in the scene ------------------------------------------------------
    engine::Handle<engine::Camera> cutSceneCam;
    engine::Handle<engine::Canvas> cutSceneCanvas;

    // CUT_SCENE_SET: the camera enabled and the canvas active exactly while isSet.
    void CutSceneSet(bool isSet);

    // ---- Lifecycle -------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connections listening;
};

}  // namespace Veltrasko
